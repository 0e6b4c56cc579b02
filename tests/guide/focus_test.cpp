#include "guide/focus.h"

#include <gtest/gtest.h>

#include "engine/stage.h"

namespace ke {
namespace {

// A screen of three buttons, an options button, a bar of two items (listed out of their
// order) and a panel with a veil that b3 opens and its close button shuts; what can be
// pressed is what shows and lies clear of the veil, as the game's own list gives it.
struct FocusFixture : ::testing::Test {
    Library library;
    ClassRegistry classes;
    ArtLibrary art;
    std::unique_ptr<Stage> stage;
    std::vector<std::string> pressed;
    bool rightToLeft = false;
    bool veiled = false;
    std::unique_ptr<Focus> focus;

    void SetUp() override {
        library.loadFile(std::string(KE_SOURCE_DIR) + "/tests/fixtures/guide/screen.json");
        library.loadFile(std::string(KE_SOURCE_DIR) + "/assets/layouts/focus.json");
        stage = std::make_unique<Stage>(library, classes, art);
        Clip& root = stage->createRoot("Screen");
        for (const char* name : {"b1", "b2", "b3", "option_btn", "parked", "item1", "item2", "panel/one", "panel/two",
                                 "panel/close"})
            root.find(name)->on(EventType::Click, Handler::named(name, [this, name](Event&) {
                pressed.push_back(name);
                if (std::string(name) == "b3") this->root().child("panel")->visible = true;
                // b1's panel slides in behind a veil that covers the screen at once.
                if (std::string(name) == "b1") {
                    veiled = true;
                    stage->schedule(this->root(), 300, [this] { this->root().child("panel")->visible = true; });
                }
                if (std::string(name) == "panel/close") {
                    this->root().child("panel")->visible = false;
                    veiled = false;
                }
            }));
        focus = std::make_unique<Focus>(*stage, Focus::Setup{.spots = [this] { return spots(); },
                                                             .rightToLeft = [this] { return rightToLeft; },
                                                             .shortcuts = {{Key::Options, "option_btn"}}});
    }
    Clip& root() { return *stage->root(); }

    FocusSpot spotOf(const std::string& path, FocusSpot::Kind kind = FocusSpot::Kind::Press) {
        const Rect box = root().find(path)->stageBounds();
        return {kind, path, box, middleOf(box)};
    }
    std::vector<FocusSpot> spots() {
        std::vector<FocusSpot> out;
        if (root().child("panel")->visible) {
            for (const char* p : {"panel/one", "panel/two", "panel/close"}) out.push_back(spotOf(p));
        } else if (veiled) {
            out.push_back(spotOf("option_btn"));
        } else {
            for (const char* p : {"b1", "b2", "b3", "option_btn", "parked"}) out.push_back(spotOf(p));
        }
        // The bar lies over the veil.
        for (const char* p : {"item2", "item1"}) out.push_back(spotOf(p, FocusSpot::Kind::Select));
        return out;
    }
    std::string at() const {
        const auto f = focus->focused();
        return f ? f->path : "(none)";
    }
    void keys(std::initializer_list<Key> ks) {
        for (Key k : ks) stage->keyDown(k);
    }
    std::optional<Rect> ring() const {
        const Clip* ring = stage->overlay().child(FocusRing::kInstance);
        if (!ring) return std::nullopt;
        return ring->stageBounds();
    }
};

TEST_F(FocusFixture, TheRingShowsOnlyOnceAKeyIsUsedAndGoesWhenTheMouseMoves) {
    EXPECT_EQ(at(), "(none)");
    EXPECT_FALSE(ring());
    // The first key shows the focus on the first thing a reader meets; it does not move it.
    keys({Key::Right});
    EXPECT_EQ(at(), "option_btn");
    ASSERT_TRUE(ring());
    const Rect r = *ring(), b = root().child("option_btn")->stageBounds();
    EXPECT_TRUE(r.x < b.x && r.y < b.y && r.x + r.w > b.x + b.w && r.y + r.h > b.y + b.h);
    keys({Key::Down});  // only far off to the side lies anything below the corner button
    EXPECT_EQ(at(), "b2");
    keys({Key::Left, Key::Down});
    EXPECT_EQ(at(), "b3");
    keys({Key::Press});
    EXPECT_EQ(pressed, std::vector<std::string>{"b3"});
    // The mouse hides the ring and presses as before.
    stage->pointerMove(5, 5);
    EXPECT_EQ(at(), "(none)");
    EXPECT_FALSE(ring());
    stage->pointerDown(850, 150);
    stage->pointerUp(850, 150);
    EXPECT_EQ(pressed.back(), "panel/close");
}

TEST_F(FocusFixture, APanelTakesTheFocusInAndGivesItBackToItsOpener) {
    keys({Key::Right, Key::Left, Key::Left, Key::Down});
    ASSERT_EQ(at(), "b3");
    keys({Key::Press});
    // Into the panel, not onto the bar that stays over its veil.
    EXPECT_EQ(at(), "panel/close");
    keys({Key::Down});
    EXPECT_EQ(at(), "panel/two");
    keys({Key::Left});
    EXPECT_EQ(at(), "panel/one");
    keys({Key::Up, Key::Right, Key::Right});
    EXPECT_EQ(at(), "panel/close");
    keys({Key::Press});
    EXPECT_EQ(pressed, (std::vector<std::string>{"b3", "panel/close"}));
    // The panel's buttons are gone; the next key finds the focus back on b3.
    keys({Key::Up});
    EXPECT_EQ(at(), "b1");
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(FocusFixture, APanelThatSlidesInTakesTheFocusOnceItIsThere) {
    keys({Key::Next, Key::Next});
    ASSERT_EQ(at(), "b1");
    keys({Key::Press});
    // While it comes, the focus waits on the nearest of what is left (the bar) ...
    EXPECT_EQ(at(), "item1");
    stage->advance(600);
    // ... and goes in once the panel stands still.
    EXPECT_EQ(at(), "panel/close");
    keys({Key::Press});
    EXPECT_EQ(at(), "b1");
}

TEST_F(FocusFixture, AKeyAfterTheFocusedThingWentOnlyShowsWhereTheFocusWent) {
    keys({Key::Next, Key::Next, Key::Next});
    ASSERT_EQ(at(), "b2");
    // A screen of other things comes without a key (the panel, here with no press).
    root().child("panel")->visible = true;
    keys({Key::Down});
    EXPECT_EQ(at(), "panel/close");  // not a step on below it
    keys({Key::Down});
    EXPECT_EQ(at(), "panel/two");
    keys({Key::Press});
    EXPECT_EQ(pressed, std::vector<std::string>{"panel/two"});
}

TEST_F(FocusFixture, TabWalksInTheLanguagesReadingOrderAndNeverOffTheStage) {
    std::vector<std::string> walked;
    keys({Key::Next});
    // The part parked below the window is never reached.
    for (int i = 0; i < 7; ++i) {
        walked.push_back(at());
        keys({Key::Next});
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"option_btn", "b1", "b2", "b3", "item1", "item2", "option_btn"}));
    stage->pointerMove(1, 1);
    rightToLeft = true;
    walked.clear();
    keys({Key::Previous});
    for (int i = 0; i < 3; ++i) {
        walked.push_back(at());
        keys({Key::Previous});
    }
    // Shown again where it stood, then backwards in a right-to-left reading: b2 comes
    // before b1, and the bar's first item last.
    EXPECT_EQ(walked, (std::vector<std::string>{"b1", "b2", "option_btn"}));
    EXPECT_EQ(at(), "item1");
    keys({Key::Previous});
    EXPECT_EQ(at(), "item2");
    keys({Key::Previous});
    EXPECT_EQ(at(), "b3");
    keys({Key::Next, Key::Next});
    EXPECT_EQ(at(), "item1");
}

TEST_F(FocusFixture, NumbersAndShouldersGoByTheBarsSlotsAndShortcutsPressFromAnywhere) {
    keys({slotKey(2)});
    EXPECT_EQ(at(), "item2");
    EXPECT_EQ(pressed, std::vector<std::string>{"item2"});
    keys({slotKey(5)});  // an empty slot selects nothing
    EXPECT_EQ(pressed.size(), 1u);
    keys({Key::BarNext});
    EXPECT_EQ(at(), "item1");
    keys({Key::BarPrevious, Key::BarPrevious});
    EXPECT_EQ(at(), "item1");
    keys({Key::Options});
    EXPECT_EQ(pressed.back(), "option_btn");
    // Keys the focus leaves to others are not taken.
    EXPECT_FALSE(stage->keyDown(Key::Back));
    EXPECT_FALSE(stage->keyDown(Key::Other));
    EXPECT_TRUE(stage->keyDown(Key::Up));
}

}  // namespace
}  // namespace ke
