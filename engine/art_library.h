#pragma once
// The symbols' pictures, rasterised when first needed at the display's scale and
// kept in a cache bounded in bytes (least recently used pictures go first): a scene and
// the next one prepared, what a phone can hold.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/geometry.h"
#include "engine/raster.h"
#include "engine/symbol.h"

namespace ke {

class SvgArt;

class ArtLibrary {
public:
    static constexpr std::size_t kBudgetBytes = 24u << 20;
    explicit ArtLibrary(std::size_t budgetBytes = kBudgetBytes);
    ~ArtLibrary();

    // The picture of a symbol's frame; null when the symbol has no art for that frame.
    const Raster* frame(const Symbol& symbol, int frame, double scaleX, double scaleY);
    // The rectangle, in the symbol's local units, that the picture of a frame covers at a
    // display scale, known without drawing it; null when there is no such picture.
    std::optional<Rect> box(const Symbol& symbol, int frame, double scaleX, double scaleY);
    // The glow drawn under a picture.
    const Raster* glowOf(const Raster& source, const Glow& glow);
    // Frees the pixels of one of this library's pictures once the frontend holds its own copy
    // (a texture); its size, place, hit mask and id stay. Other pictures are left alone.
    void dropPixels(const Raster& picture);
    // The picture with its pixels, drawn again in place under the same id when they were
    // dropped; call it before reading a picture's pixels.
    const Raster& withPixels(const Raster& picture);
    // Pictures to prepare ahead of need, one frame at a time while the game is idle: the
    // first frames of everything queued, then their other frames.
    void queue(const Symbol& symbol);
    // A symbol off the window, to measure ahead (what box() needs), drawing nothing; measures
    // go before pictures.
    void queueMeasure(const Symbol& symbol);
    bool preparing() const { return !measure_.empty() || !queue_.empty() || !later_.empty(); }
    // Measures the next queued symbol, or rasterises the next queued frame and hands its
    // picture to `made` (the frontend makes its texture then); false when nothing was left.
    bool prepareNext(double scaleX, double scaleY, const std::function<void(const Raster&)>& made = {});
    // Everything ever queued: it grows when a screen asks for more.
    std::size_t queued() const { return queued_; }
    // The share of the queued pictures that is ready, 0 to 1 (1 when none were queued).
    double preparedShare() const;
    // Counts everything queued as ready without drawing it (headless runs draw on demand, and
    // a frontend stops when it can hold no more).
    void skipPreparation();
    // Frees the least recently used pictures until the cache is within budget. Call it
    // between frames, never while pointers from frame() are held.
    void trim();
    // Frees one of this library's pictures by id, hit mask and all (the frontend let its texture
    // go); drawn again when next asked for. Between frames too.
    void forget(std::uint64_t pictureId);
    // Drops every picture (the display's scale changed).
    void clear();
    std::size_t bytesUsed() const { return used_; }
    // Pictures drawn and files parsed since the library was made.
    std::size_t rendered() const { return rendered_; }
    std::size_t parsed() const { return parsed_; }

private:
    using Key = std::tuple<std::string, int, long, long>;
    struct Entry {
        Raster raster;
        const Symbol* symbol;  // refreshed on every use: what draws it again
        double scale;          // the one it was drawn at
        std::list<Key>::iterator lru;
    };
    const SvgArt* document(const Symbol& symbol);
    // The frames' covered rectangles of a symbol, measured once (null: no art to measure).
    const std::vector<std::optional<Rect>>* coverage(const Symbol& symbol);
    void touch(Entry& e);
    void erase(std::map<Key, Entry>::iterator it);

    std::size_t budget_;
    std::size_t used_ = 0;
    std::map<std::string, std::unique_ptr<SvgArt>> documents_;
    std::list<std::string> documentLru_;  // most recently used first
    std::map<std::string, std::vector<std::optional<Rect>>> coverage_;
    std::size_t rendered_ = 0;
    std::size_t parsed_ = 0;
    std::map<Key, Entry> rasters_;
    std::map<std::uint64_t, Key> keyOf_;  // by picture id
    std::map<Key, bool> missing_;
    std::list<Key> lru_;
    std::list<const Symbol*> measure_;
    std::list<std::pair<const Symbol*, int>> queue_;  // first frames
    std::list<std::pair<const Symbol*, int>> later_;  // the others
    std::vector<std::uint8_t> spare_;  // pixels let go, drawn into next
    std::size_t queued_ = 0;
    std::size_t prepared_ = 0;
    std::map<std::pair<std::uint64_t, std::tuple<std::uint32_t, double, double, double, double>>, Raster> glows_;
};

}  // namespace ke
