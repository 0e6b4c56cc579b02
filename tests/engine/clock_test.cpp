// Timers, tweens, ticks, the clock's step order, random numbers, glow.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace ke::test {
namespace {

// The button sits inside the panel and side hangs directly on the root, so removing the panel
// discards the one and keeps the other. Both accessors look their clip up by name on each call and
// dereference the result, so button() must not be called once the panel is gone.
struct ClockTest : ::testing::Test {
    EngineFixture f{"Pointer"};
    Clip& button() { return *f.root().find("panel/button"); }
    Clip& side() { return *f.root().child("side"); }
};

// The three timers due at 100 ms belong to two clips and still run in the order they were made, so
// the order is kept across the whole stage and not clip by clip. The 300 ms timer was made first
// and runs last.
TEST_F(ClockTest, TimersRunByDueTimeThenByOrderMade) {
    std::vector<std::string> order;
    button().after(300, [&] { order.push_back("b300"); });
    side().after(100, [&] { order.push_back("s100a"); });
    button().after(100, [&] { order.push_back("b100"); });
    side().after(100, [&] { order.push_back("s100b"); });
    f.stage->advance(99);
    EXPECT_TRUE(order.empty());
    f.stage->advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"s100a", "b100", "s100b"})) << "due between frames, run on time";
    f.stage->advance(200);
    EXPECT_EQ(order.back(), "b300");
}

TEST_F(ClockTest, ADiscardedClipsTimersDoNothing) {
    int ran = 0;
    button().after(50, [&] { ++ran; });
    side().after(50, [&] { ++ran; });
    f.root().removeChild(f.root().child("panel"));
    f.stage->advance(1000);
    EXPECT_EQ(ran, 1);
}

// Even a timer made inside a running timer waits a full frame when its delay is zero. If it ran at
// once, a callback that kept renewing itself this way would never let the step end.
TEST_F(ClockTest, TimersMadeByTimersWaitTheirTurn) {
    std::vector<double> at;
    side().after(0, [&] {
        at.push_back(f.stage->now());
        side().after(0, [&] { at.push_back(f.stage->now()); });
    });
    f.stage->advance(0);
    EXPECT_TRUE(at.empty()) << "a zero delay waits for the next frame";
    f.stage->advance(Stage::kFrameMs);
    ASSERT_EQ(at.size(), 1u);
    f.stage->advance(Stage::kFrameMs);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[1] - at[0], Stage::kFrameMs, 1e-6);
}

TEST_F(ClockTest, TweensMoveEveryPropertyWithTheDefaultEasingAndComplete) {
    Clip& c = side();
    int done = 0;
    TweenSpec spec;
    spec.durationMs = 1000;
    // Side starts at x 400, y 0, alpha 1 and scale 1. Halfway the easing gives 1 - 0.5 * 0.5 =
    // 0.75, so x is 400 + 1000 * 0.75 = 1150, y is 75, alpha 0.25, scaleX 1.75 and scaleY 2.5.
    spec.x = 1400;
    spec.y = 100;
    spec.alpha = 0;
    spec.scaleX = 2;
    spec.scaleY = 3;
    spec.onComplete = [&] { ++done; };
    f.stage->tween(c, spec);
    f.stage->advance(500);
    const double e = defaultEasing(0.5);
    EXPECT_NEAR(e, 0.75, 1e-9) << "quadratic ease-out";
    EXPECT_NEAR(c.x, 400 + 1000 * e, 1e-6);
    EXPECT_NEAR(c.y, 100 * e, 1e-6);
    EXPECT_NEAR(c.alpha, 1 - e, 1e-6);
    EXPECT_NEAR(c.scaleX, 1 + e, 1e-6);
    EXPECT_NEAR(c.scaleY, 1 + 2 * e, 1e-6);
    EXPECT_EQ(done, 0);
    f.stage->advance(500);
    EXPECT_DOUBLE_EQ(c.x, 1400);
    EXPECT_DOUBLE_EQ(c.scaleY, 3);
    EXPECT_EQ(done, 1);
    f.stage->advance(1000);
    EXPECT_EQ(done, 1) << "completion runs once";
    EXPECT_FALSE(f.stage->tweening(c));
}

TEST_F(ClockTest, ANewTweenTakesOverItsPropertiesAndKillStops) {
    Clip& c = side();
    int firstDone = 0;
    // A target of 0 is a real target, unlike a property left out of the spec. The second tween
    // names only alpha, so it takes alpha and leaves x to this one, which still runs its full time
    // and makes its completion call.
    f.stage->tween(c, {.durationMs = 1000, .x = 0, .alpha = 0, .onComplete = [&] { ++firstDone; }});
    f.stage->advance(200);
    f.stage->tween(c, {.durationMs = 100, .alpha = 1});
    f.stage->advance(1000);
    EXPECT_DOUBLE_EQ(c.alpha, 1) << "the newer tween owns alpha";
    EXPECT_DOUBLE_EQ(c.x, 0) << "the older one still moves x";
    EXPECT_EQ(firstDone, 1);

    f.stage->tween(c, {.durationMs = 1000, .y = 500, .onComplete = [&] { ++firstDone; }});
    f.stage->advance(100);
    const double y = c.y;
    // Killing leaves y where the tween had brought it, neither back at the start nor on at 500.
    f.stage->killTweensOf(c);
    f.stage->advance(2000);
    EXPECT_DOUBLE_EQ(c.y, y);
    EXPECT_EQ(firstDone, 1) << "a killed tween makes no completion call";
}

TEST_F(ClockTest, EndlessYoyoWithAPause) {
    Clip& c = side();
    // The way out ends at 100 ms and the rest at 300, so y is still 50 at 250 ms. The way back
    // ends at 400, and the check at 500 finds y still at 0, so the tween rests at the near end
    // too.
    f.stage->tween(c, {.durationMs = 100, .y = 50, .yoyoForever = true, .pauseMs = 200});
    f.stage->advance(100);
    EXPECT_NEAR(c.y, 50, 1e-6);
    f.stage->advance(150);
    EXPECT_NEAR(c.y, 50, 1e-6) << "resting at the far end";
    f.stage->advance(150);  // 100 ms of rest left, then on the way back
    f.stage->advance(100);
    EXPECT_NEAR(c.y, 0, 1e-6);
    f.stage->advance(5000);
    EXPECT_TRUE(f.stage->tweening(c)) << "never ends";
}

TEST_F(ClockTest, SettledOnceTimersAndTweensAreOverButNotForAnEndlessYoyo) {
    EXPECT_TRUE(f.stage->settled());
    button().after(100, [] {});
    EXPECT_FALSE(f.stage->settled());
    f.stage->advance(100);
    EXPECT_TRUE(f.stage->settled());
    f.stage->tween(side(), {.durationMs = 200, .x = 50});
    EXPECT_FALSE(f.stage->settled());
    f.stage->advance(200);
    EXPECT_TRUE(f.stage->settled());
    f.stage->tween(side(), {.durationMs = 100, .y = 50, .yoyoForever = true});
    EXPECT_TRUE(f.stage->settled()) << "it never ends, so nothing waits for it";
    // The yoyo on side is still running here, so the timer is the only thing that could keep the
    // stage unsettled, and it goes with the panel.
    button().after(50, [] {});
    f.root().removeChild(f.root().child("panel"));
    EXPECT_TRUE(f.stage->settled()) << "a discarded clip's timer will do nothing";
}

TEST_F(ClockTest, EachStepRunsTimersTicksTweensTimelinesInOrder) {
    std::vector<std::string> order;
    Clip* player = f.root().addChild(f.stage->create("Player"));
    // With the player stopped, its frame can only change in this step if the timer's play() comes
    // before the timelines move.
    player->stop();
    Clip& c = side();
    c.after(Stage::kFrameMs, [&] {
        order.push_back("timer");
        player->play();
        // A duration of zero lets the tween finish in the step that created it, so its completion
        // call shows where tweens stand in the order.
        f.stage->tween(c, {.durationMs = 0, .x = 7, .onComplete = [&] { order.push_back("tween"); }});
    });
    f.stage->on(EventType::Tick, Handler::named("tick", [&](Event&) { order.push_back("tick"); }));
    f.stage->stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "tick", "tween"}));
    EXPECT_EQ(player->currentFrame(), 2) << "the timeline moved last, in the same step";
    // The handler is matched by its name, so a new one with an empty function detaches the first.
    f.stage->off(EventType::Tick, Handler::named("tick", [](Event&) {}));
    f.stage->stepFrame();
    EXPECT_EQ(order.size(), 3u) << "a detached tick is not heard";
}

TEST_F(ClockTest, TheVirtualClockCountsFramesAndIdleStagesWaitForTimers) {
    EXPECT_FALSE(f.stage->nextWorkAt().has_value()) << "nothing to do: the frontend may sleep";
    side().after(250, [] {});
    // The answer is a moment on the stage's clock, not a delay from now.
    EXPECT_NEAR(*f.stage->nextWorkAt(), f.stage->now() + 250, 1e-9);
    f.stage->advance(1000);
    EXPECT_EQ(f.stage->frameCount(), 60u);
    EXPECT_DOUBLE_EQ(f.stage->now(), 1000);
}

TEST(Random, SeededSourcesRepeat) {
    Random a(42), b(42), c(7);
    for (int i = 0; i < 20; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // Source c has not been drawn from yet, so this compares the first values of two different
    // seeds.
    EXPECT_NE(Random(42).next(), c.next());
}

// A glow belongs to the clip as a whole: the halos of its own picture and of its children's all
// lie under the first of its pictures, so parts drawn over one another show no halo between them.
TEST_F(ClockTest, GlowDrawsAColouredHaloUnderAllOfTheClipsArt) {
    auto items = f.stage->drawList();
    for (const auto& i : items) EXPECT_EQ(i.glow, nullptr);
    const std::size_t plain = items.size();
    Clip& panel = *f.root().child("panel");
    panel.glow = Glow{};
    items = f.stage->drawList();
    // A raster that is not in the list gives the list's size, which is past any picture, so a
    // missing halo fails the order check below. The items are captured by reference, so the search
    // sees the list drawn with the glow.
    auto at = [&](const Raster* r) {
        return std::find_if(items.begin(), items.end(), [&](const DrawItem& i) { return i.raster == r; }) -
               items.begin();
    };
    std::vector<const Raster*> pictures, halos;
    for (const Clip* c : {&panel, &button(), f.root().find("panel/deco")})
        if (const Raster* r = c->raster(1, 1); r && !r->empty()) {
            pictures.push_back(r);
            // Asking with the same picture and the same glow must return the very raster that was
            // drawn, because the halos are found in the list by address.
            halos.push_back(f.stage->art().glowOf(*r, Glow{}));
        }
    // With fewer than two pictures, lying under all of them would prove nothing about the
    // children.
    ASSERT_GE(pictures.size(), 2u);
    EXPECT_EQ(items.size(), plain + halos.size()) << "one halo a picture";
    long firstPicture = static_cast<long>(items.size());
    for (const Raster* r : pictures) firstPicture = std::min<long>(firstPicture, at(r));
    for (const Raster* h : halos) {
        ASSERT_NE(h, nullptr);
        EXPECT_LT(at(h), firstPicture) << "a glow on a parent lies under all of its art, its children's too";
    }
    const Raster* disc = button().raster(1, 1);
    const Raster* halo = f.stage->art().glowOf(*disc, Glow{});
    EXPECT_GT(halo->width, disc->width);
    EXPECT_EQ(halo->rgba[0], 255) << "white";
    for (const auto& i : items) EXPECT_EQ(i.glow, nullptr) << "each halo is drawn as a picture of its own";
}

}  // namespace
}  // namespace ke::test

namespace ke::test {
namespace {

// The body is set from outside, so one action can be run by a tap or by a timer. It must be set
// before run is called, since calling an empty std::function throws.
struct Actor : Clip {
    std::function<void()> act;
    void run(Event&) { act(); }
};

// The action asks for two calls and then discards the panel that owns the second. The expected
// order shows the first call running after the action has returned but before pointerDown or
// advance does, and the second not at all.
TEST(SettledCalls, RunWhenTheStepEndsBeforeAnythingIsDrawnAndNotForDiscardedOwners) {
    struct Case {
        const char* when;
        void (*during)(EngineFixture&, Actor&);
    };
    for (const Case& c : {Case{"a tap",
                               [](EngineFixture&fx, Actor&actor) {
                                   fx.root().find("panel/button")->on(EventType::Down, Handler(&actor, &Actor::run));
                                   fx.stage->pointerDown(100, 100);
                               }},
                          Case{"a timer", [](EngineFixture&fx, Actor&actor) {
                                   Event e{EventType::Tick};
                                   // The event is copied into the timer, and the lambda is mutable
                                   // because run takes a reference it may change.
                                   fx.root().after(10, [&actor, e]() mutable { actor.run(e); });
                                   fx.stage->advance(20);
                               }}}) {
        // Each case needs a stage of its own, as the action removes the panel.
        EngineFixture fx{"Pointer"};
        std::vector<std::string> order;
        auto* actor = static_cast<Actor*>(fx.root().addChild(std::make_unique<Actor>()));
        // The actor is added last, above the panel, and must not take the tap meant for the
        // button.
        actor->mouseEnabled = false;
        actor->act = [&] {
            fx.stage->whenSettled(*fx.root().child("side"), [&] { order.push_back("settled"); });
            fx.stage->whenSettled(*fx.root().child("panel"), [&] { order.push_back("gone"); });
            fx.root().removeChild(fx.root().child("panel"));
            order.push_back("step");
        };
        c.during(fx, *actor);
        order.push_back("after");
        EXPECT_EQ(order, (std::vector<std::string>{"step", "settled", "after"})) << c.when;
    }
}

}  // namespace
}  // namespace ke::test
