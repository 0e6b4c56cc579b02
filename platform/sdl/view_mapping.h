#pragma once
// How the 1280 by 720 stage sits in the window: as large as the window allows while it keeps
// its 16:9 shape, centred, with bars (letterbox or pillarbox) on the rest. Window points (what
// mouse events report) may differ from renderer pixels on HiDPI screens.
#include <SDL.h>

#include "engine/geometry.h"

namespace ke {

// The dark of the game's palette (its outlines), for the bars around the stage.
inline constexpr SDL_Color kBarColour{0x2a, 0x1d, 0x12, 0xff};

struct ViewMapping {
    int windowWidth = 1280;  // points, as SDL_GetWindowSize reports
    int windowHeight = 720;
    int pixelWidth = 1280;  // renderer output, as SDL_GetRendererOutputSize reports
    int pixelHeight = 720;

    // The display scale handed to the stage: renderer pixels per stage unit, the same both ways.
    double scaleX() const;
    double scaleY() const;
    // Where the stage lies in renderer pixels; the rest of the output is bars.
    SDL_Rect stageArea() const;
    // A mouse position in window points to stage coordinates (outside 0..1280 by 0..720 on a bar).
    Point windowToStage(double x, double y) const;
    // A touch position, normalised 0..1 across the window, to stage coordinates.
    Point touchToStage(double normalisedX, double normalisedY) const;
    bool operator==(const ViewMapping&) const = default;
};

// Fills what lies outside `stage` in an output of `width` by `height` pixels with the bars' colour.
void drawBars(SDL_Renderer* renderer, int width, int height, const SDL_Rect& stage);

}  // namespace ke
