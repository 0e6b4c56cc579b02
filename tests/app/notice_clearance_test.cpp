// The saved-progress notice stands clear of the bar and of everything a player can press, on
// every screen where it can come up: the player reads it without losing a thing to press.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/main_root.h"
#include "app/progress.h"
#include "engine/text_raster.h"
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
constexpr double kReadableCapHeight = 18;

// What the notice must not cover: every shown part that takes presses, the bars, and the plate
// that tells the level.
void obstacles(const Clip& c, const Clip& notice, std::vector<const Clip*>& out) {
    if (!c.visible || &c == &notice) return;
    const bool readout = c.name() == "inv_box" || c.name() == "inventory" || c.name() == "level_plate";
    const bool opens = c.hasListener(EventType::Over);  // the language box
    if ((readout || opens || c.pressable()) && c.stageBounds().overlaps(kStage)) out.push_back(&c);
    for (const Clip* k : c.children()) obstacles(*k, notice, out);
}

struct NoticeClearance : ::testing::Test, test::HeadlessGame {
    std::ostringstream faults;

    // Saving fails from now on: the data directory has become a file.
    static void breakSaving(test::HeadlessGame& game) {
        std::filesystem::remove_all(game.dir);
        std::ofstream(game.dir) << "not a folder";
    }
    // The player picks language N on the start page, and the choice cannot be written.
    static void pickWithSavingBroken(test::HeadlessGame& game, int n) {
        game.show("start_page");
        breakSaving(game);
        game.root().child("langbox")->visible = true;  // the list open, as the player picks
        Clip* entry = game.root().find("langbox/lb" + std::to_string(n));
        ASSERT_TRUE(entry);
        Event pick{.type = EventType::Down, .target = entry, .currentTarget = entry};
        game.stage().get<Language>().click_fun(pick);
        game.stage().advance(50);
    }
    void check(test::HeadlessGame& game, const std::string& screen) {
        Clip* notice = game.root().child("notice_mc");
        ASSERT_TRUE(notice) << screen;
        if (!notice->visible) {
            faults << screen << ": the notice waits\n";
            return;
        }
        // Its words read at the game's smallest size for what a player must read, inside the plate.
        const auto* words = dynamic_cast<const TextField*>(notice->child("txt"));
        ASSERT_TRUE(words);
        const TextSetting set = setText(words->text, words->style);
        const Rect art = notice->child("plate")->stageBounds(), box = words->stageBounds();
        if (!set.fits || set.capHeight < kReadableCapHeight - 0.01)
            faults << screen << ": words of cap height " << set.capHeight << " leave their box\n";
        if (box.x < art.x || box.y < art.y || box.x + box.w > art.x + art.w || box.y + box.h > art.y + art.h)
            faults << screen << ": words outside the plate\n";
        const Rect plate = notice->stageBounds();
        std::vector<const Clip*> found;
        obstacles(game.root(), *notice, found);
        obstacles(game.stage().overlay(), *notice, found);
        for (const Clip* c : found)
            if (c->stageBounds().overlaps(plate)) {
                const Rect b = c->stageBounds();
                faults << screen << ": " << pathOf(*c) << " (" << b.x << "," << b.y << " " << b.w << "x" << b.h
                       << ")\n";
            }
    }
    // Every screen, door and room, one after another, as the notice stays up through them.
    void tour(test::HeadlessGame& game, const std::string& language) {
        std::vector<std::string> screens = {"start_page", "skip_page", "level_page", "level_page2", "play_again_bg"};
        for (int door = 1; door <= 25; ++door) screens.push_back("level" + std::to_string(door));
        for (const std::string& screen : screens) {
            game.show(screen);
            check(game, language + " " + screen);
        }
        for (int room = 1; room <= 10; ++room) {
            game.show("level_page2");
            game.stage().get<Main>().rooms().lev = room;
            game.show("gamepage2");
            check(game, language + " room " + std::to_string(room));
        }
    }
};

TEST_F(NoticeClearance, StandsClearOfTheBarsAndEveryPressablePartOnEveryScreen) {
    pickWithSavingBroken(*this, 7);
    Clip* notice = root().child("notice_mc");
    ASSERT_TRUE(notice->visible) << "told at once on the start page";
    // It stays up, screen after screen, until the player taps it: a player whose saving fails
    // in a room is told there, where the room's finish is saved.
    tour(*this, "main_JP");
    // With every door and room open, every entry of the lists takes presses.
    Progress& progress = stage().get<Progress>();
    progress.selectCnt = 25;
    progress.selectCnt1 = 10;
    progress.stageCnt = 2;
    progress.nextVar1 = true;
    show("level_page");
    ASSERT_TRUE(root().child("lev25") && root().child("lev25")->pressable());
    tour(*this, "main_JP, all open,");
    EXPECT_EQ(faults.str(), "");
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

// In every language the notice's words take more or fewer lines: it still finds its place.
TEST_F(NoticeClearance, FindsItsPlaceInEveryLanguage) {
    for (int n = 1; n <= kLanguageCount; ++n) {
        test::HeadlessGame game;
        pickWithSavingBroken(game, n);
        tour(game, kLanguages[static_cast<std::size_t>(n)].file);
    }
    EXPECT_EQ(faults.str(), "");
}

// Told while the language list was open, the notice stood narrow beside it; once the list has
// closed, the next press gives it the wide plate the start page has room for.
TEST_F(NoticeClearance, TakesItsWidePlateOnceTheLanguageListHasClosed) {
    pickWithSavingBroken(*this, 20);
    Clip* notice = root().child("notice_mc");
    ASSERT_TRUE(notice->visible);
    const double besideTheList = notice->stageBounds().w;
    EXPECT_LT(besideTheList, 600);
    stage().pointerDown(2, 700);
    stage().pointerUp(2, 700);
    ASSERT_TRUE(notice->visible);
    EXPECT_GT(notice->stageBounds().w, 800);
    check(*this, "start_page");
    EXPECT_EQ(faults.str(), "");
}

// A door that opens or a panel that slides in under the notice, a moment after a press: the
// notice moves out of its way.
TEST_F(NoticeClearance, MovesAsidePartsThatBecomePressableUnderIt) {
    pickWithSavingBroken(*this, 10);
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
    ASSERT_TRUE(notice->visible) << "still told";
    EXPECT_FALSE(notice->stageBounds().overlaps(before)) << pathOf(*under);
}

}  // namespace
}  // namespace ke
