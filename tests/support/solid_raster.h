#pragma once
// Rasters for drawing tests: of one colour, or of two that need a texture.
#include <array>
#include <cstdint>

#include "engine/raster.h"

namespace ke::test {

inline Raster solid(int w, int h, std::array<std::uint8_t, 4> colour) {
    Raster r;
    r.width = w;
    r.height = h;
    for (int i = 0; i < w * h; ++i) r.rgba.insert(r.rgba.end(), colour.begin(), colour.end());
    r.stamp();
    return r;
}

// Columns of two colours: a picture the frontend keeps as a texture of its own size.
inline Raster patterned(int w, int h) {
    Raster r = solid(w, h, {1, 2, 3, 255});
    for (std::size_t i = 4; i < r.rgba.size(); i += 8) r.rgba[i] = 200;
    return r;
}

}  // namespace ke::test
