/*
 * Looks for a place to press by trying a grid of points over the part of the clip's box that lies
 * on the stage, nearest the middle first, until the caller's test accepts one. pointIn uses
 * subtreeHits as that test.
 */
#include "engine/press_point.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/stage.h"

namespace ke {

namespace {
constexpr Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};
}  // namespace

bool subtreeHits(const Clip& c, Point p) {
    if (!c.visible || !c.mouseEnabled) return false;
    if (c.hitsOwnArt(p)) return true;
    for (const Clip* k : c.children())
        if (subtreeHits(*k, p)) return true;
    return false;
}

std::optional<Point> pressPoint(const Clip& c, const std::function<bool(Point)>& good, int steps) {
    const Rect b = c.stageBounds();
    if (!b.overlaps(kStageRect)) return std::nullopt;
    const double l = std::max(b.x, 0.0), t = std::max(b.y, 0.0);
    const double r = std::min(b.x + b.w, Stage::kWidth), btm = std::min(b.y + b.h, Stage::kHeight);
    const Point mid{(l + r) / 2, (t + btm) / 2};
    std::vector<Point> grid;
    // Points keep 2% off the edges: 24 steps over a width of 100 run from 2 to 98, 4 apart.
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
            grid.push_back({l + (r - l) * (0.02 + 0.96 * i / steps), t + (btm - t) * (0.02 + 0.96 * j / steps)});
    // Stable, so points equally far from the middle keep their grid order.
    std::stable_sort(grid.begin(), grid.end(), [&](Point a, Point z) {
        return std::hypot(a.x - mid.x, a.y - mid.y) < std::hypot(z.x - mid.x, z.y - mid.y);
    });
    for (Point p : grid)
        if (good(p)) return p;
    return std::nullopt;
}

std::optional<Point> pointIn(const Clip& c) {
    return pressPoint(c, [&](Point p) { return subtreeHits(c, p); });
}

}  // namespace ke
