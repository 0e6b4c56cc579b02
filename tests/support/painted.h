#pragma once
// Where a clip's picture really paints, pixel by pixel, rather than the box its art declares.
#include <cstddef>

#include "engine/clip.h"
#include "engine/geometry.h"
#include "engine/raster.h"

namespace ke::test {

// The rectangle covered by the pixels of the clip's own picture (its children apart) that are
// at least `minAlpha` opaque, taken by `to` from the clip's coordinates; empty when none is.
// A `minAlpha` over the see-through shadows' leaves them out.
inline Rect paintedBounds(const Clip& clip, const Affine& to, int minAlpha = 1) {
    const Raster* r = clip.raster(clip.stage().displayScaleX(), clip.stage().displayScaleY());
    Rect painted;
    if (!r || r->empty()) return painted;
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
            if (r->rgba[(static_cast<std::size_t>(y * r->width + x)) * 4 + 3] >= minAlpha)
                painted = painted.united(
                    to.bounds({r->originX + x / r->scaleX, r->originY + y / r->scaleY, 1 / r->scaleX, 1 / r->scaleY}));
    return painted;
}

}  // namespace ke::test
