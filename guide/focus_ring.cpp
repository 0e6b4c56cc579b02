#include "guide/focus_ring.h"

#include <algorithm>

namespace ke {

namespace {
// The corners stand this far outside the part, each arm this long as drawn.
constexpr double kMargin = 6;
constexpr double kArm = 26;
}  // namespace

Clip* FocusRing::clip() const { return stage_.overlay().child(kInstance); }

void FocusRing::showAround(const Rect& box) {
    Clip& overlay = stage_.overlay();
    // Kept last on the overlay, so an advert that came up since does not cover it.
    const std::vector<Clip*> above = overlay.children();
    Clip* ring = clip();
    if (ring && above.back() != ring) {
        overlay.removeChild(ring);
        ring = nullptr;
    }
    if (!ring) {
        std::unique_ptr<Clip> made = stage_.create(kSymbol, kInstance);
        if (!made) return;
        made->mouseEnabled = false;
        ring = overlay.addChild(std::move(made));
    }
    around_ = box;
    // A small part gets smaller corners, so that they do not meet across it.
    const double room = std::min(box.w, box.h) + 2 * kMargin;
    const double scale = std::clamp(room / (2.6 * kArm), 0.45, 1.0);
    const double l = box.x - kMargin, t = box.y - kMargin, r = box.x + box.w + kMargin, b = box.y + box.h + kMargin;
    const struct {
        const char* name;
        double x, y, rotation;
    } corners[] = {{"c1", l, t, 0}, {"c2", r, t, 90}, {"c3", r, b, 180}, {"c4", l, b, 270}};
    for (const auto& c : corners) {
        Clip* corner = ring->child(c.name);
        if (!corner) continue;
        corner->x = c.x;
        corner->y = c.y;
        corner->rotation = c.rotation;
        corner->scaleX = corner->scaleY = scale;
    }
    ring->visible = true;
    stage_.markChanged();
}

void FocusRing::hide() {
    around_.reset();
    if (stage_.overlay().discarded()) return;  // the stage is closing
    if (Clip* ring = clip()) {
        stage_.overlay().removeChild(ring);
        stage_.markChanged();
    }
}

}  // namespace ke
