/*
 * Compares the new draw list with a summary of the last one and repaints the rectangle that covers
 * the differences. In draw() the list is summarised, the output size checked and the changed area
 * found; that area is then blacked out and redrawn, either on the window or in a kept texture that
 * is copied to it. The summary and whole_ must describe what the kept picture holds, so they
 * change after the drawing, and reset() clears them together with the texture.
 */
#include "platform/sdl/frame_composer.h"

#include <cmath>

namespace ke {

namespace {
Rect pixelsTouched(const Raster& r, const Affine& t) {
    // A pixel of margin: filtering may touch the pixels along a picture's edge.
    const Rect b = t.bounds({0, 0, static_cast<double>(r.width), static_cast<double>(r.height)});
    return {b.x - 1, b.y - 1, b.w + 2, b.h + 2};
}

SDL_Rect wholePixels(const Rect& r) {
    const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    // Both edges are rounded outwards before the width is taken: x = 10.4 and w = 5.2 give left
    // 10, right 16, width 6. Rounding the width by itself could lose the last column.
    return {left, top, static_cast<int>(std::ceil(r.x + r.w)) - left, static_cast<int>(std::ceil(r.y + r.h)) - top};
}
}  // namespace

std::vector<DrawnItem> drawnItems(const std::vector<DrawItem>& items) {
    std::vector<DrawnItem> out;
    out.reserve(items.size());
    for (const DrawItem& i : items) {
        DrawnItem d;
        // Ids are stored instead of pointers, so comparing with the last frame never touches a
        // raster that may be gone.
        d.raster = i.raster ? i.raster->id : 0;
        d.glow = i.glow ? i.glow->id : 0;
        d.transform = i.transform;
        d.glowTransform = i.glow ? i.glowTransform : Affine{};
        d.alpha = i.alpha;
        d.clip = i.clip;
        if (i.raster) d.bounds = pixelsTouched(*i.raster, i.transform);
        if (i.glow) d.bounds = d.bounds.united(pixelsTouched(*i.glow, i.glowTransform));
        // Clipped last, so that glow and picture are both cut to what can show.
        if (i.clip) d.bounds = d.bounds.intersected(*i.clip);
        out.push_back(d);
    }
    return out;
}

Rect changedArea(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now) {
    // Matched in order: each item of the new frame takes the next equal item of the old one.
    std::vector<bool> kept(before.size(), false);
    Rect area;
    std::size_t from = 0;
    for (const DrawnItem& item : now) {
        // The search goes forward only, which keeps the stacking order. From A, B, C to A, C just
        // B's bounds are repainted; from A, B to B, A the match of B uses up the list, and A is
        // repainted.
        std::size_t at = from;
        while (at < before.size() && !(before[at] == item)) ++at;
        if (at == before.size()) {
            // The search position stays put, so items after a new one can still find their match.
            area = area.united(item.bounds);
            continue;
        }
        kept[at] = true;
        from = at + 1;
    }
    // What was left unmatched has vanished, changed or moved in the order, and its old place needs
    // repainting.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) area = area.united(before[i].bounds);
    return area;
}

FrameComposer::~FrameComposer() {
    if (target_) SDL_DestroyTexture(target_);
}

void FrameComposer::reset() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    whole_ = true;
    last_.clear();
}

// Follows the window's size, starting the kept picture again at a new one. False when there
// is no size, or no texture to keep the picture in.
bool FrameComposer::fitToOutput() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    // The first call comes here as well, the stored size starting at zero.
    if (w != width_ || h != height_) {
        reset();
        width_ = w;
        height_ = h;
    }
    if (onWindow_ || target_) return true;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) return false;
    // Without blending, the copy replaces the window's pixels instead of mixing with them.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    return true;
}

unsigned long FrameComposer::redraw(TextureCache& textures, const std::vector<DrawItem>& items,
                                    const std::vector<DrawnItem>& now, const Rect& area, DrawStyle style) {
    const SDL_Rect pixels = wholePixels(area);
    SDL_RenderSetClipRect(renderer_, &pixels);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &pixels);
    std::vector<DrawItem> touching;
    // Unchanged items that overlap the area are drawn again too, since the black fill has erased
    // them there. Both lists share their indices, and the order is kept.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (now[i].bounds.overlaps(area)) touching.push_back(items[i]);
    const unsigned long made = drawItems(renderer_, textures, touching, style, pixels);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return made;
}

std::optional<SDL_Rect> FrameComposer::draw(TextureCache& textures, const std::vector<DrawItem>& items,
                                            DrawStyle style, bool mustShow, unsigned long* calls) {
    std::vector<DrawnItem> now = drawnItems(items);
    if (!fitToOutput() || (!onWindow_ && SDL_SetRenderTarget(renderer_, target_) != 0)) {
        // No kept picture on this renderer: every frame is drawn whole.
        reset();
        const unsigned long made = drawFrame(renderer_, textures, items, style);
        if (calls) *calls = made;
        return SDL_Rect{0, 0, width_, height_};
    }
    // On the window itself, what must be shown is drawn again: it was exposed or drawn over.
    if (mustShow && onWindow_) whole_ = true;
    const Rect window{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    // Changes wholly outside the window leave an empty area and cost no drawing.
    const Rect area = whole_ ? window : changedArea(last_, now).intersected(window);
    const unsigned long made = area.empty() ? 0 : redraw(textures, items, now, area, style);
    // The window must be the target again before the copy below, or before the caller draws
    // anything more.
    if (!onWindow_) SDL_SetRenderTarget(renderer_, nullptr);
    if (calls) *calls = 0;
    if (area.empty() && !mustShow) return std::nullopt;
    last_ = std::move(now);
    whole_ = false;
    if (onWindow_) {
        if (calls) *calls = made;
        return wholePixels(area);
    }
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    // The copy to the window counts as one more call.
    if (calls) *calls = made + 1;
    return SDL_Rect{0, 0, width_, height_};
}

}  // namespace ke
