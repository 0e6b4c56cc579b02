// The saved-progress notice stands clear of the bar and of everything a player can press, on
// every screen where it can come up: the player reads it without losing a thing to press.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/main_root.h"
#include "i18n/language.h"
#include "rooms/room_host.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

std::string pathOf(const Clip& c) {
    std::string path = c.name();
    for (const Clip* p = c.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

constexpr Rect kStage{0, 0, 1280, 720};

// What the notice must not cover: every shown part that takes presses, and the bars.
void obstacles(const Clip& c, const Clip& notice, std::vector<const Clip*>& out) {
    if (!c.visible || &c == &notice) return;
    const bool bar = c.name() == "inv_box" || c.name() == "inventory";
    if ((bar || c.pressable()) && c.stageBounds().overlaps(kStage)) out.push_back(&c);
    for (const Clip* k : c.children()) obstacles(*k, notice, out);
}

struct NoticeClearance : ::testing::Test, test::HeadlessGame {
    std::ostringstream faults;
    std::vector<std::string> shownOn;

    // Saving fails from now on: the data directory has become a file.
    void breakSaving() {
        std::filesystem::remove_all(dir);
        std::ofstream(dir) << "not a folder";
    }
    void check(const std::string& screen) {
        Clip* notice = root().child("notice_mc");
        ASSERT_TRUE(notice) << screen;
        if (!notice->visible) return;
        shownOn.push_back(screen);
        const Rect plate = notice->child("plate")->stageBounds();
        std::vector<const Clip*> found;
        obstacles(root(), *notice, found);
        obstacles(stage().overlay(), *notice, found);
        for (const Clip* c : found)
            if (c->stageBounds().overlaps(plate)) {
                const Rect b = c->stageBounds();
                faults << screen << ": " << pathOf(*c) << " (" << b.x << "," << b.y << " " << b.w << "x" << b.h
                       << ")\n";
            }
    }
};

TEST_F(NoticeClearance, StandsClearOfTheBarsAndEveryPressablePartOnEveryScreen) {
    show("start_page");
    breakSaving();
    Clip* entry = root().find("langbox/lb7");
    ASSERT_TRUE(entry);
    Event pick{.type = EventType::Down, .target = entry, .currentTarget = entry};
    stage().get<Language>().click_fun(pick);  // the choice cannot be written
    stage().advance(50);
    Clip* notice = root().child("notice_mc");
    ASSERT_TRUE(notice->visible) << "told at once on the start page";
    // It stays up, screen after screen, until the player taps it; where a screen has no room
    // for it, it waits for the next one.
    std::vector<std::string> screens = {"start_page", "skip_page", "level_page", "level_page2", "play_again_bg"};
    for (int door = 1; door <= 25; ++door) screens.push_back("level" + std::to_string(door));
    for (const std::string& screen : screens) {
        show(screen);
        check(screen);
    }
    for (int room = 1; room <= 10; ++room) {
        show("level_page2");
        check("level_page2");
        stage().get<Main>().rooms().lev = room;
        show("gamepage2");
        check("room " + std::to_string(room));
    }
    EXPECT_EQ(faults.str(), "");
    EXPECT_GT(shownOn.size(), screens.size()) << "shown on most screens";
    // Tapped, it goes for good.
    show("start_page");
    ASSERT_TRUE(notice->visible);
    const Rect plate = notice->child("plate")->stageBounds();
    stage().pointerDown(plate.x + plate.w / 2, plate.y + plate.h / 2);
    stage().pointerUp(plate.x + plate.w / 2, plate.y + plate.h / 2);
    EXPECT_FALSE(notice->visible);
    show("level_page");
    EXPECT_FALSE(notice->visible);
}

// A door that opens or a panel that slides in under the notice, a moment after a press: the
// notice moves out of its way.
TEST_F(NoticeClearance, MovesAsidePartsThatBecomePressableUnderIt) {
    show("start_page");
    breakSaving();
    Clip* entry = root().find("langbox/lb10");
    Event pick{.type = EventType::Down, .target = entry, .currentTarget = entry};
    stage().get<Language>().click_fun(pick);
    show("level1");
    Clip* notice = root().child("notice_mc");
    ASSERT_TRUE(notice->visible);
    const Rect plate = notice->child("plate")->stageBounds();
    // Something of the scene under the plate starts taking presses, as the open door does.
    Clip* under = nullptr;
    for (Clip* c : root().children())
        if (c != notice && c->visible && !c->pressable() && c->stageBounds().overlaps(plate) &&
            c->stageBounds().w < 600)
            under = c;
    ASSERT_TRUE(under);
    const Rect before = under->stageBounds();
    stage().pointerDown(2, 2);
    under->on(EventType::Down, Handler::named("opened", [](Event&) {}));
    stage().pointerUp(2, 2);
    stage().advance(1100);
    if (notice->visible) {
        EXPECT_FALSE(notice->child("plate")->stageBounds().overlaps(before)) << pathOf(*under);
    }
}

}  // namespace
}  // namespace ke
