#include "guide/hint.h"

#include <cmath>
#include <numbers>

#include "engine/event.h"
#include "engine/handler.h"
#include "engine/stage.h"
#include "engine/tween.h"

namespace ke {

namespace {
constexpr double kPulseMs = 375;
constexpr double kRingArt = 100;  // the ring's drawn diameter at scale 1
constexpr double kArrowArt = 120;
// A press answered by then waits no longer (a player may press before the work is done).
constexpr double kLongestWait = 5;
}  // namespace

Hint::Hint(Stage& stage, std::function<PlayArea()> area)
    : stage_(stage), area_(area), planner_(stage, std::move(area)) {
    stage_.on(EventType::Up, Handler(this, &Hint::pointerUp));
}

// The stage may be going with the root that owns the hint: the handlers, bound to the hint's
// life, fall silent by themselves.
Hint::~Hint() = default;

void Hint::listenForTicks(bool on) {
    if (on == ticking_) return;
    ticking_ = on;
    if (on) stage_.on(EventType::Tick, Handler(this, &Hint::tick));
    else stage_.off(EventType::Tick, Handler(this, &Hint::tick));
}

void Hint::enterLevel() {
    ringed_.clear();
    if (Clip* button = stage_.root()->child("hint_btn")) {
        button->buttonMode = true;
        button->on(EventType::Down, Handler(this, &Hint::press));
    }
    stale_ = true;
    listenForTicks(true);
}

// Any press but the hint's own may have moved the level on.
void Hint::pointerUp(Event&) {
    if (HintPlanner::inCopy()) return;
    const Clip* button = stage_.root() ? stage_.root()->child("hint_btn") : nullptr;
    for (const Clip* c = stage_.hitTest(stage_.pointer()); c; c = c->parent())
        if (c == button) return;
    stale_ = true;
    asked_ = false;
    listenForTicks(true);
}

// Once the level has settled after the player's action, the copy begins its work; its answer
// is taken as soon as it is ready.
void Hint::tick(Event&) {
    if (HintPlanner::inCopy() || !area_().top) return;
    if (stale_ && stage_.settled()) {
        planner_.forget();
        stale_ = false;
        planner_.begin();
    }
    if (!stale_) {
        planner_.collect();
        if (!planner_.known()) return;
        listenForTicks(false);
        if (asked_ && planner_.step()) show(*planner_.step());
        asked_ = false;
    }
}

void Hint::press(Event&) {
    if (HintPlanner::inCopy() || !area_().top) return;
    asked_ = false;
    if (stale_) {
        planner_.forget();
        stale_ = false;
        planner_.begin();
    }
    planner_.collect(kLongestWait);
    if (planner_.known()) {
        if (planner_.step()) show(*planner_.step());
        return;
    }
    // A room too large to answer at once: the ring comes as soon as the answer does.
    asked_ = true;
    listenForTicks(true);
}

void Hint::show(const Action& a) {
    Clip* ring = stage_.root()->child("hint_ring");
    Clip* arrow = stage_.root()->child("hint_arrow");
    if (!ring || !arrow) return;
    ringed_ = a.path;
    const double size = std::clamp(std::max(a.box.w, a.box.h) * 1.25, 60.0, 260.0) / kRingArt;
    stage_.killTweensOf(*ring);
    ring->x = a.at.x;
    ring->y = a.at.y;
    ring->scaleX = ring->scaleY = size;
    ring->alpha = 1;
    ring->visible = true;
    stage_.tween(*ring, {.durationMs = kPulseMs, .alpha = 0.6, .scaleX = size * 0.82, .scaleY = size * 0.82,
                         .yoyoForever = true});
    arrow->visible = a.kind == ActionKind::Drag;
    if (arrow->visible) {
        const double dx = a.to.x - a.at.x, dy = a.to.y - a.at.y;
        arrow->x = a.at.x;
        arrow->y = a.at.y;
        arrow->rotation = std::atan2(dy, dx) * 180 / std::numbers::pi;
        arrow->scaleX = arrow->scaleY = std::hypot(dx, dy) / kArrowArt;
    }
    const int mine = ++shown_;
    stage_.schedule(*ring, kShowMs, [this, mine] {
        if (mine == shown_) hide();
    });
}

void Hint::hide() {
    ringed_.clear();
    for (const char* name : {"hint_ring", "hint_arrow"})
        if (Clip* c = stage_.root()->child(name)) {
            stage_.killTweensOf(*c);
            c->visible = false;
        }
}

std::optional<std::string> Hint::field(std::string_view name) const {
    if (name == "hint") return ringed_;
    return std::nullopt;
}

}  // namespace ke
