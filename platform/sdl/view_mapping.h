#pragma once
// How the 1280 by 720 stage sits in the window: stretched to fill width and height
// independently, no letterbox. Window points (what mouse events report) may differ
// from renderer pixels on HiDPI screens.
#include "engine/geometry.h"

namespace ke {

struct ViewMapping {
    int windowWidth = 1280;  // points, as SDL_GetWindowSize reports
    int windowHeight = 720;
    int pixelWidth = 1280;  // renderer output, as SDL_GetRendererOutputSize reports
    int pixelHeight = 720;

    // The display scale handed to the stage: renderer pixels per stage unit.
    double scaleX() const;
    double scaleY() const;
    // A mouse position in window points to stage coordinates.
    Point windowToStage(double x, double y) const;
    // A touch position, normalised 0..1 across the window, to stage coordinates.
    static Point touchToStage(double normalisedX, double normalisedY);
    bool operator==(const ViewMapping&) const = default;
};

}  // namespace ke
