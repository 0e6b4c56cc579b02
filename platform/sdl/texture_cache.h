#pragma once
// Textures made from the stage's rasters, by raster id, bounded in bytes. What the window
// shows goes last, then what was prepared for the screens that may come next, in the order
// it was prepared, then the rest, least recently drawn first. A raster that the art library
// has dropped is simply never asked for again and ages out.
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "engine/art_library.h"
#include "engine/raster.h"

namespace ke {

class TextureCache {
public:
    // The biggest room (14 MB), its close-ups, the next room and the list: what a phone's graphics
    // memory can spare.
    static constexpr std::size_t kBudgetBytes = 48u << 20;
    // With `pictures`, a picture of that library keeps no pixels of its own once it is a
    // texture, and is drawn again when its texture has to be made again.
    explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = kBudgetBytes,
                          ArtLibrary* pictures = nullptr);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // How a raster is drawn. A picture of one colour all over (a veil dimming the scene, the
    // clear picture of a tap zone) is drawn as a rectangle of that colour and needs no texture.
    struct Look {
        SDL_Texture* texture = nullptr;   // null for one colour
        std::optional<SDL_Color> colour;  // straight RGBA
        bool drawable() const { return texture || colour; }
    };
    // The raster's look, made on first use; not drawable when the renderer cannot make it.
    Look look(const Raster& raster);
    // The textures of what the window shows now: they go last, whether drawn this frame or kept.
    void showing(const std::vector<const Raster*>& pictures);
    // A new screen's preparation begins: what was prepared before and is not shown now is
    // the rest.
    void startRound();
    // Makes the texture of a picture prepared ahead (or finds it), ranked behind what is
    // shown and what this round prepared before it; false when the budget cannot hold it.
    bool prepare(const Raster& raster);
    // The round is over: what is neither shown nor prepared in it goes.
    void dropRest();
    // Destroys the least recently used textures until the cache is within budget.
    // Call after presenting, so nothing drawn in the frame is destroyed mid-frame.
    void trim();
    // Destroys every texture (the display scale changed, or the renderer lost them).
    void clear();
    // Bytes of textures kept elsewhere on the same renderer (the frame composer's picture of
    // the still layers under a slide): they leave that much less for pictures.
    void holdOthers(std::size_t bytes) { others_ = bytes; }

    std::size_t bytesUsed() const { return used_ + others_; }
    std::size_t size() const { return entries_.size(); }
    bool holds(const Raster& raster) const { return entries_.contains(raster.id); }
    // Bytes handed to the renderer since the cache was made.
    std::size_t uploadedBytes() const { return uploaded_; }

private:
    struct Entry {
        Look look;
        std::size_t bytes;
        std::list<std::uint64_t>::iterator lru;
    };
    Look make(const Raster& raster);
    Look add(const Raster& raster, std::list<std::uint64_t>::iterator to);
    void toFront(std::list<std::uint64_t>::iterator at);
    void evict(std::list<std::uint64_t>::iterator at);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    ArtLibrary* pictures_;
    Uint32 format_;                       // of the textures made
    std::size_t used_ = 0;
    std::size_t others_ = 0;
    std::size_t uploaded_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::list<std::uint64_t> lru_;              // the last to go first
    std::list<std::uint64_t>::iterator rest_ = lru_.end();  // the first behind the shown and prepared
    std::unordered_set<std::uint64_t> failed_;  // not retried every frame
    std::unordered_set<std::uint64_t> shown_;   // on the window at the last showing()
    std::unordered_set<std::uint64_t> round_;   // prepared since the last startRound()
};

}  // namespace ke
