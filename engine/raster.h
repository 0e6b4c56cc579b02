#pragma once
// A picture in pixels, placed in a clip's own coordinates. Made from SVG art or
// from a text field; drawn by the frontend and used for hit testing.
#include <cstdint>
#include <vector>

namespace ke {

// Larger pictures mean a runaway scale, not art or text: a side over this many pixels, or more
// pixels than a 4K screen's four times over (each one costs 5 bytes).
constexpr double kMaxRasterSide = 16384;
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
// Whether a picture of this many pixels may be made.
inline bool rasterSizeAllowed(double width, double height) {
    return width <= kMaxRasterSide && height <= kMaxRasterSide && width * height <= kMaxRasterPixels;
}

struct Raster {
    int width = 0;  // pixels
    int height = 0;
    double originX = 0;  // clip-local coordinates of the top-left pixel's corner
    double originY = 0;
    double scaleX = 1;  // pixels per clip-local unit
    double scaleY = 1;
    std::vector<std::uint8_t> rgba;  // straight (not premultiplied) RGBA, rows of width*4 bytes
    std::vector<bool> hit;           // a bit per pixel, set where the shape catches the pointer
    std::uint64_t id = 0;            // unique per raster made, so frontends can cache textures

    bool empty() const { return width <= 0 || height <= 0; }
    // True when the clip-local point falls on a pixel of the hit mask.
    bool hitAt(double localX, double localY) const;
    // Gives the raster a fresh id; call after filling it.
    void stamp();
    std::size_t bytes() const { return rgba.size() + (hit.size() + 7) / 8; }
};

// Glow drawn around a clip's art (an outer glow).
struct Glow {
    std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
    double alpha = 1.0;
    double blurX = 5, blurY = 5;  // in stage pixels
    double strength = 4;
    bool operator==(const Glow&) const = default;
};

// The outer glow of a raster: a larger raster of the glow colour whose alpha is the
// blurred, strengthened alpha of the source. Drawn beneath the source.
Raster makeGlow(const Raster& source, const Glow& glow);

// Fills raster.rgba (width and height already set) from premultiplied 32-bit
// native-endian 0xAARRGGBB pixels, the layout cairo's ARGB32 surfaces use.
void setRgbaFromPremultipliedArgb(Raster& raster, const unsigned char* pixels, int strideBytes);
// The same where raster.rgba already holds those pixels in rows of width*4 bytes (cairo drew
// into it): turned into straight RGBA in place.
void straightenPremultipliedArgb(Raster& raster);

}  // namespace ke
