// Pointer events, bubbling, handler identity, changes during dispatch, hit testing.
#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace ke::test {
namespace {

// Listens on clips and records what it heard as "type target@current".
struct Ear : Clip {
    std::vector<std::string> heard;
    static std::string typeName(EventType t) {
        switch (t) {
        case EventType::Down:
            return "down";
        case EventType::Up:
            return "up";
        case EventType::Click:
            return "click";
        case EventType::Over:
            return "over";
        case EventType::Out:
            return "out";
        case EventType::Move:
            return "move";
        default:
            return "other";
        }
    }
    // Writes one line per call, such as "over button@panel" when the pointer is over the button
    // and the handler sits on the panel. A null target prints "-" and a null currentTarget prints
    // "stage", so a stage listener can be recorded with no clip under the pointer.
    void hear(Event& e) {
        heard.push_back(typeName(e.type) + " " + (e.target ? e.target->name() : "-") + "@" +
                        (e.currentTarget ? e.currentTarget->name() : "stage"));
    }
    // Has the same effect as hear but is a different method, so a Handler made from it does not
    // count as a duplicate of one made from hear.
    void hearAgain(Event& e) { hear(e); }
    void listenAll(Clip& c) {
        // Move is not attached here, so a pointerMove shows up in heard only through the Over or
        // Out it causes.
        for (EventType t : {EventType::Down, EventType::Up, EventType::Click, EventType::Over, EventType::Out})
            c.on(t, Handler(this, &Ear::hear));
    }
};

// GoogleTest builds a new fixture for each test, so heard starts empty and changes to clips do not
// carry over. The member order matters: ear is destroyed before f, while the stage holding its
// handlers still exists.
struct PointerTest : ::testing::Test {
    EngineFixture f{"Pointer"};
    Ear ear;
    // Dereferences the lookup unchecked, so it may be called only while the panel is in the tree.
    // The test that discards the panel asks the root for the child directly, because it expects
    // null.
    Clip& panel() { return *f.root().child("panel"); }
    Clip& button() { return *f.root().find("panel/button"); }
};

TEST_F(PointerTest, DownUpClickOverOutBubbleWithTargetAndCurrent) {
    ear.listenAll(button());
    ear.listenAll(panel());
    // The first move puts the pointer on the button before the press and so yields the over lines;
    // the last one leaves for an empty spot and yields the out lines. For each type the button
    // hears first and then its parent, and the click follows the up within the same pointerUp.
    f.stage->pointerMove(90, 90);
    f.stage->pointerDown(90, 90);
    f.stage->pointerUp(90, 90);
    f.stage->pointerMove(700, 600);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"over button@button", "over button@panel", "down button@button",
                                                   "down button@panel", "up button@button", "up button@panel",
                                                   "click button@button", "click button@panel", "out button@button",
                                                   "out button@panel"}));
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameObject) {
    button().on(EventType::Click, Handler(&ear, &Ear::hear));
    // Both mismatched pairs are tried: pressed on the button and released elsewhere, then pressed
    // elsewhere and released on the button. Neither half alone may count as a click on the button.
    f.stage->pointerDown(90, 90);
    f.stage->pointerUp(450, 50);  // released on the other box
    f.stage->pointerDown(450, 50);
    f.stage->pointerUp(90, 90);
    EXPECT_TRUE(ear.heard.empty());
}

TEST_F(PointerTest, StageHearsMovesAndUpsAnywhere) {
    f.stage->on(EventType::Move, Handler(&ear, &Ear::hear));
    f.stage->on(EventType::Up, Handler(&ear, &Ear::hear));
    f.stage->pointerMove(1000, 700);
    f.stage->pointerUp(1000, 700);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"move -@stage", "up -@stage"}));
}

TEST_F(PointerTest, AttachingTwiceIsOnceAndDetachWorks) {
    button().on(EventType::Down, Handler(&ear, &Ear::hear));
    button().on(EventType::Down, Handler(&ear, &Ear::hear));
    button().on(EventType::Down, Handler(&ear, &Ear::hearAgain));  // another method: another handler
    f.stage->pointerDown(90, 90);
    // Three attachments leave two handlers: hear once and hearAgain once.
    EXPECT_EQ(ear.heard.size(), 2u);
    button().off(EventType::Down, Handler(&ear, &Ear::hear));
    button().off(EventType::Down, Handler(&ear, &Ear::hearAgain));
    // A single off per handler must leave nothing behind. Had the repeated attachment been stored
    // twice, one copy would remain and the button would still be pressable.
    EXPECT_FALSE(button().pressable());
    f.stage->pointerDown(90, 90);
    EXPECT_EQ(ear.heard.size(), 2u);

    int named = 0;
    // The two lambdas are separate objects that raise the same counter, so only the name "count"
    // can make them equal. If both were kept, one press would give 2.
    auto h = Handler::named("count", [&](Event&) { ++named; });
    button().on(EventType::Down, h);
    button().on(EventType::Down, Handler::named("count", [&](Event&) { ++named; }));
    f.stage->pointerDown(90, 90);
    EXPECT_EQ(named, 1) << "handlers by the same name are the same handler";
}

// A clip that changes the listeners and the tree while an event is dispatched to it.
struct Meddler : Clip {
    Clip* victim = nullptr;
    std::vector<std::string> calls;
    void first(Event& e) {
        calls.push_back("first");
        // Edits the listeners of the very clip whose listeners are being run. On a later press the
        // off finds nothing to remove and the on repeats a handler that is already attached, so
        // third still runs just once.
        e.currentTarget->off(EventType::Down, Handler(this, &Meddler::second));
        e.currentTarget->on(EventType::Down, Handler(this, &Meddler::third));
    }
    void second(Event&) { calls.push_back("second"); }
    void third(Event&) { calls.push_back("third"); }
    void discardParent(Event& e) {
        calls.push_back("discard");
        // For a handler on the button, p is the panel and its parent is the root. Removing p takes
        // away both the clip being dispatched to and the next stop of the bubbling. The panel must
        // still have a parent when this runs.
        Clip* p = e.currentTarget->parent();
        p->parent()->removeChild(p);
    }
    void onParent(Event&) { calls.push_back("parent"); }
};

TEST_F(PointerTest, ListenersAddedOrRemovedDuringDispatch) {
    Meddler m;
    button().on(EventType::Down, Handler(&m, &Meddler::first));
    button().on(EventType::Down, Handler(&m, &Meddler::second));
    f.stage->pointerDown(90, 90);
    EXPECT_EQ(m.calls, std::vector<std::string>{"first"}) << "removed: not called; added: waits for the next event";
    f.stage->pointerDown(90, 90);
    EXPECT_EQ(m.calls, (std::vector<std::string>{"first", "first", "third"}));
}

TEST_F(PointerTest, ClipDiscardedDuringDispatchHearsNoMore) {
    Meddler m;
    button().on(EventType::Down, Handler(&m, &Meddler::discardParent));
    button().on(EventType::Down, Handler(&m, &Meddler::second));
    panel().on(EventType::Down, Handler(&m, &Meddler::onParent));
    f.stage->pointerDown(90, 90);
    // The release arrives after the pressed clip has left the tree, so the stage has to cope with
    // a press whose target is gone. Neither the button's second listener nor the panel's may have
    // run by then.
    f.stage->pointerUp(90, 90);
    EXPECT_EQ(m.calls, std::vector<std::string>{"discard"});
    EXPECT_EQ(f.root().child("panel"), nullptr);
    EXPECT_EQ(f.stage->hitTest({90, 90}), nullptr);
}

TEST_F(PointerTest, HitTestingUsesTheArtsShape) {
    EXPECT_EQ(f.stage->hitTest({100, 100}), &button());
    EXPECT_EQ(f.stage->hitTest({140, 100}), &button());
    EXPECT_EQ(f.stage->hitTest({60, 60}), nullptr) << "inside the box around the disc, outside the disc";
    EXPECT_EQ(f.stage->hitTest({1000, 600}), nullptr) << "empty stage";
    // The fields are set directly and hitTest is asked straight afterwards, with no stage step
    // between, so it has to read scaleX and visible at the time of the call.
    button().scaleX = 2;  // transforms count: the disc now reaches x 200
    EXPECT_EQ(f.stage->hitTest({190, 100}), &button());
    button().visible = false;
    EXPECT_EQ(f.stage->hitTest({100, 100}), nullptr) << "hidden clips catch nothing";
}

TEST_F(PointerTest, DecorationLetsThePointerThroughAndOverlaysSwallow) {
    EXPECT_EQ(f.stage->hitTest({130, 130}), &button()) << "the mouse-disabled box on top lets it through";
    Clip& overlay = *f.root().child("overlay");
    // The same spot reached the button while the overlay was hidden. Once visible, the overlay
    // takes the press, and since it is a child of the root and not an ancestor of the button,
    // nothing bubbles to the button.
    overlay.visible = true;
    button().on(EventType::Down, Handler(&ear, &Ear::hear));
    f.stage->pointerDown(100, 100);
    EXPECT_TRUE(ear.heard.empty()) << "an invisible tap zone covering the stage swallows the tap";
    EXPECT_EQ(f.stage->hitTest({100, 100}), &overlay);
    overlay.alpha = 0;
    EXPECT_EQ(f.stage->hitTest({100, 100}), &overlay) << "transparency does not stop taps, only visibility does";
}

TEST_F(PointerTest, HandCursorOverPressableObjects) {
    f.stage->pointerMove(100, 100);
    EXPECT_FALSE(f.stage->handCursor());
    button().on(EventType::Down, Handler(&ear, &Ear::hear));
    // A Down listener is enough to make the button pressable, which turns the cursor into a hand.
    f.stage->pointerMove(101, 100);
    EXPECT_TRUE(f.stage->handCursor());
    f.stage->pointerMove(450, 50);
    EXPECT_FALSE(f.stage->handCursor());
    // No move follows this change, so handCursor has to judge the clip under the last pointer
    // position at the time it is asked, not only when the pointer moves.
    f.root().child("side")->buttonMode = true;
    EXPECT_TRUE(f.stage->handCursor());
}

TEST_F(PointerTest, BoundsOverlapInStageCoordinates) {
    Clip& side = *f.root().child("side");
    EXPECT_FALSE(button().hitTestObject(side));
    // The button's x is relative to the panel and the side box's x to the root, so their boxes can
    // be compared only after both are brought into stage coordinates.
    side.x = 140;  // the side box now starts inside the disc's box
    EXPECT_TRUE(button().hitTestObject(side));
    const Rect b = panel().stageBounds();
    EXPECT_NEAR(b.x, 50, 1);
    EXPECT_NEAR(b.w, 150, 1) << "a parent's box holds its children's";
}

}  // namespace
}  // namespace ke::test

namespace ke::test {
namespace {

TEST_F(PointerTest, AClipWindowHidesAndShieldsWhatLiesOutsideIt) {
    // The panel shows only x 0..120 of itself: the disc's right half is outside the window.
    panel().clipRect = Rect{0, 0, 120, 720};
    EXPECT_EQ(f.stage->hitTest({110, 100}), &button());
    EXPECT_EQ(f.stage->hitTest({140, 100}), nullptr);
    const auto items = f.stage->drawList();
    for (const auto& i : items) {
        // Items are recognised as the button's by their raster; the rest are skipped, since clips
        // outside the panel need not carry its window.
        if (i.raster != button().raster(1, 1)) continue;
        ASSERT_TRUE(i.clip.has_value());
        EXPECT_DOUBLE_EQ(i.clip->x + i.clip->w, 120);
    }
    // Unclipped, the panel's box runs from x 50 to 200; cut at 120 it is 120 - 50 = 70 wide.
    EXPECT_NEAR(panel().stageBounds().w, 70, 1) << "the box ends at the window";
}

}  // namespace
}  // namespace ke::test

namespace ke::test {
namespace {

TEST_F(PointerTest, AStretchedDisplayDrawsArtAtOneScaleAndStillHitsTheShape) {
    f.stage->setDisplayScale(1.25, 1.389);
    // The two display scales differ, and the larger one, 1.389, is used on both axes. Hit points
    // stay in stage units, so the same coordinates as on an unscaled display give the same
    // answers.
    const Raster* r = button().raster(1.25, 1.389);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->scaleX, 1.389) << "the frontend stretches the picture, not the rasteriser";
    EXPECT_DOUBLE_EQ(r->scaleY, 1.389);
    EXPECT_EQ(f.stage->hitTest({100, 100}), &button());
    EXPECT_EQ(f.stage->hitTest({60, 60}), nullptr);
}

}  // namespace
}  // namespace ke::test
