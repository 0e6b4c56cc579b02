#include "guide/hint.h"

#include <cmath>
#include <numbers>

#include "engine/event.h"
#include "engine/handler.h"
#include "engine/stage.h"
#include "engine/tween.h"
#include "guide/game_copy.h"

namespace ke {

namespace {
constexpr double kPulseMs = 375;
constexpr double kLongestSettleMs = 1500;
constexpr double kRestMs = 500;
constexpr double kRingArt = 100;  // the ring's drawn diameter at scale 1
constexpr double kArrowArt = 120;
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

// What was worked out no longer stands for the level as it is.
void Hint::markStale() {
    stale_ = true;
    staleSince_ = stage_.now();
    restingSince_.reset();
}

void Hint::enterLevel() {
    ringed_.clear();
    waitForAnswer(false);
    if (Clip* button = stage_.root()->child("hint_btn")) {
        button->buttonMode = true;
        button->on(EventType::Down, Handler(this, &Hint::press));
    }
    markStale();
    listenForTicks(true);
}

// Any press but the hint's own may have moved the level on.
void Hint::pointerUp(Event&) {
    if (isGameCopy(stage_)) return;
    const Clip* button = stage_.root() ? stage_.root()->child("hint_btn") : nullptr;
    for (const Clip* c = stage_.hitTest(stage_.pointer()); c; c = c->parent())
        if (c == button) return;
    markStale();
    waitForAnswer(false);
    hide();
    listenForTicks(true);
}

// Once the level has settled after the player's action, the copy begins its work; its answer
// is taken as soon as it is ready. The ring goes when its time is up.
void Hint::tick(Event&) {
    if (isGameCopy(stage_)) return;
    if (!ringed_.empty() && stage_.now() >= hideAt_) hide();
    if (!area_().top) {
        // The level was left: its copy has nothing more to work out.
        planner_.forget();
        waitForAnswer(false);
        hide();
        listenForTicks(false);
        markStale();
        return;
    }
    if (stale_ && restedAWhile()) {
        planner_.forget();
        stale_ = false;
        planner_.begin();
    }
    if (stale_) return;
    planner_.collect();
    if (!planner_.known()) return;
    if (asked_ && planner_.step()) show(*planner_.step());
    waitForAnswer(false);
    if (ringed_.empty()) listenForTicks(false);
}

// The work begins once the level has rested a moment after the player's action (a level where
// something goes on for ever, a light on a timer, a while on): presses in quick succession make
// no copies, and neither does a game that never stops to look (the search's own).
bool Hint::restedAWhile() {
    if (!stage_.settled()) {
        restingSince_.reset();
        return stage_.now() - staleSince_ >= kLongestSettleMs;
    }
    if (!restingSince_) restingSince_ = stage_.now();
    return stage_.now() - *restingSince_ >= kRestMs;
}

void Hint::press(Event&) {
    if (isGameCopy(stage_) || !area_().top) return;
    if (stale_) {
        planner_.forget();
        stale_ = false;
        planner_.begin();
    }
    // The press never waits for the copy: the answer is taken if it has come, else the button
    // glows while it is worked out and the ring comes with it.
    planner_.collect();
    if (planner_.known()) {
        if (planner_.step()) show(*planner_.step());
        return;
    }
    waitForAnswer(true);
    listenForTicks(true);
}

void Hint::waitForAnswer(bool on) {
    if (on == asked_) return;
    asked_ = on;
    Clip* button = stage_.root()->child("hint_btn");
    if (!button) return;
    stage_.killTweensOf(*button);
    button->alpha = 1;
    if (on) stage_.tween(*button, {.durationMs = kPulseMs, .alpha = 0.45, .yoyoForever = true});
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
    hideAt_ = stage_.now() + kShowMs;
    listenForTicks(true);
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
    if (name == "hint_working") return ticking_ && (stale_ || !planner_.known()) ? "true" : "false";
    return std::nullopt;
}

}  // namespace ke
