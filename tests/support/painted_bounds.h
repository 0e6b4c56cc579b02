#pragma once
// Where a clip's own picture paints, on the stage.
#include <cstdint>

#include "engine/clip.h"
#include "engine/stage.h"

namespace ke::test {

// The stage box of the pixels of the clip's picture more opaque than `faintest` (0 to 255).
inline Rect paintedBounds(const Clip& c, std::uint8_t faintest = 0) {
    const Raster* r = c.raster(c.stage().displayScaleX(), c.stage().displayScaleY());
    if (!r || r->empty()) return {};
    const Affine world = c.worldTransform();
    Rect box;
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
            if (r->rgba[(static_cast<std::size_t>(y * r->width + x)) * 4 + 3] > faintest)
                box = box.united(world.bounds(
                    {r->originX + x / r->scaleX, r->originY + y / r->scaleY, 1 / r->scaleX, 1 / r->scaleY}));
    return box;
}

}  // namespace ke::test
