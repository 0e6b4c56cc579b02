/*
 * Turns the frames of a symbol's vector art into pictures and keeps them within a byte budget. A
 * request goes from the cached picture to the parsed file and on to rasterising; covered
 * rectangles are measured on the way and outlive both. Pixels can be dropped and redrawn under the
 * same picture id, which also ties a picture to its glows. Frames queued ahead run through the
 * same path, one per call. Trimming is left to the caller, since it ends pointers handed out
 * earlier.
 */
#include "engine/art_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/svg_art.h"

namespace ke {

namespace {
// Rounds a scale to four decimals so tiny differences share a picture: 1.5 and 1.50001 both give
// 15000.
long scaleKey(double s) { return std::lround(s * 10000.0); }
// Parsed files kept: a scene's worth. Their frames' rectangles are kept for good.
constexpr std::size_t kDocumentsKept = 16;
}  // namespace

ArtLibrary::ArtLibrary(std::size_t budgetBytes) : budget_(budgetBytes) {}
// Defined here because the header only declares SvgArt, and destroying the parsed files needs the
// full type.
ArtLibrary::~ArtLibrary() = default;

// The pointer may be null, and lasts only until later calls for other symbols push the file out.
const SvgArt* ArtLibrary::document(const Symbol& symbol) {
    auto it = documents_.find(symbol.name);
    if (it != documents_.end()) {
        documentLru_.remove(symbol.name);
        documentLru_.push_front(symbol.name);
        return it->second.get();
    }
    std::string error;
    auto doc = SvgArt::load(symbol.art, &error);
    ++parsed_;
    if (!doc) std::fprintf(stderr, "keyhole-escape: art of %s: %s\n", symbol.name.c_str(), error.c_str());
    while (documents_.size() >= kDocumentsKept && !documentLru_.empty()) {
        documents_.erase(documentLru_.back());
        documentLru_.pop_back();
    }
    documentLru_.push_front(symbol.name);
    // A failed load is stored as null too, so the file is not tried again while its entry stays.
    return documents_.emplace(symbol.name, std::move(doc)).first->second.get();
}

// Works in local units, so the result holds for any display scale and clear() leaves it alone. A
// file that fails to load leaves an empty list, which box() answers with nullopt.
const std::vector<std::optional<Rect>>* ArtLibrary::coverage(const Symbol& symbol) {
    if (symbol.art.empty()) return nullptr;
    auto it = coverage_.find(symbol.name);
    if (it == coverage_.end()) {
        std::vector<std::optional<Rect>> frames;
        if (const SvgArt* doc = document(symbol))
            for (int f = 1; f <= doc->frameCount(); ++f) frames.push_back(doc->pictureBounds(f));
        it = coverage_.emplace(symbol.name, std::move(frames)).first;
    }
    return &it->second;
}

std::optional<Rect> ArtLibrary::box(const Symbol& symbol, int frame, double scaleX, double scaleY) {
    const auto* frames = coverage(symbol);
    if (!frames || frame < 1 || frame > static_cast<int>(frames->size())) return std::nullopt;
    const std::optional<Rect>& covered = (*frames)[static_cast<std::size_t>(frame - 1)];
    if (!covered) return std::nullopt;
    const double uniform = std::max(scaleX, scaleY);  // as frame() draws it
    return SvgArt::pixelBox(*covered, uniform, uniform);
}

// The picture returned may have had its pixels dropped; pass it through withPixels() before
// reading them.
const Raster* ArtLibrary::frame(const Symbol& symbol, int frame, double scaleX, double scaleY) {
    if (symbol.art.empty()) return nullptr;
    const Key key{symbol.name, frame, scaleKey(scaleX), scaleKey(scaleY)};
    if (auto it = rasters_.find(key); it != rasters_.end()) {
        touch(it->second);
        it->second.symbol = &symbol;
        return &it->second.raster;
    }
    // A frame that could not be drawn is remembered for this scale, so asking each time costs only
    // a lookup.
    if (missing_.count(key)) return nullptr;
    const SvgArt* doc = document(symbol);
    coverage(symbol);  // measured while the file is at hand: culling asks for it later
    // Drawn at one scale on both axes and stretched by the display: librsvg places anchored
    // text wrongly under a stretch, and the frontend stretches textures for free.
    const double uniform = std::max(scaleX, scaleY);
    std::optional<Raster> r = doc ? doc->rasterize(frame, uniform, uniform, std::move(spare_)) : std::nullopt;
    ++rendered_;
    if (!r) {
        missing_[key] = true;
        return nullptr;
    }
    used_ += r->bytes();
    lru_.push_front(key);
    // The id is read before the raster is moved into its entry.
    keyOf_[r->id] = key;
    auto& entry = rasters_[key];
    entry.raster = std::move(*r);
    entry.symbol = &symbol;
    entry.scale = uniform;
    entry.lru = lru_.begin();
    return &entry.raster;
}

// A second call on the same picture subtracts zero bytes, so the accounting stays right.
void ArtLibrary::dropPixels(const Raster& picture) {
    const auto id = keyOf_.find(picture.id);
    if (id == keyOf_.end()) return;
    Raster& kept = rasters_.at(id->second).raster;
    used_ -= kept.rgba.size();
    // The largest pixels let go are kept for the next picture: fresh pages for every picture
    // cost more in faults than drawing it.
    if (kept.rgba.capacity() > spare_.capacity()) spare_ = std::move(kept.rgba);
    std::vector<std::uint8_t>().swap(kept.rgba);
}

const Raster& ArtLibrary::withPixels(const Raster& picture) {
    const auto id = keyOf_.find(picture.id);
    if (id == keyOf_.end() || !picture.rgba.empty() || picture.empty()) return picture;
    Entry& entry = rasters_.at(id->second);
    const SvgArt* doc = document(*entry.symbol);
    std::optional<Raster> again =
        doc ? doc->rasterize(std::get<1>(id->second), entry.scale, entry.scale, std::move(spare_)) : std::nullopt;
    ++rendered_;
    // Only the pixels are taken over. The entry keeps its own id, so textures and glows keyed by
    // it still match.
    if (again && again->width == entry.raster.width && again->height == entry.raster.height) {
        entry.raster.rgba = std::move(again->rgba);
        used_ += entry.raster.rgba.size();
    }
    return entry.raster;
}

// Splicing moves the list node itself, so the iterator stored in the entry stays valid.
void ArtLibrary::touch(Entry& e) { lru_.splice(lru_.begin(), lru_, e.lru); }

void ArtLibrary::trim() {
    // Keeps the newest picture even when it alone is over budget.
    while (used_ > budget_ && lru_.size() > 1) erase(rasters_.find(lru_.back()));
}

void ArtLibrary::forget(std::uint64_t pictureId) {
    if (const auto id = keyOf_.find(pictureId); id != keyOf_.end()) erase(rasters_.find(id->second));
}

// The entry goes last, because its id and list position are needed to clear the other tables.
void ArtLibrary::erase(std::map<Key, Entry>::iterator it) {
    used_ -= it->second.raster.bytes();
    // Glow keys sort by picture id first, so one range holds this picture's glows.
    glows_.erase(glows_.lower_bound({it->second.raster.id, {}}),
                 glows_.upper_bound({it->second.raster.id, {0xFFFFFFFFu, 1e300, 1e300, 1e300, 1e300}}));
    keyOf_.erase(it->second.raster.id);
    lru_.erase(it->second.lru);
    rasters_.erase(it);
}

const Raster* ArtLibrary::glowOf(const Raster& source, const Glow& glow) {
    const auto key =
        std::make_pair(source.id, std::make_tuple(glow.color, glow.alpha, glow.blurX, glow.blurY, glow.strength));
    auto it = glows_.find(key);
    if (it == glows_.end()) {
        // Glows are not counted in the byte budget; this cap bounds them instead. Emptying the
        // cache ends glow pointers returned earlier.
        if (glows_.size() > 256) glows_.clear();
        // Noted first, because withPixels() refills the same raster in place.
        const bool dropped = source.rgba.empty();
        it = glows_.emplace(key, makeGlow(withPixels(source), glow)).first;
        if (dropped) dropPixels(source);
    }
    return it->second.empty() ? nullptr : &it->second;
}

void ArtLibrary::queue(const Symbol& symbol) {
    if (symbol.art.empty()) return;
    // What a screen shows as it opens first; the states a player reaches later after that.
    queue_.emplace_back(&symbol, 1);
    // With three frames, frame 1 waits in the first list, 2 and 3 in the second, and the total
    // grows by three. The lists hold pointers, so the symbol must outlive its turn.
    for (int f = 2; f <= symbol.frameCount(); ++f) later_.emplace_back(&symbol, f);
    queued_ += static_cast<std::size_t>(symbol.frameCount());
}

void ArtLibrary::queueMeasure(const Symbol& symbol) {
    if (symbol.art.empty() || coverage_.contains(symbol.name)) return;
    measure_.push_back(&symbol);
    ++queued_;
}

bool ArtLibrary::prepareNext(double scaleX, double scaleY, const std::function<void(const Raster&)>& made) {
    if (!measure_.empty()) {
        coverage(*measure_.front());
        measure_.pop_front();
        ++prepared_;
        return true;
    }
    auto& from = queue_.empty() ? later_ : queue_;
    if (from.empty()) return false;
    // Copied out, since the next line destroys the list element.
    const auto [symbol, f] = from.front();
    from.pop_front();
    const Raster* picture = frame(*symbol, f, scaleX, scaleY);
    if (picture && !picture->empty() && made) made(*picture);
    // Counted even when no picture came out, so the share can still reach 1.
    ++prepared_;
    return true;
}

// Measures count as well: 4 done of 10 queued gives 0.4, and queueing more lowers it again.
double ArtLibrary::preparedShare() const {
    return queued_ == 0 ? 1.0 : static_cast<double>(prepared_) / static_cast<double>(queued_);
}

void ArtLibrary::skipPreparation() {
    // The sizes must be added before the lists are emptied.
    prepared_ += measure_.size() + queue_.size() + later_.size();
    measure_.clear();
    queue_.clear();
    later_.clear();
}

// Parsed files, measurements and the preparation lists stay; failed frames get another try.
void ArtLibrary::clear() {
    rasters_.clear();
    std::vector<std::uint8_t>().swap(spare_);
    keyOf_.clear();
    missing_.clear();
    lru_.clear();
    glows_.clear();
    used_ = 0;
}

}  // namespace ke
