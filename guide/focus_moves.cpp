#include "guide/focus_moves.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ke {

namespace {

// A box off to the side costs this many times its sideways gap: going right along a row of
// buttons should not jump to a nearer one on the row below.
constexpr double kSidewaysCost = 3;

// How far `b` lies beyond `a` the given way (middle to middle), and how far off the line of
// travel it is (the gap between their spans across it, nothing when they overlap).
struct Offset {
    double ahead, aside, offLine;  // offLine: how far the middles lie apart across the way
};

Offset offsetOf(const Rect& a, const Rect& b, Direction way) {
    const Point ma = middleOf(a), mb = middleOf(b);
    const bool across = way == Direction::Left || way == Direction::Right;
    const double ahead = way == Direction::Right  ? mb.x - ma.x
                         : way == Direction::Left ? ma.x - mb.x
                         : way == Direction::Down ? mb.y - ma.y
                                                  : ma.y - mb.y;
    const double lo1 = across ? a.y : a.x, hi1 = across ? a.y + a.h : a.x + a.w;
    const double lo2 = across ? b.y : b.x, hi2 = across ? b.y + b.h : b.x + b.w;
    const double aside = std::max({0.0, lo2 - hi1, lo1 - hi2});
    return {ahead, aside, std::abs(across ? mb.y - ma.y : mb.x - ma.x)};
}

}  // namespace

std::optional<std::size_t> nearestToward(const std::vector<Rect>& boxes, std::size_t from, Direction way) {
    if (from >= boxes.size()) return std::nullopt;
    // What lies within a wide wedge that way comes first: right from a door of a list goes
    // to the next door before the banner low down on the screen; only with nothing in the
    // wedge does the focus go to what lies that way off to the side.
    std::optional<std::size_t> best;
    std::tuple<bool, double, double> bestCost;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i == from) continue;
        const Offset o = offsetOf(boxes[from], boxes[i], way);
        if (o.ahead <= 0.5) continue;
        // How far off the line of travel the middles lie counts too: down from a door in a
        // list goes to the one under it, not to a nearer button half beside it, and up from
        // a wide button to what stands over its middle.
        const std::tuple<bool, double, double> cost{o.aside > o.ahead, o.ahead + kSidewaysCost * o.aside + o.offLine,
                                                    o.offLine};
        if (!best || cost < bestCost) best = i, bestCost = cost;
    }
    return best;
}

std::vector<std::size_t> readingOrder(const std::vector<Rect>& boxes, bool rightToLeft) {
    std::vector<std::size_t> byTop(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return middleOf(boxes[a]).y < middleOf(boxes[b]).y; });
    // A line holds the boxes whose middles lie within the height of the line's first box.
    std::vector<std::size_t> out;
    for (std::size_t start = 0; start < byTop.size();) {
        const Rect& first = boxes[byTop[start]];
        const double bottom = std::max(first.y + first.h, middleOf(first).y + 1);
        std::size_t end = start + 1;
        while (end < byTop.size() && middleOf(boxes[byTop[end]]).y < bottom) ++end;
        std::vector<std::size_t> line(byTop.begin() + static_cast<std::ptrdiff_t>(start),
                                      byTop.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) {
            const double xa = middleOf(boxes[a]).x, xb = middleOf(boxes[b]).x;
            return rightToLeft ? xa > xb : xa < xb;
        });
        out.insert(out.end(), line.begin(), line.end());
        start = end;
    }
    return out;
}

std::size_t stepReading(const std::vector<Rect>& boxes, std::size_t from, bool forward, bool rightToLeft) {
    const std::vector<std::size_t> order = readingOrder(boxes, rightToLeft);
    if (order.empty()) return from;
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) return forward ? order.front() : order.back();
    const std::size_t k = static_cast<std::size_t>(at - order.begin());
    return order[forward ? (k + 1) % order.size() : (k + order.size() - 1) % order.size()];
}

std::optional<std::size_t> nearestTo(const std::vector<Rect>& boxes, Point p) {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Point m = middleOf(boxes[i]);
        const double d = std::hypot(m.x - p.x, m.y - p.y);
        if (!best || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

}  // namespace ke
