#include "platform/sdl/texture_cache.h"

#include <cstdio>

namespace ke {

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes, ArtLibrary* pictures)
    : renderer_(renderer), budget_(budgetBytes), pictures_(pictures) {}

TextureCache::~TextureCache() { clear(); }

SDL_Texture* TextureCache::texture(const Raster& raster) {
    if (raster.empty()) return nullptr;
    if (auto it = entries_.find(raster.id); it != entries_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.texture;
    }
    if (failed_.contains(raster.id)) return nullptr;
    SDL_Texture* made = make(pictures_ ? pictures_->withPixels(raster) : raster);
    if (made && pictures_) pictures_->dropPixels(raster);
    if (!made) {
        std::fprintf(stderr, "keyhole-escape: no texture for a %dx%d picture: %s\n", raster.width, raster.height,
                     SDL_GetError());
        failed_.insert(raster.id);
        return nullptr;
    }
    lru_.push_front(raster.id);
    const std::size_t bytes = static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4;
    entries_.emplace(raster.id, Entry{made, bytes, lru_.begin()});
    used_ += bytes;
    uploaded_ += bytes;
    return made;
}

SDL_Texture* TextureCache::make(const Raster& raster) {
    const std::size_t rowBytes = static_cast<std::size_t>(raster.width) * 4;
    if (raster.rgba.size() < rowBytes * static_cast<std::size_t>(raster.height)) {
        SDL_SetError("the picture has fewer bytes than its size needs");
        return nullptr;
    }
    // RGBA32 names the byte order R, G, B, A in memory whatever the endianness
    // (ABGR8888 on little-endian machines): exactly the raster's straight RGBA.
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, raster.width, raster.height);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, raster.rgba.data(), static_cast<int>(rowBytes)) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void TextureCache::trim() {
    while (used_ > budget_ && !lru_.empty()) {
        const auto it = entries_.find(lru_.back());
        SDL_DestroyTexture(it->second.texture);
        used_ -= it->second.bytes;
        entries_.erase(it);
        lru_.pop_back();
    }
}

void TextureCache::clear() {
    for (auto& [id, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    lru_.clear();
    failed_.clear();
    used_ = 0;
}

}  // namespace ke
