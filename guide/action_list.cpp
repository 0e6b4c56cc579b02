#include "guide/action_list.h"

#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

#include "engine/press_point.h"
#include "guide/answers.h"
#include "guide/state_digest.h"
#include "platform/house_ad_art.h"
#include "rooms/puzzles.h"
#include "rooms/room.h"

namespace ke {

namespace {

// A coarse grid over a part's box finds a point of any part a finger can press.
constexpr int kGridSteps = 8, kMostCoveredPoints = 16;
// A dial is turned towards eight directions, this far from its middle, straight up first.
constexpr int kDialDirections = 8;
constexpr double kDialReach = 150;
constexpr int kDragSteps = 10;
// Settling runs the clock in these steps, for at most this long.
constexpr double kSettleStepMs = 100, kSettleMostMs = 8000;
// More presses than any puzzle needs from its worst state.
constexpr int kMostSolvingPresses = 200;

const Clip* nearestPressable(const Clip* c) {
    while (c && !c->pressable()) c = c->parent();
    return c;
}

std::string pathOf(const Clip& c, const PlayArea& area) {
    std::string path;
    const Clip* k = &c;
    for (; k && k != area.top && k->parent(); k = k->parent()) path = path.empty() ? k->name() : k->name() + "/" + path;
    if (k == area.top && dynamic_cast<const Room*>(k)) path = path.empty() ? "bgClip" : "bgClip/" + path;
    return path;
}

struct Lister {
    const Stage& stage;
    const PlayArea& area;
    const Clip* bar;
    bool onlyToAnswers;
    void collect(const Clip& c, std::vector<Action>& out) const;
};

void Lister::collect(const Clip& c, std::vector<Action>& out) const {
    if (!c.visible || !c.mouseEnabled) return;
    if (std::find(area.leftOut.begin(), area.leftOut.end(), &c) != area.leftOut.end()) return;
    const std::optional<bool> towards = onlyToAnswers ? towardsAnswer(stage, c) : std::nullopt;
    if (c.pressable() && towards != false) {
        // Points of its own shape, nearest its middle first; what lies over a few of them lies
        // over it all (a veil, a panel).
        int asked = 0;
        const auto at = pressPoint(
            c,
            [&](Point p) {
                if (asked >= kMostCoveredPoints || !subtreeHits(c, p)) return false;
                ++asked;
                return nearestPressable(stage.hitTest(p)) == &c;
            },
            kGridSteps);
        if (at) {
            Action a{.kind = towards ? ActionKind::Solve : c.parent() == bar ? ActionKind::Select : ActionKind::Press,
                     .path = pathOf(c, area),
                     .at = *at,
                     .box = c.stageBounds(),
                     .to = *at};
            const auto* dial = dynamic_cast<const DialPuzzle*>(c.parent());
            if (dial && dial->child("round_mc") == &c) {
                const Point middle = dial->localToGlobal({c.x, c.y});
                for (int k = 0; k < kDialDirections; ++k) {
                    const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / kDialDirections;
                    a.kind = ActionKind::Drag;
                    a.to = {middle.x + kDialReach * std::cos(angle), middle.y + kDialReach * std::sin(angle)};
                    out.push_back(a);
                }
            } else {
                out.push_back(a);
            }
        }
    }
    for (const Clip* k : c.children()) collect(*k, out);
}

}  // namespace

std::vector<Action> actionsNow(const Stage& stage, const PlayArea& area, bool onlyToAnswers) {
    std::vector<Action> out;
    if (area.top) Lister{stage, area, barNow(stage), onlyToAnswers}.collect(*area.top, out);
    return out;
}

std::string playLine(const Action& a) {
    std::ostringstream line;
    if (a.kind == ActionKind::Drag) {
        line << "drag " << a.path << " " << std::round(a.to.x * 100) / 100 << " " << std::round(a.to.y * 100) / 100;
    } else {
        line << "tap " << a.path;
    }
    return line.str();
}

namespace {

void press(Stage& stage, const Action& a) {
    stage.pointerMove(a.at.x, a.at.y);
    stage.pointerDown(a.at.x, a.at.y);
    if (a.kind == ActionKind::Drag)
        for (int i = 1; i <= kDragSteps; ++i)
            stage.pointerMove(a.at.x + (a.to.x - a.at.x) * i / kDragSteps, a.at.y + (a.to.y - a.at.y) * i / kDragSteps);
    stage.pointerUp(a.to.x, a.to.y);
    settle(stage);
    // A solve or a door may bring up an interstitial: a player closes it and plays on.
    if (Clip* close = shownInterstitialClose(stage))
        if (const auto at = pointIn(*close)) {
            stage.pointerMove(at->x, at->y);
            stage.pointerDown(at->x, at->y);
            stage.pointerUp(at->x, at->y);
            settle(stage);
        }
}

}  // namespace

void perform(Stage& stage, const Action& a, const std::function<PlayArea()>& area) {
    press(stage, a);
    if (a.kind != ActionKind::Solve || !area) return;
    // A puzzle that will not take its answer yet (a keypad whose lock is not ready) comes back
    // round to where it was: solving stops there.
    std::set<StateDigest> seen{digestNow(stage, area())};
    for (int n = 0; n < kMostSolvingPresses; ++n) {
        const std::vector<Action> now = actionsNow(stage, area(), true);
        const auto next = std::find_if(now.begin(), now.end(), [](const Action& b) { return b.kind == ActionKind::Solve; });
        if (next == now.end()) return;
        press(stage, *next);
        if (!seen.insert(digestNow(stage, area())).second) return;
    }
}

void settle(Stage& stage) {
    for (double waited = 0; waited < kSettleMostMs && !stage.settled(); waited += kSettleStepMs)
        stage.advance(kSettleStepMs);
}

}  // namespace ke
