/*
 * Checks two pieces of plain arithmetic without opening a window: where the stage lies in a window
 * and how a pointer position maps back onto it, and how real time becomes stage time and a wait in
 * milliseconds. The mapping tests build a ViewMapping from four sizes and compare scale, stage
 * rectangle and mapped points. The clock tests feed made-up times to FrameClock and waitTimeoutMs,
 * so no test sleeps. FrameClock carries state from call to call, so the order of the calls in its
 * test matters.
 */
#include <optional>

#include <gtest/gtest.h>

#include "platform/sdl/frame_clock.h"
#include "platform/sdl/view_mapping.h"

namespace ke {
namespace {

// The four numbers of the view are the window's width and height in points, then the renderer's in
// pixels. A window point is given in points and its stage point in the authored 1280 by 720 units.
struct MappingCase {
    const char* what;
    ViewMapping view;
    double scale;
    SDL_Rect stage;  // where the stage lies in renderer pixels
    Point window, onStage;
};

// The scale is the smaller of width / 1280 and height / 720. For 1280 by 500 that is 500 / 720, so
// the stage is 888.9 pixels wide, rounded to 889, and the left bar is (1280 - 889) / 2 = 195.5,
// cut to 195.
TEST(DesktopViewMapping, KeepsTheStagesShapeWithBarsAndMapsThePointerThroughTheSameTransform) {
    const MappingCase cases[] = {
        {"authored size", {1280, 720, 1280, 720}, 1, {0, 0, 1280, 720}, {640, 360}, {640, 360}},
        {"full HD", {1920, 1080, 1920, 1080}, 1.5, {0, 0, 1920, 1080}, {1920, 1080}, {1280, 720}},
        {"a wide short window: pillarbox",
         {1280, 500, 1280, 500},
         500 / 720.0,
         {195, 0, 889, 500},
         {195 + 889 / 2.0, 250},
         {640, 360}},
        {"a square window: letterbox", {1000, 1000, 1000, 1000}, 1000 / 1280.0, {0, 218, 1000, 563}, {500, 218}, {640, 0}},
        {"a 4:3 screen", {1024, 768, 1024, 768}, 0.8, {0, 96, 1024, 576}, {0, 96 + 576}, {0, 720}},
        {"a press on a bar lies off the stage", {1280, 500, 1280, 500}, 500 / 720.0, {195, 0, 889, 500}, {100, 250},
         {(100 - 195) * 720 / 500.0, 360}},
        {"HiDPI: pixels twice the points", {1280, 720, 2560, 1440}, 2, {0, 0, 2560, 1440}, {100, 50}, {100, 50}},
        {"HiDPI pillarbox", {640, 250, 1280, 500}, 500 / 720.0, {195, 0, 889, 500}, {320, 125}, {640, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.view.scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(c.view.scaleY(), c.scale) << "never stretched";
        const SDL_Rect area = c.view.stageArea();
        EXPECT_EQ(area.x, c.stage.x);
        EXPECT_EQ(area.y, c.stage.y);
        EXPECT_EQ(area.w, c.stage.w);
        EXPECT_EQ(area.h, c.stage.h);
        const Point p = c.view.windowToStage(c.window.x, c.window.y);
        // One stage unit of slack covers the stage rectangle being rounded to whole pixels. In the
        // last case 320 points are pixel 640, and (640 - 195) * 720 / 500 = 640.8, not exactly
        // 640.
        EXPECT_NEAR(p.x, c.onStage.x, 1.0);
        EXPECT_NEAR(p.y, c.onStage.y, 1.0);
    }
}

TEST(DesktopViewMapping, AMinimisedWindowKeepsFiniteNumbers) {
    // Sizes of zero would give a scale of zero and a division by it. The scale falls back to 1, so
    // a point passes through unchanged.
    const ViewMapping gone{0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(gone.scaleX(), 1);
    EXPECT_DOUBLE_EQ(gone.scaleY(), 1);
    const Point p = gone.windowToStage(10, 20);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 20);
}

TEST(DesktopViewMapping, TouchIsNormalisedAcrossTheWindowAndMappedLikeTheMouse) {
    const ViewMapping exact{1280, 720, 1280, 720};
    const Point corner = exact.touchToStage(1, 1);
    EXPECT_DOUBLE_EQ(corner.x, 1280);
    EXPECT_DOUBLE_EQ(corner.y, 720);
    const Point mid = exact.touchToStage(0.25, 0.5);
    EXPECT_DOUBLE_EQ(mid.x, 320);
    EXPECT_DOUBLE_EQ(mid.y, 360);
    const ViewMapping square{1000, 1000, 1000, 1000};
    for (const Point w : {Point{500, 500}, Point{10, 300}, Point{990, 700}}) {
        // A touch is a fraction of the window, bars included, not of the stage. A touch at y 0.3
        // is window y 300, which is 82 below the top of the stage at 218 and so about 105 in stage
        // units.
        const Point byTouch = square.touchToStage(w.x / 1000, w.y / 1000), byMouse = square.windowToStage(w.x, w.y);
        EXPECT_DOUBLE_EQ(byTouch.x, byMouse.x);
        EXPECT_DOUBLE_EQ(byTouch.y, byMouse.y);
    }
}

// The times are milliseconds on one clock. A missing due time means that nothing is waiting there,
// and a missing timeout means a wait without limit.
struct WaitCase {
    const char* what;
    double now;
    std::optional<double> stageDue, otherDue;
    std::optional<int> timeout;
};

// With 16.2 ms to go the answer is 17: a wait of 16 would end before the frame is due and cost one
// more turn of the loop. Overdue work gives 0, not a negative number, and 1e12 is held at the
// largest int.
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
        EXPECT_EQ(waitTimeoutMs(c.now, c.stageDue, c.otherDue), c.timeout);
    }
}

TEST(DesktopFrameClock, FollowsRealTimeAndSkipsLongStalls) {
    FrameClock clock(5000, 0);  // real 5000 ms is stage 0
    EXPECT_DOUBLE_EQ(clock.advanceBy(5016, 0), 16);
    // The second argument is the stage time already reached. The 16 ms handed out above are now in
    // it, so the same real time has nothing left to give.
    EXPECT_DOUBLE_EQ(clock.advanceBy(5016, 16), 0);
    EXPECT_DOUBLE_EQ(clock.advanceBy(5010, 16), 0) << "never backwards";
    EXPECT_DOUBLE_EQ(clock.realAt(100), 5100);
    // Asleep for a minute: the stage moves on by at most the catch-up bound...
    EXPECT_DOUBLE_EQ(clock.advanceBy(65016, 16), FrameClock::kMaxCatchUpMs);
    // The clock has to drop the rest of the minute when it caps a step. If it kept its old
    // starting point, the next frame would find most of that minute still owed and jump again.
    const double stage = 16 + FrameClock::kMaxCatchUpMs;
    // ...and from then on follows real time from there.
    EXPECT_DOUBLE_EQ(clock.advanceBy(65032, stage), 16);
    EXPECT_DOUBLE_EQ(clock.realAt(stage + 16), 65032);
}

}  // namespace
}  // namespace ke
