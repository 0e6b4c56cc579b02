/*
 * Fits the stage into the renderer's output with one scale for both axes, and turns pointer
 * positions back into stage coordinates. The scale and the centred rectangle derived from it serve
 * both drawing and input, so a press lands on what is seen there. Mouse points are first divided
 * by the window size, then share the touch path.
 */
#include "platform/sdl/view_mapping.h"

#include <algorithm>
#include <cmath>

#include "engine/stage.h"

namespace ke {

// A minimised window may report a zero size; the last usable scale stays finite.
double ViewMapping::scaleX() const {
    if (pixelWidth <= 0 || pixelHeight <= 0) return 1.0;
    return std::min(pixelWidth / Stage::kWidth, pixelHeight / Stage::kHeight);
}

double ViewMapping::scaleY() const { return scaleX(); }

// For a 1920 by 1200 output the scale is min(1.5, 1.67) = 1.5, giving {0, 60, 1920, 1080}.
SDL_Rect ViewMapping::stageArea() const {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {0, 0, static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight)};
    const double s = scaleX();
    // Whole pixels, never past the output: the side that fills the window fills it exactly.
    const int w = std::min(pixelWidth, static_cast<int>(std::lround(Stage::kWidth * s)));
    const int h = std::min(pixelHeight, static_cast<int>(std::lround(Stage::kHeight * s)));
    return {(pixelWidth - w) / 2, (pixelHeight - h) / 2, w, h};
}

Point ViewMapping::windowToStage(double x, double y) const {
    if (windowWidth <= 0 || windowHeight <= 0) return {x, y};
    return touchToStage(x / windowWidth, y / windowHeight);
}

// The fractions span the whole output, bars included, so the bar offset comes off before scaling:
// with that output, (0.5, 0.5) gives (640, 360), and y = 0 gives -40.
Point ViewMapping::touchToStage(double normalisedX, double normalisedY) const {
    const SDL_Rect area = stageArea();
    const double s = scaleX();
    const int w = pixelWidth > 0 ? pixelWidth : area.w, h = pixelHeight > 0 ? pixelHeight : area.h;
    return {(normalisedX * w - area.x) / s, (normalisedY * h - area.y) / s};
}

void drawBars(SDL_Renderer* renderer, int width, int height, const SDL_Rect& stage) {
    const SDL_Rect bars[] = {
        {0, 0, width, stage.y},                                                  // above
        {0, stage.y + stage.h, width, height - (stage.y + stage.h)},             // below
        {0, stage.y, stage.x, stage.h},                                          // left
        {stage.x + stage.w, stage.y, width - (stage.x + stage.w), stage.h},      // right
    };
    // The rectangles are in output pixels, so a viewport or clip left set would shift or cut them.
    // None of this state is restored.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer, &b);
}

}  // namespace ke
