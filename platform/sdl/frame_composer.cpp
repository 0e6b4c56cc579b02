#include "platform/sdl/frame_composer.h"

#include <algorithm>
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

// How many items at the bottom of the frame are drawn as they were in the last one.
std::size_t unchangedBelow(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now) {
    return static_cast<std::size_t>(std::mismatch(before.begin(), before.end(), now.begin(), now.end()).first -
                                    before.begin());
}

bool beginsWith(const std::vector<DrawnItem>& items, const std::vector<DrawnItem>& first) {
    return first.size() <= items.size() && std::equal(first.begin(), first.end(), items.begin());
}

// Redrawing a quarter of the window or more over the layers under it costs more than keeping
// those as one picture; a small thing moving costs little either way.
bool worthKeepingStill(const Rect& changed, const Rect& stage) { return changed.w * changed.h * 4 >= stage.w * stage.h; }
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
    if (stillPicture_) SDL_DestroyTexture(stillPicture_);
}

void FrameComposer::reset() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (stillPicture_) SDL_DestroyTexture(stillPicture_);
    stillPicture_ = nullptr;
    still_.clear();
    stillDue_ = 0;
    whole_ = true;
    last_.clear();
}

// The still layers' picture, in the window's own pixel format where it has one, so that it
// is copied to the window row by row and blended there as on the window.
bool FrameComposer::makeStillPicture() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 own = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    for (const Uint32 format : {own, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
        if (format == SDL_PIXELFORMAT_UNKNOWN) continue;
        stillPicture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, area_.w, area_.h);
        if (stillPicture_) break;
    }
    if (!stillPicture_) return false;
    SDL_SetTextureBlendMode(stillPicture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(stillPicture_, SDL_ScaleModeNearest);
    return true;
}

// Draws items [from, upTo) of the frame into the still layers' picture inside `area`, over
// black when they are the first. Returns the draw calls made.
unsigned long FrameComposer::drawStill(TextureCache& textures, const std::vector<DrawItem>& items,
                                       const std::vector<DrawnItem>& now, std::size_t from, std::size_t upTo,
                                       const Rect& area, DrawStyle style) {
    const SDL_Rect pixels = wholePixels(area);
    SDL_RenderSetClipRect(renderer_, &pixels);
    if (from == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &pixels);
    }
    std::vector<DrawItem> touching;
    for (std::size_t i = from; i < upTo; ++i)
        if (now[i].bounds.overlaps(area)) touching.push_back(items[i]);
    const unsigned long made = drawItems(renderer_, textures, touching, style, pixels);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return made;
}

// Brings the picture of the still layers up to the frame's first `upTo` items, adding to what
// it holds. Returns the draw calls made.
unsigned long FrameComposer::keepStill(TextureCache& textures, const std::vector<DrawItem>& items,
                                       const std::vector<DrawnItem>& now, std::size_t upTo, DrawStyle style) {
    if (upTo <= still_.size()) return 0;
    if (!stillPicture_ && !makeStillPicture()) return 0;
    SDL_Texture* const drawingOn = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, stillPicture_) != 0) {
        SDL_SetRenderTarget(renderer_, drawingOn);
        still_.clear();
        return 0;
    }
    const Rect whole{0, 0, static_cast<double>(area_.w), static_cast<double>(area_.h)};
    const unsigned long made = drawStill(textures, items, now, still_.size(), upTo, whole, style);
    still_.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(upTo));
    SDL_SetRenderTarget(renderer_, drawingOn);
    return made;
}

void FrameComposer::keepStillLayers(TextureCache& textures, const std::vector<DrawItem>& items, DrawStyle style) {
    const std::size_t due = stillDue_;
    stillDue_ = 0;
    if (due > 0 && items.size() == last_.size()) keepStill(textures, items, last_, due, style);
}

void FrameComposer::placeStage(const SDL_Rect& area) { placed_ = area; }

// No kept picture on this renderer: every frame is drawn whole.
std::optional<SDL_Rect> FrameComposer::drawWhole(TextureCache& textures, const std::vector<DrawItem>& items,
                                                 DrawStyle style, unsigned long* calls) {
    reset();
    const unsigned long made = drawFrame(renderer_, textures, items, style, stageArea());
    if (calls) *calls = made;
    return SDL_Rect{0, 0, width_, height_};
}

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
    // Made with the kept picture, not in a slide's first frame, where it would cost a large share.
    if (!stillPicture_) makeStillPicture();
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
    // The still layers come as one picture when it is kept; the rest over black otherwise.
    const std::size_t from = still_.size();
    unsigned long made = 0;
    if (from > 0) {
        SDL_RenderCopy(renderer_, stillPicture_, &pixels, &pixels);
        made = 1;
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &pixels);
    }
    std::vector<DrawItem> touching;
    for (std::size_t i = from; i < items.size(); ++i)
        if (now[i].bounds.overlaps(area)) touching.push_back(items[i]);
    made += drawItems(renderer_, textures, touching, style, pixels);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return made;
}

std::optional<SDL_Rect> FrameComposer::draw(TextureCache& textures, const std::vector<DrawItem>& items,
                                            DrawStyle style, bool mustShow, unsigned long* calls, bool moving) {
    const std::optional<SDL_Rect> shown = compose(textures, items, style, mustShow, calls, moving);
    // Once nothing moves the picture of the still layers has served; its texture waits for the
    // next slide.
    if (!moving) still_.clear();
    textures.holdOthers(stillPicture_ ? static_cast<std::size_t>(area_.w) * static_cast<std::size_t>(area_.h) * 4 : 0);
    return shown;
}

std::optional<SDL_Rect> FrameComposer::compose(TextureCache& textures, const std::vector<DrawItem>& items,
                                               DrawStyle style, bool mustShow, unsigned long* calls, bool moving) {
    std::vector<DrawnItem> now = drawnItems(items);
    if (!fitToOutput()) return drawWhole(textures, items, style, calls);
    // On the window itself, what must be shown is drawn again: it was exposed or drawn over.
    if (mustShow && onWindow_) whole_ = true;
    const bool whole = whole_;
    const Rect stage{0, 0, static_cast<double>(area_.w), static_cast<double>(area_.h)};
    const Rect area = whole ? stage : changedArea(last_, now).intersected(stage);
    // Anything changed among the still layers (moved, shown, hidden, redrawn, faded) and their
    // picture is not theirs any more.
    if (!beginsWith(now, still_)) still_.clear();
    stillDue_ = moving && !whole && !area.empty() && worthKeepingStill(area, stage) ? unchangedBelow(last_, now) : 0;
    unsigned long made = 0;
    if (!onWindow_ && SDL_SetRenderTarget(renderer_, target_) != 0) return drawWhole(textures, items, style, calls);
    if (whole && onWindow_) drawBars(renderer_, width_, height_, area_);
    // Drawn in the stage's own pixels: into the kept texture, or through a viewport on the window.
    if (onWindow_) SDL_RenderSetViewport(renderer_, &area_);
    if (!area.empty()) made += redraw(textures, items, now, area, style);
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
