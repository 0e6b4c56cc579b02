// Every level from its fresh start by hints alone: press the hint button, press (or turn) what
// its ring stands on, until the level is left by its door. Prints per level how many steps it
// took and how long the hints took to work out.
#include <chrono>
#include <cmath>
#include <iostream>
#include <numbers>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/field_source.h"
#include "engine/press_point.h"
#include "tests/guide/level_bench.h"

namespace ke {

namespace {

std::string ringed(Stage& stage) { return stage.find<FieldSources>()->field("hint").value_or(""); }

struct Waits {
    double press = 0;  // the longest a press of the hint button took
    double first = 0;  // from the first press to its ring: the level's search
    double ring = 0;   // the longest from a later press to its ring
    int hints = 0;
};

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Presses the hint button and does what the ring shows; false when no ring shows.
bool followOneHint(Stage& stage, Waits& waits) {
    Clip* button = stage.root()->child("hint_btn");
    const auto at = button ? pointIn(*button) : std::nullopt;
    if (!at) return false;
    const auto began = std::chrono::steady_clock::now();
    stage.pointerDown(at->x, at->y);
    waits.press = std::max(waits.press, since(began));
    stage.pointerUp(at->x, at->y);
    // A large room's first answer may come after the press: the ring shows when it does (room
    // 10's, searched apart, after many minutes).
    while (ringed(stage).empty() && since(began) < 3600) {
        stage.advance(16);
        ::usleep(10000);
    }
    const double waited = since(began);
    if (waits.hints++ == 0) waits.first = waited;
    else waits.ring = std::max(waits.ring, waited);
    const std::string path = ringed(stage);
    if (path.empty()) return false;
    const Clip* ring = stage.root()->child("hint_ring");
    const Clip* arrow = stage.root()->child("hint_arrow");
    Action a{.path = path, .at = {ring->x, ring->y}, .to = {ring->x, ring->y}};
    if (arrow->visible) {
        a.kind = ActionKind::Drag;
        const double turn = arrow->rotation * std::numbers::pi / 180, length = arrow->scaleX * 120;
        a.to = {ring->x + std::cos(turn) * length, ring->y + std::sin(turn) * length};
    }
    perform(stage, a);
    // A player looks at what the action did before asking again: the hint's work begins once
    // the level has rested half a second.
    stage.advance(600);
    for (int frame = 0; frame < 6; ++frame) {
        stage.advance(16);
        ::usleep(16000);
    }
    return true;
}

}  // namespace

class HintWalk : public testing::TestWithParam<int> {};

TEST_P(HintWalk, HintsAloneFinishTheLevel) {
    const int level = GetParam();
    LevelBench bench;
    bench.start(level);
    const std::string startedIn = levelNow(bench.stage());
    const auto began = std::chrono::steady_clock::now();
    Waits waits;
    int steps = 0;
    for (; steps < 300 && levelNow(bench.stage()) == startedIn; ++steps)
        ASSERT_TRUE(followOneHint(bench.stage(), waits))
            << LevelBench::name(level) << ": no ring after " << steps << " steps";
    EXPECT_NE(levelNow(bench.stage()), startedIn) << LevelBench::name(level) << " not finished in " << steps << " hints";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << LevelBench::name(level) << ": " << steps << " hints, " << seconds << " s in all; slowest press "
              << waits.press * 1000 << " ms, first ring after " << waits.first << " s, later ones after "
              << waits.ring * 1000 << " ms at most\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, HintWalk, testing::ValuesIn(LevelBench::levels(false)), LevelBench::testName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Heavy, HintWalk, testing::ValuesIn(LevelBench::levels(true)), LevelBench::testName);

}  // namespace ke
