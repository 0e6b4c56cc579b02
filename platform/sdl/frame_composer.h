#pragma once
// Keeps the picture of the stage between frames and redraws only where the draw list
// changed: a blinking light repaints its own rectangle, not the whole scene. The kept
// picture is copied to the window each frame, since a window's back buffer is not kept.
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/stage.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/texture_cache.h"

namespace ke {

// What a draw item put on the window, to compare one frame's items with the last one's.
struct DrawnItem {
    std::uint64_t raster = 0, glow = 0;
    Affine transform, glowTransform;
    double alpha = 1;
    std::optional<Rect> clip;
    Rect bounds;  // window pixels it may touch
    bool operator==(const DrawnItem& o) const {
        return raster == o.raster && glow == o.glow && sameAffine(transform, o.transform) &&
               sameAffine(glowTransform, o.glowTransform) && alpha == o.alpha && sameClip(clip, o.clip);
    }

private:
    static bool sameAffine(const Affine& a, const Affine& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    }
    static bool sameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
        return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
    }
};

std::vector<DrawnItem> drawnItems(const std::vector<DrawItem>& items);

// The window rectangle whose pixels differ between two frames: empty when none do. Items kept
// in the same order cover the same pixels; everything the others touch is in the rectangle.
Rect changedArea(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now);

class FrameComposer {
public:
    explicit FrameComposer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    // Brings the kept picture up to date with the items and copies it to the window (not
    // presented). When nothing differs from the last frame and `mustShow` is false, nothing is
    // drawn or copied and false is returned; true otherwise. `calls` counts the draw calls.
    bool draw(TextureCache& textures, const std::vector<DrawItem>& items, DrawStyle style, bool mustShow,
              unsigned long* calls = nullptr);
    // The kept picture is gone (the renderer lost its textures, the window's size changed).
    void reset();

private:
    bool ensureTarget();

    SDL_Renderer* renderer_;
    SDL_Texture* target_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<DrawnItem> last_;
    bool whole_ = true;  // the next frame redraws everything
};

}  // namespace ke
