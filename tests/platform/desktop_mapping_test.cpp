/*
 * Checks the arithmetic between the window and the stage and between real time and stage time,
 * with no window opened. Tables of cases go through the view mapping and the wait calculation. The
 * frame clock instead runs through one sequence, where each call depends on the stage time reached
 * before it.
 */
#include <optional>

#include <gtest/gtest.h>

#include "platform/sdl/frame_clock.h"
#include "platform/sdl/view_mapping.h"

namespace ke {
namespace {

// One row: a view, the scales it must give, and a window point with the stage point it must map
// to. Scale follows the pixel size, while the pointer follows the window size.
struct MappingCase {
    const char* what;
    ViewMapping view;
    double scaleX, scaleY;
    Point window, stage;
};

TEST(DesktopViewMapping, StretchesTheStageToTheWindowAndMapsThePointerBack) {
    // In the square window 500 / (1000 / 1280) is 640 and 250 / (1000 / 720) is 180, so each axis
    // needs its own scale. In the first HiDPI row the scale is 2560 / 1280 = 2, yet the pointer
    // stays at 100,50 because it arrives in points, not pixels.
    const MappingCase cases[] = {
        {"authored size", {1280, 720, 1280, 720}, 1, 1, {640, 360}, {640, 360}},
        {"full HD", {1920, 1080, 1920, 1080}, 1.5, 1.5, {1920, 1080}, {1280, 720}},
        {"a square window stretches unevenly",
         {1000, 1000, 1000, 1000},
         1000 / 1280.0,
         1000 / 720.0,
         {500, 250},
         {640, 180}},
        {"HiDPI: pixels twice the points", {1280, 720, 2560, 1440}, 2, 2, {100, 50}, {100, 50}},
        {"HiDPI scaled window", {640, 360, 1280, 720}, 1, 1, {320, 180}, {640, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.view.scaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(c.view.scaleY(), c.scaleY);
        const Point p = c.view.windowToStage(c.window.x, c.window.y);
        EXPECT_DOUBLE_EQ(p.x, c.stage.x);
        EXPECT_DOUBLE_EQ(p.y, c.stage.y);
    }
}

TEST(DesktopViewMapping, AMinimisedWindowKeepsFiniteNumbers) {
    // A size of zero would mean dividing by zero, so the mapping falls back to scale 1 and passes
    // the pointer through unchanged.
    const ViewMapping gone{0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(gone.scaleX(), 1);
    EXPECT_DOUBLE_EQ(gone.scaleY(), 1);
    const Point p = gone.windowToStage(10, 20);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 20);
}

TEST(DesktopViewMapping, TouchIsNormalisedAcrossTheStage) {
    const Point corner = ViewMapping::touchToStage(1, 1);
    EXPECT_DOUBLE_EQ(corner.x, 1280);
    EXPECT_DOUBLE_EQ(corner.y, 720);
    // Touch arrives as a fraction of each axis: 0.25 * 1280 = 320 and 0.5 * 720 = 360, whatever
    // the window size.
    const Point mid = ViewMapping::touchToStage(0.25, 0.5);
    EXPECT_DOUBLE_EQ(mid.x, 320);
    EXPECT_DOUBLE_EQ(mid.y, 360);
}

// An absent due time means no such work is waiting. An absent timeout means waiting without a
// limit, which differs from 0, no waiting.
struct WaitCase {
    const char* what;
    double now;
    std::optional<double> stageDue, otherDue;
    std::optional<int> timeout;
};

TEST(DesktopFrameClock, WaitsUntilTheEarliestWorkRoundedUp) {
    const WaitCase cases[] = {
        {"nothing due: wait for input alone", 100, std::nullopt, std::nullopt, std::nullopt},
        {"next frame part way through a millisecond", 100, 116.2, std::nullopt, 17},
        {"due now", 100, 100, std::nullopt, 0},
        {"overdue", 100, 90, std::nullopt, 0},
        {"the screenshot comes first", 100, 500, 250, 150},
        {"only the screenshot", 100, std::nullopt, 1100, 1000},
        {"a far timer does not overflow", 0, 1e12, std::nullopt, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 116.2 - 100 leaves 16.2 ms, rounded up to 17, since 16 would wake before the frame is
        // due. Past times clamp to 0 and 1e12 clamps to the largest int.
        EXPECT_EQ(waitTimeoutMs(c.now, c.stageDue, c.otherDue), c.timeout);
    }
}

TEST(DesktopFrameClock, FollowsRealTimeAndSkipsLongStalls) {
    FrameClock clock(5000, 0);  // real 5000 ms is stage 0
    EXPECT_DOUBLE_EQ(clock.advanceBy(5016, 0), 16);
    // The second argument is the stage time already reached; at 16 the stage has caught up with
    // real 5016, so nothing is left to advance.
    EXPECT_DOUBLE_EQ(clock.advanceBy(5016, 16), 0);
    EXPECT_DOUBLE_EQ(clock.advanceBy(5010, 16), 0) << "never backwards";
    EXPECT_DOUBLE_EQ(clock.realAt(100), 5100);
    // Asleep for a minute: the stage moves on by at most the catch-up bound...
    EXPECT_DOUBLE_EQ(clock.advanceBy(65016, 16), FrameClock::kMaxCatchUpMs);
    const double stage = 16 + FrameClock::kMaxCatchUpMs;
    // ...and from then on follows real time from there.
    EXPECT_DOUBLE_EQ(clock.advanceBy(65032, stage), 16);
    // The skipped part of the stall moves the clock's base for good, so realAt must use the new
    // base: 16 ms after the capped step is real 65016 + 16.
    EXPECT_DOUBLE_EQ(clock.realAt(stage + 16), 65032);
}

}  // namespace
}  // namespace ke
