/*
 * Looks up points in a raster's hit mask, turns premultiplied pixels into straight RGBA, and
 * builds glow rasters from a source's alpha. Pixels from outside are copied in row by row and then
 * straightened in place through a lookup table. A glow is made by padding the source alpha, box
 * blurring it along rows and columns in turn, and painting one colour with the result as its
 * alpha.
 */
#include "engine/raster.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace ke {

bool Raster::hitAt(double localX, double localY) const {
    // A mask that doesn't match the picture's size, such as the cleared one of a glow, catches
    // nothing.
    if (empty() || hit.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    // Floor, not a cast, which would round -0.5 to column 0 and catch points just outside the left
    // edge. With originX -10 and scaleX 2, a localX of -9.2 gives 1.6, so column 1.
    const double px = std::floor((localX - originX) * scaleX);
    const double py = std::floor((localY - originY) * scaleY);
    if (!(px >= 0 && py >= 0 && px < width && py < height)) {  // also rejects NaN
        return false;
    }
    return hit[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
}

void Raster::stamp() {
    // Counting from 1 leaves 0 for rasters never stamped. Relaxed order is enough because only
    // uniqueness matters.
    static std::atomic<std::uint64_t> next{1};
    id = next.fetch_add(1, std::memory_order_relaxed);
}

namespace {
// Straight colour for each premultiplied value and alpha, rounded: looked up, not divided.
struct Unpremultiply {
    std::array<std::uint8_t, 256 * 256> table{};
    Unpremultiply() {
        // Row 0 stays zero, which avoids dividing by alpha 0. Adding a / 2 rounds to nearest: c =
        // 64 at a = 128 gives 16384 / 128 = 128. The cap covers a colour greater than its alpha,
        // which proper premultiplied data doesn't hold.
        for (std::uint32_t a = 1; a < 256; ++a)
            for (std::uint32_t c = 0; c < 256; ++c)
                table[a * 256 + c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    }
};
const std::uint8_t* unpremultiplyRow(std::uint32_t alpha) {
    static const Unpremultiply lookup;
    return &lookup.table[alpha * 256];
}
}  // namespace

void straightenPremultipliedArgb(Raster& raster) {
    for (std::size_t i = 0; i + 4 <= raster.rgba.size(); i += 4) {
        std::uint8_t* p = &raster.rgba[i];
        std::uint32_t argb = 0;
        // The pixel is copied out whole before its bytes are overwritten, and memcpy reads it in
        // native byte order with no alignment needed.
        std::memcpy(&argb, p, sizeof argb);
        const std::uint32_t a = argb >> 24;
        if (a == 0) {
            std::memset(p, 0, 4);
            continue;
        }
        const std::uint8_t* straight = unpremultiplyRow(a);
        p[0] = straight[(argb >> 16) & 0xFF];
        p[1] = straight[(argb >> 8) & 0xFF];
        p[2] = straight[argb & 0xFF];
        p[3] = static_cast<std::uint8_t>(a);
    }
}

void setRgbaFromPremultipliedArgb(Raster& raster, const unsigned char* pixels, int strideBytes) {
    const auto w = static_cast<std::size_t>(std::max(raster.width, 0));
    const auto h = static_cast<std::size_t>(std::max(raster.height, 0));
    raster.rgba.resize(w * h * 4);
    // Row by row, because strideBytes may include padding that rgba must not hold.
    for (std::size_t y = 0; y < h; ++y)
        std::memcpy(&raster.rgba[y * w * 4], pixels + y * static_cast<std::size_t>(strideBytes), w * 4);
    straightenPremultipliedArgb(raster);
}

namespace {

// Passes of the box blur; three passes look close to a gaussian, like Flash's high quality.
constexpr int kGlowBlurPasses = 3;

// A box of 2r+1 pixels has about the width of the requested blur.
int boxRadius(double blurPixels) {
    // Written as a negation so that NaN gives 0 too. A blur of 5 gives radius 2, a box of 5
    // pixels.
    if (!(blurPixels > 1)) return 0;
    return static_cast<int>(std::lround((blurPixels - 1) / 2));
}

// One box blur pass along a line of `count` samples spaced `step` apart, in place.
void boxBlurLine(float* line, std::size_t count, std::size_t step, int radius, std::vector<float>& scratch) {
    scratch.resize(count);
    // The line is overwritten as the box moves along, yet the samples leaving the box are still
    // needed, so they are read from a copy.
    for (std::size_t i = 0; i < count; ++i) scratch[i] = line[i * step];
    const auto r = static_cast<std::ptrdiff_t>(radius);
    const auto n = static_cast<std::ptrdiff_t>(count);
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0;
    // The sum starts as the box around sample 0. Samples beyond the ends count as zero while norm
    // still divides by the full width, so edges fade: {0, 3, 0} with radius 1 becomes {1, 1, 1}.
    for (std::ptrdiff_t i = 0; i <= std::min(r, n - 1); ++i) sum += scratch[static_cast<std::size_t>(i)];
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        line[static_cast<std::size_t>(i) * step] = sum * norm;
        const std::ptrdiff_t enter = i + r + 1;
        const std::ptrdiff_t leave = i - r;
        if (enter < n) sum += scratch[static_cast<std::size_t>(enter)];
        if (leave >= 0) sum -= scratch[static_cast<std::size_t>(leave)];
    }
}

}  // namespace

Raster makeGlow(const Raster& source, const Glow& glow) {
    Raster out;
    out.scaleX = source.scaleX;
    out.scaleY = source.scaleY;
    out.originX = source.originX;
    out.originY = source.originY;
    // Too few colour bytes counts as no picture, since the loop below reads width * height * 4 of
    // them. The result is an empty raster, stamped all the same.
    if (source.empty() || source.rgba.size() < static_cast<std::size_t>(source.width) * source.height * 4) {
        out.stamp();
        return out;
    }

    const int radiusX = boxRadius(glow.blurX * source.scaleX);
    const int radiusY = boxRadius(glow.blurY * source.scaleY);
    // Each pass spreads alpha by one radius, so radius 2 over three passes needs 6 more pixels on
    // both sides.
    const int marginX = radiusX * kGlowBlurPasses;
    const int marginY = radiusY * kGlowBlurPasses;
    out.width = source.width + 2 * marginX;
    out.height = source.height + 2 * marginY;
    // The margin is turned back into clip units so that the art's pixels stay where they were: 6
    // pixels at scale 2 move the origin by 3.
    out.originX = source.originX - marginX / source.scaleX;
    out.originY = source.originY - marginY / source.scaleY;

    const auto w = static_cast<std::size_t>(out.width);
    const auto h = static_cast<std::size_t>(out.height);
    std::vector<float> alpha(w * h, 0.0f);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * source.width + x) * 4 + 3;
            alpha[static_cast<std::size_t>(y + marginY) * w + static_cast<std::size_t>(x + marginX)] =
                source.rgba[from] / 255.0f;
        }
    }

    std::vector<float> scratch;
    for (int pass = 0; pass < kGlowBlurPasses; ++pass) {
        if (radiusX > 0) {
            for (std::size_t y = 0; y < h; ++y) boxBlurLine(&alpha[y * w], w, 1, radiusX, scratch);
        }
        if (radiusY > 0) {
            for (std::size_t x = 0; x < w; ++x) boxBlurLine(&alpha[x], h, w, radiusY, scratch);
        }
    }

    const auto red = static_cast<std::uint8_t>((glow.color >> 16) & 0xFF);
    const auto green = static_cast<std::uint8_t>((glow.color >> 8) & 0xFF);
    const auto blue = static_cast<std::uint8_t>(glow.color & 0xFF);
    const double glowAlpha = std::clamp(glow.alpha, 0.0, 1.0);
    out.rgba.resize(w * h * 4);
    for (std::size_t i = 0; i < w * h; ++i) {
        // Strength is applied and capped before the glow's own alpha: 0.2 at strength 4 is 0.8,
        // and alpha 0.5 makes it 0.4, stored as 102.
        const double a = std::min(1.0, alpha[i] * std::max(glow.strength, 0.0)) * glowAlpha;
        out.rgba[i * 4 + 0] = red;
        out.rgba[i * 4 + 1] = green;
        out.rgba[i * 4 + 2] = blue;
        out.rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
    out.hit.clear();  // a glow never catches the pointer
    out.stamp();
    return out;
}

}  // namespace ke
