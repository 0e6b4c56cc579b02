#include "engine/slot_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/art_library.h"
#include "engine/stage.h"

namespace ke {

namespace {

// How far the pixels a raster really paints reach from the clip's origin, in clip units; its
// measured box can be looser than what it paints (rotated parts, tap zones).
double paintedReach(const Raster& r) {
    int left = r.width, right = -1, top = r.height, bottom = -1;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) + static_cast<std::size_t>(x)) *
                           4 +
                       3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return 0;
    const double l = r.originX + left / r.scaleX, rr = r.originX + (right + 1) / r.scaleX;
    const double t = r.originY + top / r.scaleY, b = r.originY + (bottom + 1) / r.scaleY;
    return std::max({std::abs(l), std::abs(rr), std::abs(t), std::abs(b)});
}

}  // namespace

double restScaleInSlot(const Clip& icon) {
    const Symbol* symbol = icon.symbol();
    if (!symbol || symbol->art.empty()) return 1;
    Stage& stage = icon.stage();
    double reach = 0;
    for (int f = 1; f <= symbol->frameCount(); ++f)
        if (const Raster* r = stage.art().frame(*symbol, f, stage.displayScaleX(), stage.displayScaleY());
            r && !r->empty())
            reach = std::max(reach, paintedReach(stage.art().withPixels(*r)));
    return reach > kSlotHalf ? kSlotHalf / reach : 1;
}

void putAtRest(Clip& icon) { icon.scaleX = icon.scaleY = restScaleInSlot(icon); }

}  // namespace ke
