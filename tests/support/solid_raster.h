#pragma once
// A raster of one colour, for drawing tests.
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

}  // namespace ke::test
