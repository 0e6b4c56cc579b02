#include "platform/sdl/texture_cache.h"

#include <cstdio>
#include <cstring>

namespace ke {

namespace {
// The renderer's first texture format when it is a 32-bit one with alpha; RGBA32 otherwise.
Uint32 preferredFormat(SDL_Renderer* renderer) {
    constexpr Uint32 kStraightRgba = SDL_PIXELFORMAT_RGBA32;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0) return kStraightRgba;
    const Uint32 first = info.texture_formats[0];
    return SDL_BYTESPERPIXEL(first) == 4 && SDL_ISPIXELFORMAT_ALPHA(first) ? first : kStraightRgba;
}

std::optional<SDL_Color> oneColour(const Raster& raster) {
    const std::uint8_t* first = raster.rgba.data();
    for (std::size_t i = 4; i < raster.rgba.size(); i += 4)
        if (std::memcmp(&raster.rgba[i], first, 4) != 0) return std::nullopt;
    return SDL_Color{first[0], first[1], first[2], first[3]};
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes, ArtLibrary* pictures)
    : renderer_(renderer), budget_(budgetBytes), pictures_(pictures), format_(preferredFormat(renderer)) {}

TextureCache::~TextureCache() { clear(); }

TextureCache::Look TextureCache::look(const Raster& raster) {
    if (auto it = entries_.find(raster.id); it != entries_.end()) {
        toFront(it->second.lru);
        return it->second.look;
    }
    return add(raster, lru_.begin());
}

void TextureCache::toFront(std::list<std::uint64_t>::iterator at) {
    if (rest_ == at) ++rest_;
    lru_.splice(lru_.begin(), lru_, at);
}

bool TextureCache::prepare(const Raster& raster) {
    if (auto it = entries_.find(raster.id); it != entries_.end()) {
        // Held already: what is shown or was prepared earlier keeps its place; anything else
        // joins this round of preparation.
        if (shown_.contains(raster.id) || round_.contains(raster.id)) return true;
        if (rest_ == it->second.lru) ++rest_;
        else lru_.splice(rest_, lru_, it->second.lru);
        round_.insert(raster.id);
        return true;
    }
    // The trim may let the picture itself go: what is left of it is its id.
    const std::uint64_t id = raster.id;
    if (!add(raster, rest_).drawable()) return false;
    round_.insert(id);
    trim();
    return entries_.contains(id);
}

void TextureCache::showing(const std::vector<const Raster*>& pictures) {
    shown_.clear();  // a picture may be drawn many times
    for (const Raster* p : pictures) {
        const auto it = p ? entries_.find(p->id) : entries_.end();
        if (it == entries_.end() || !shown_.insert(p->id).second) continue;
        toFront(it->second.lru);
    }
}

void TextureCache::startRound() {
    // showing() put what is shown first; everything behind it is the rest now.
    round_.clear();
    rest_ = std::next(lru_.begin(), static_cast<std::ptrdiff_t>(shown_.size()));
}

void TextureCache::dropRest() {
    while (rest_ != lru_.end()) evict(std::prev(lru_.end()));
}

// Makes the look of a raster it does not hold, ranked at `to`.
TextureCache::Look TextureCache::add(const Raster& raster, std::list<std::uint64_t>::iterator to) {
    if (raster.empty() || failed_.contains(raster.id)) return {};
    const Look made = make(pictures_ ? pictures_->withPixels(raster) : raster);
    if (made.drawable() && pictures_) pictures_->dropPixels(raster);
    if (!made.drawable()) {
        std::fprintf(stderr, "keyhole-escape: no texture for a %dx%d picture: %s\n", raster.width, raster.height,
                     SDL_GetError());
        failed_.insert(raster.id);
        return {};
    }
    const auto at = lru_.insert(to, raster.id);
    const std::size_t bytes =
        made.texture ? static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4 : 0;
    entries_.emplace(raster.id, Entry{made, bytes, at});
    used_ += bytes;
    uploaded_ += bytes;
    return made;
}

TextureCache::Look TextureCache::make(const Raster& raster) {
    const std::size_t rowBytes = static_cast<std::size_t>(raster.width) * 4;
    if (raster.rgba.size() < rowBytes * static_cast<std::size_t>(raster.height)) {
        SDL_SetError("the picture has fewer bytes than its size needs");
        return {};
    }
    if (const std::optional<SDL_Color> colour = oneColour(raster)) return {nullptr, colour};
    // RGBA32 names the byte order R, G, B, A in memory whatever the endianness
    // (ABGR8888 on little-endian machines): exactly the raster's straight RGBA. A renderer
    // that prefers another order (SDL's software renderer, its window's) is given that: it
    // blends its own order on the fast path.
    SDL_Texture* t = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, raster.width, raster.height);
    if (!t) return {};
    const void* pixels = raster.rgba.data();
    std::vector<std::uint8_t> converted;
    if (format_ != SDL_PIXELFORMAT_RGBA32) {
        converted.resize(raster.rgba.size());
        SDL_ConvertPixels(raster.width, raster.height, SDL_PIXELFORMAT_RGBA32, raster.rgba.data(),
                          static_cast<int>(rowBytes), format_, converted.data(), static_cast<int>(rowBytes));
        pixels = converted.data();
    }
    if (SDL_UpdateTexture(t, nullptr, pixels, static_cast<int>(rowBytes)) != 0) {
        SDL_DestroyTexture(t);
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return {t, std::nullopt};
}

void TextureCache::trim() {
    while (bytesUsed() > budget_ && !lru_.empty()) evict(std::prev(lru_.end()));
}

void TextureCache::evict(std::list<std::uint64_t>::iterator at) {
    if (rest_ == at) ++rest_;
    const auto it = entries_.find(*at);
    if (it->second.look.texture) SDL_DestroyTexture(it->second.look.texture);
    // The picture goes with its texture: kept, it would hold its hit mask for nothing.
    if (pictures_) pictures_->forget(*at);
    used_ -= it->second.bytes;
    shown_.erase(*at);
    round_.erase(*at);
    entries_.erase(it);
    lru_.erase(at);
}

void TextureCache::clear() {
    for (auto& [id, e] : entries_)
        if (e.look.texture) SDL_DestroyTexture(e.look.texture);
    entries_.clear();
    lru_.clear();
    rest_ = lru_.end();
    shown_.clear();
    round_.clear();
    failed_.clear();
    used_ = 0;
}

}  // namespace ke
