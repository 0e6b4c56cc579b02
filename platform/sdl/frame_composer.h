#pragma once
// Keeps the picture of the stage between frames and redraws only where the draw list
// changed: a blinking light repaints its own rectangle, not the whole scene. Where the window
// keeps its pixels the kept picture is the window itself and only the changed rectangle is
// shown; elsewhere it is a texture, copied to the window each frame.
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
    // `onWindow`: what is drawn on the window stays there from one frame to the next.
    explicit FrameComposer(SDL_Renderer* renderer, bool onWindow = false)
        : renderer_(renderer), onWindow_(onWindow) {}
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    // Brings the kept picture up to date with the items and puts it on the window (not
    // presented). Returns the window rectangle to present: none when nothing differs from the
    // last frame and `mustShow` is false. `mustShow` on the window itself draws it all again
    // (it was exposed, or something was drawn over it). `calls` counts the draw calls.
    // `moving`: something on the stage is under way (a close-up slides); while it is, the
    // layers that stay still under what moves over much of the window are kept as one
    // picture, counted in the textures' budget, and each frame draws that and what lies above.
    std::optional<SDL_Rect> draw(TextureCache& textures, const std::vector<DrawItem>& items, DrawStyle style,
                                 bool mustShow, unsigned long* calls = nullptr, bool moving = false);
    // Once the frame drawn from `items` is shown: draws the layers it found still into their
    // picture, in the time before the next frame rather than in this one's.
    void keepStillLayers(TextureCache& textures, const std::vector<DrawItem>& items, DrawStyle style);
    // The kept picture is gone (the renderer lost its textures, the window's size changed, the
    // window was drawn on elsewhere).
    void reset();
    // Where the stage goes in the output, the rest being bars; unplaced, it fills the output.
    void placeStage(const SDL_Rect& area);

private:
    std::optional<SDL_Rect> compose(TextureCache& textures, const std::vector<DrawItem>& items, DrawStyle style,
                                    bool mustShow, unsigned long* calls, bool moving);
    std::optional<SDL_Rect> drawWhole(TextureCache& textures, const std::vector<DrawItem>& items, DrawStyle style,
                                      unsigned long* calls);
    bool fitToOutput();
    SDL_Rect stageArea() const;
    unsigned long redraw(TextureCache& textures, const std::vector<DrawItem>& items,
                         const std::vector<DrawnItem>& now, const Rect& area, DrawStyle style);
    unsigned long keepStill(TextureCache& textures, const std::vector<DrawItem>& items,
                            const std::vector<DrawnItem>& now, std::size_t upTo, DrawStyle style);
    bool makeStillPicture();
    unsigned long drawStill(TextureCache& textures, const std::vector<DrawItem>& items,
                            const std::vector<DrawnItem>& now, std::size_t from, std::size_t upTo, const Rect& area,
                            DrawStyle style);

    SDL_Renderer* renderer_;
    bool onWindow_;
    SDL_Texture* target_ = nullptr;
    int width_ = 0, height_ = 0;  // the output
    std::optional<SDL_Rect> placed_;
    SDL_Rect area_{0, 0, 0, 0};  // where the kept picture goes on the output
    std::vector<DrawnItem> last_;
    bool whole_ = true;  // the next frame redraws everything
    // The first items of the frame as they were drawn over black into `stillPicture_`: valid
    // while the frame begins with exactly these; none when it holds nothing of use.
    std::vector<DrawnItem> still_;
    SDL_Texture* stillPicture_ = nullptr;
    std::size_t stillDue_ = 0;  // the last frame's first items to keep in it once shown
};

}  // namespace ke
