#include "platform/sdl/frame_composer.h"

#include <cmath>

#include "platform/sdl/view_mapping.h"

namespace ke {

namespace {
Rect pixelsTouched(const Raster& r, const Affine& t) {
    // A pixel of margin: filtering may touch the pixels along a picture's edge.
    const Rect b = t.bounds({0, 0, static_cast<double>(r.width), static_cast<double>(r.height)});
    return {b.x - 1, b.y - 1, b.w + 2, b.h + 2};
}

SDL_Rect wholePixels(const Rect& r) {
    const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    return {left, top, static_cast<int>(std::ceil(r.x + r.w)) - left, static_cast<int>(std::ceil(r.y + r.h)) - top};
}
}  // namespace

std::vector<DrawnItem> drawnItems(const std::vector<DrawItem>& items) {
    std::vector<DrawnItem> out;
    out.reserve(items.size());
    for (const DrawItem& i : items) {
        DrawnItem d;
        d.raster = i.raster ? i.raster->id : 0;
        d.glow = i.glow ? i.glow->id : 0;
        d.transform = i.transform;
        d.glowTransform = i.glow ? i.glowTransform : Affine{};
        d.alpha = i.alpha;
        d.clip = i.clip;
        if (i.raster) d.bounds = pixelsTouched(*i.raster, i.transform);
        if (i.glow) d.bounds = d.bounds.united(pixelsTouched(*i.glow, i.glowTransform));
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
        std::size_t at = from;
        while (at < before.size() && !(before[at] == item)) ++at;
        if (at == before.size()) {
            area = area.united(item.bounds);
            continue;
        }
        kept[at] = true;
        from = at + 1;
    }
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

void FrameComposer::placeStage(const SDL_Rect& area) { placed_ = area; }

SDL_Rect FrameComposer::stageArea() const { return placed_ ? *placed_ : SDL_Rect{0, 0, width_, height_}; }

// Follows the window's size and the stage's place in it, starting the kept picture again at a
// new one. False when there is no size, or no texture to keep the picture in.
bool FrameComposer::fitToOutput() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    const SDL_Rect area = placed_ ? *placed_ : SDL_Rect{0, 0, w, h};
    if (w != width_ || h != height_ || !SDL_RectEquals(&area, &area_)) {
        reset();
        width_ = w;
        height_ = h;
        area_ = area;
    }
    if (area_.w <= 0 || area_.h <= 0) return false;
    if (onWindow_ || target_) return true;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area_.w, area_.h);
    if (!target_) return false;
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
        const unsigned long made = drawFrame(renderer_, textures, items, style, stageArea());
        if (calls) *calls = made;
        return SDL_Rect{0, 0, width_, height_};
    }
    // On the window itself, what must be shown is drawn again: it was exposed or drawn over.
    if (mustShow && onWindow_) whole_ = true;
    const bool whole = whole_;
    if (whole && onWindow_) drawBars(renderer_, width_, height_, area_);
    // Drawn in the stage's own pixels: into the kept texture, or through a viewport on the window.
    if (onWindow_) SDL_RenderSetViewport(renderer_, &area_);
    const Rect stage{0, 0, static_cast<double>(area_.w), static_cast<double>(area_.h)};
    const Rect area = whole ? stage : changedArea(last_, now).intersected(stage);
    const unsigned long made = area.empty() ? 0 : redraw(textures, items, now, area, style);
    if (onWindow_) SDL_RenderSetViewport(renderer_, nullptr);
    else SDL_SetRenderTarget(renderer_, nullptr);
    if (calls) *calls = 0;
    if (area.empty() && !mustShow) return std::nullopt;
    last_ = std::move(now);
    whole_ = false;
    if (onWindow_) {
        if (calls) *calls = made;
        if (whole) return SDL_Rect{0, 0, width_, height_};
        SDL_Rect shown = wholePixels(area);
        shown.x += area_.x;
        shown.y += area_.y;
        return shown;
    }
    drawBars(renderer_, width_, height_, area_);
    SDL_RenderCopy(renderer_, target_, nullptr, &area_);
    if (calls) *calls = made + 1;
    return SDL_Rect{0, 0, width_, height_};
}

}  // namespace ke
