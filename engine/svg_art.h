#pragma once
// The art of one symbol, loaded from one SVG file and parsed once. Each frame is a top-level
// group with id f1, f2, ...; SVG user units are the clip's local units. One thread at a time.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "engine/geometry.h"
#include "engine/raster.h"

namespace ke {

class SvgArt {
public:
    // Reads and parses the file; on failure returns null and, if given, fills *error.
    static std::unique_ptr<SvgArt> load(const std::filesystem::path& file, std::string* error = nullptr);
    // Parses SVG text already in memory; `name` only labels errors.
    static std::unique_ptr<SvgArt> fromText(const std::string& svg, const std::string& name,
                                            std::string* error = nullptr);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    bool hasFrame(int frame) const;
    // Frames f1..fN present without a gap.
    int frameCount() const;
    // Ink rectangle of a frame in local units, including its tap zones; nullopt when missing.
    std::optional<Rect> frameBounds(int frame) const;
    // The rectangle a frame's picture covers in local units (its ink, and a margin for the
    // outline of text); nullopt when the frame is missing.
    std::optional<Rect> pictureBounds(int frame) const;
    // The rectangle of whole pixels a picture covering `covered` takes at a scale, in local
    // units; nullopt when the scale is not positive or the raster would be unreasonably large.
    static std::optional<Rect> pixelBox(const Rect& covered, double scaleX, double scaleY);
    // The frame drawn at scaleX/scaleY pixels per local unit, covering its ink rounded out
    // to whole pixels. Elements of class "hitzone" are left out of the picture but fill the
    // hit mask. Nullopt when the frame is missing, the scale is not positive or the raster
    // would be unreasonably large; a frame with no ink gives an empty raster.
    std::optional<Raster> rasterize(int frame, double scaleX, double scaleY) const;
    // The same, drawn into `pixels`' storage where it is large enough (a picture let go).
    std::optional<Raster> rasterize(int frame, double scaleX, double scaleY, std::vector<std::uint8_t> pixels) const;

private:
    struct Handles;
    explicit SvgArt(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace ke
