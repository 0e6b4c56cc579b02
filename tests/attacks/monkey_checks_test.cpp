// Each check the monkey makes after an input fires on a game whose live state is broken the
// way the check looks for: the bars of the corridor and of a room, the saved progress, and
// an input that never ends.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "app/game.h"
#include "app/main_root.h"
#include "corridor/bar.h"
#include "platform/script/headless_launch.h"
#include "promo/build_config.h"
#include "rooms/room.h"
#include "rooms/room_host.h"
#include "tests/support/temp_dir.h"
#include "tools/attacks/monkey/bar_checks.h"
#include "tools/attacks/monkey/progress_checks.h"
#include "tools/attacks/monkey/watchdog.h"

namespace ke {
namespace {

using test::TempDir;

// The shipped game, headless, past its loading screen, with everything unlocked.
class LiveGame {
public:
    // The data folder is filled before the launch, because the game is built on services over that
    // folder. The advance then carries it past the loading count before a test jumps anywhere.
    LiveGame() {
        unlockEverything(data_.path());
        launch_ = std::make_unique<HeadlessLaunch>(std::vector<std::string>{}, allowedAddresses(), data_.path(),
                                                   [this](const Services& services, ArtLibrary& art) -> Stage& {
                                                       // make_unique would build the new game before the
                                                       // assignment destroyed the old one; the reset keeps
                                                       // two games from living at once.
                                                       game_.reset();
                                                       game_ = std::make_unique<Game>(defaultAssetsDir(), services,
                                                                                      1, art);
                                                       return game_->stage();
                                                   });
        stage().advance(3000);
    }
    // Members are destroyed in reverse order of declaration, so left alone launch_ would go before
    // game_. The reset ends the game while the launch that handed it its services still exists,
    // and the folder goes last.
    ~LiveGame() {
        launch_->close();
        game_.reset();
    }
    Stage& stage() { return game_->stage(); }
    Clip& root() { return game_->root(); }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    // The number must be set before the jump, since game_page1 opens the scene of the door held in
    // nos. The bar returned belongs to the game.
    Bar& doorScene(int door) {
        stage().get<Main>().nos = door;
        root().gotoAndStop("game_page1");
        return stage().get<Bar>();
    }
    // Room `number` built afresh on the room screen.
    Room& room(int number) {
        RoomHost& host = stage().get<RoomHost>();
        host.lev = number;
        // When the root already stands on gamepage2 there is no screen to enter, so the old room
        // is taken off its parent and the host builds the next from lev. A reference from an
        // earlier call must not be used after that.
        if (root().currentLabel() != "gamepage2") {
            root().gotoAndStop("gamepage2");
        } else {
            if (Room* old = host.bgClip()) old->parent()->removeChild(old);
            host.init(root());
        }
        return *host.bgClip();
    }

private:
    TempDir data_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessLaunch> launch_;
};

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

struct Corruption {
    const char* what;
    std::function<void()> corrupt;
    const char* fault;  // a piece of what the check must say
};

// Each case goes mend, check, corrupt, check. The first check must say nothing, so that the fault
// can only come from the corruption; if it does speak, ASSERT leaves the function and the later
// cases are skipped. No mend follows the last case, so its damage stays.
void expectEachFires(const std::vector<Corruption>& cases, const std::function<std::vector<std::string>()>& check,
                     const std::function<void()>& mend) {
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.what);
        mend();
        ASSERT_EQ(joined(check()), "") << "the state was broken before it was corrupted";
        c.corrupt();
        const std::string said = joined(check());
        EXPECT_NE(said.find(c.fault), std::string::npos) << said;
    }
}

TEST(MonkeyChecks, TheCorridorBarsChecksFireOnABrokenBar) {
    LiveGame game;
    Bar& bar = game.doorScene(3);
    Clip& screen = game.root();
    Clip* box = screen.child("inv_box");
    ASSERT_NE(box, nullptr);
    const auto mend = [&] {
        // Here 0 is an empty slot and 1 a taken one, despite the name. The icons have to be hidden
        // along with the arrays, or one left visible would be reported as shown without its item.
        bar.slotFree.fill(0);
        bar.slotObject.fill(0);
        bar.refid.fill(0);
        bar.dummy = 0;
        for (int item = 1; item <= 38; ++item)
            if (Clip* icon = box->child("obj" + std::to_string(item))) icon->visible = false;
    };
    // Item 5 held in slot 1, as the bar puts it there.
    const auto holdFive = [&] {
        bar.slotFree[1] = 1;
        // slotObject leads from slot to item and refid from item back to slot. The two must agree:
        // slot 1 to item 5, item 5 to slot 1.
        bar.slotObject[1] = 5;
        bar.refid[5] = 1;
    };
    expectEachFires(
        {
            {"one item in two slots",
             [&] {
                 holdFive();
                 bar.slotFree[2] = 1;
                 bar.slotObject[2] = 5;
             },
             "corridor item 5 is in two slots"},
            {"a slot marked neither free nor taken", [&] { bar.slotFree[3] = 7; }, "corridor slot 3 is marked 7"},
            {"a slot taken by no item",
             [&] {
                 bar.slotFree[1] = 1;
                 bar.slotObject[1] = 99;
             },
             "corridor slot 1 is taken by item 99"},
            {"an icon for another slot",
             [&] {
                 holdFive();
                 bar.refid[5] = 2;
             },
             "whose icon is for slot 2"},
            {"a selection out of range", [&] { bar.dummy = -1; }, "corridor selection is item -1"},
            {"an icon shown for an item not held", [&] { box->child("obj7")->visible = true; },
             "corridor icon 7 is shown although its item is in no slot"},
        },
        [&] { return corridorBarFaults(bar, screen); }, mend);
}

TEST(MonkeyChecks, TheRoomBarsChecksFireOnABrokenBar) {
    LiveGame game;
    // A pointer, since each mend builds another room and points this at it; the lambdas capture
    // the variable itself and so reach the current room.
    Room* room = &game.room(3);
    int number = 3;
    // A room as it was built, corrupted afresh for each case.
    const auto mend = [&] { room = &game.room(number); };
    const auto take = [&](int item) { room->addinventory(room->icon(item), item); };
    expectEachFires(
        {
            {"one item in two slots",
             [&] {
                 take(1);
                 take(1);
             },
             "room 3 item 1 is in two slots"},
            {"a gap before a taken slot",
             [&] {
                 // Items 1 and 2 take slots 1 and 2. Removing item 1 empties slot 1 and leaves
                 // item 2 where it was, which makes the gap.
                 take(1);
                 take(2);
                 room->removeItem(1);
             },
             "room 3 slot 2 is taken after an empty slot"},
            {"an icon off its slot",
             [&] {
                 take(1);
                 room->icon(1)->x += 30;
             },
             "room 3 icon 1 is not on its slot 1"},
            {"an icon shown on a slot for an item not held",
             [&] {
                 // The add puts the icon on slot 1 and the removal empties the slot; showing the
                 // icon afterwards leaves a picture there with no item behind it.
                 take(1);
                 room->removeItem(1);
                 room->icon(1)->visible = true;
             },
             "room 3 icon 1 is shown on slot 1 although its item is in no slot"},
            {"a stack held below nothing", [&] { room->rcout = -1; }, "room 3 holds -1 of a stack"},
        },
        [&] { return roomBarFaults(*room); }, mend);
}

// The unnamed stream is closed at the end of the statement, so the text is in the file before the
// next check reads it.
void writeRecord(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(MonkeyChecks, TheSavedProgressChecksFireOnBrokenOrLoweredRecords) {
    LiveGame game;
    const std::filesystem::path& dir = game.dataDir();
    const std::string unlocked = R"({"selectCnt": 25, "selectCnt1": 10, "stageCnt": 2, "nextVar1": true})";
    // One watch serves the whole table and compares with what it saw earlier. The clean check
    // after each mend shows it 25 doors, so a record with 3 is then a step back.
    SavedProgressWatch watch(dir);
    const auto mend = [&] {
        writeRecord(dir / "levels.json", unlocked);
        std::filesystem::remove(dir / "Rador.json");
        std::filesystem::remove(dir / "levels.json.broken-1");
    };
    expectEachFires(
        {
            {"a record cut short", [&] { writeRecord(dir / "levels.json", R"({"selectCnt": 2)"); },
             "levels.json does not read as a record"},
            {"the language record broken", [&] { writeRecord(dir / "Rador.json", "[1, 2"); },
             "Rador.json does not read as a record"},
            {"a door count gone back",
             [&] { writeRecord(dir / "levels.json", R"({"selectCnt": 3, "selectCnt1": 10, "stageCnt": 2})"); },
             "levels selectCnt went back from 25 to 3"},
            {"stage one unfinished again",
             [&] {
                 writeRecord(dir / "levels.json",
                             R"({"selectCnt": 25, "selectCnt1": 10, "stageCnt": 2, "nextVar1": false})");
             },
             "levels nextVar1 went back from 1 to false"},
            {"a counter saved as text",
             [&] { writeRecord(dir / "levels.json", R"({"selectCnt": "25", "selectCnt1": 10, "stageCnt": 2})"); },
             "levels selectCnt is saved as text: 25"},
            {"a record kept aside", [&] { writeRecord(dir / "levels.json.broken-1", "{"); },
             "was found unreadable and kept aside"},
        },
        [&] { return watch.faults(); }, mend);
    // What the game itself saves is never taken for a fault.
    mend();
    // The last case left a kept-aside file in the folder; without the mend just before, the watch
    // would report that file here.
    game.stage().get<StoreProvider>().closeAll();
    EXPECT_EQ(joined(watch.faults()), "");
}

TEST(MonkeyChecks, TheWatchdogEndsAnInputThatNeverEndsNamingIt) {
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    // The watchdog ends the process it runs in, so it works in a child whose stderr is the pipe.
    // The child never leaves its branch, and the parent judges the message and the exit code.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(err[1], 2);
        Watchdog watchdog(1);
        watchdog.guard("seed 7, event 2 (wait 10)");  // an input that ends at once
        // The second guard takes the place of the first, so the message must name event 3 and not
        // event 2.
        watchdog.guard("seed 7, event 3 (press 1 2)");
        for (;;) ::pause();  // an input that never ends
    }
    ::close(err[1]);
    std::string said;
    char buffer[256];
    // read returns 0 only once no write end is open: the parent has closed its own, and the
    // child's go when it exits. With err[1] still open here the loop would wait for good.
    for (ssize_t got; (got = ::read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Watchdog::kHung);
    EXPECT_EQ(said, "monkey: hung for 1 s at seed 7, event 3 (press 1 2)\n");
}

}  // namespace
}  // namespace ke
