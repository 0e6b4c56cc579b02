// The root over the real layouts with recording services: the completion hook and its
// record, the list choices that must not count, effects while muted.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/game.h"
#include "app/main_root.h"
#include "app/progress.h"
#include "app/sound.h"
#include "platform/fakes.h"
#include "rooms/room_host.h"

namespace ke {
namespace {

struct RootTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ke-root-" + std::to_string(std::random_device{}()));
    std::unique_ptr<FileStoreProvider> stores = std::make_unique<FileStoreProvider>(dir);
    RecordingAudio audio{{"bgSound", "drawopen"}, "bgSound"};
    RecordingUrlOpener urls{{}};
    RecordingAdService ads;
    RecordingDevice device;
    ArtLibrary art;
    std::unique_ptr<Game> game;

    RootTest() { start(); }
    ~RootTest() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void start() {
        game.reset();
        game = std::make_unique<Game>(defaultAssetsDir(), Services{*stores, audio, urls, ads, device}, 1, art);
        art.skipPreparation();
    }
    Main& root() { return game->stage().get<Main>(); }
    Progress& progress() { return game->stage().get<Progress>(); }
    std::optional<StoreValue> onDisk(const char* key) { return peekStoredValue(dir, "levels", key); }
};

TEST_F(RootTest, CompletionRaisesEachCounterToTheNumberHandedOverPlusOneAndCommits) {
    EXPECT_EQ(progress().selectCnt, 1);
    EXPECT_FALSE(progress().nextVar1);
    root().nos = 1;
    progress().incFun();
    EXPECT_EQ(progress().selectCnt, 2);
    // On disk at once, without the record being closed: a killed game keeps the unlock.
    EXPECT_EQ(onDisk("selectCnt"), StoreValue(std::int64_t{2}));
    EXPECT_EQ(onDisk("nextVar1"), StoreValue(false));

    struct Step {
        int nos, nos2, nos3;
        int selectCnt, selectCnt1, stageCnt;
    };
    const Step steps[] = {
        {24, 0, 0, 25, 1, 1},   // door 24 opens door 25
        {12, 0, 0, 25, 1, 1},   // at the bound the counter stays whatever is handed over
        {3, 0, 1, 25, 1, 2},    // door 25 opens stage two
        {0, 9, 0, 25, 10, 2},   // room 9 opens room 10
        {0, 10, 0, 25, 10, 2},  // room 10 changes nothing
    };
    for (const Step& s : steps) {
        root().nos = s.nos;
        root().nos2 = s.nos2;
        root().nos3 = s.nos3;
        progress().incFun();
        EXPECT_EQ(progress().selectCnt, s.selectCnt);
        EXPECT_EQ(progress().selectCnt1, s.selectCnt1);
        EXPECT_EQ(progress().stageCnt, s.stageCnt);
    }
    EXPECT_EQ(ads.loadCount() + ads.showCount(), 6) << "one interstitial attempt per call";

    stores = std::make_unique<FileStoreProvider>(dir);  // a new launch reads the record
    start();
    EXPECT_EQ(progress().selectCnt, 25);
    EXPECT_EQ(progress().selectCnt1, 10);
    EXPECT_EQ(progress().stageCnt, 2);
}

TEST_F(RootTest, ReplayingAnEarlierDoorNeverLowersProgress) {
    root().nos = 11;
    progress().incFun();
    root().nos = 3;
    progress().incFun();
    EXPECT_EQ(progress().selectCnt, 12);
    EXPECT_EQ(onDisk("selectCnt"), StoreValue(std::int64_t{12}));
}

TEST_F(RootTest, AChoiceOnAListIsNotAFinishedDoorOrRoom) {
    root().gotoAndStop("level_page2");
    root().nos2 = 5;  // as the room list leaves it
    root().rooms().lev = 5;
    root().gotoAndStop("gamepage2");
    root().gotoAndStop("level_page");
    root().nos = 7;  // as the door list leaves it
    root().level = 7;
    root().gotoAndStop("game_page1");
    EXPECT_EQ(root().currentLabel(), "level7");
    // Some exit opens elsewhere: only its own number counts.
    root().nos3 = 0;
    progress().incFun();
    EXPECT_EQ(progress().selectCnt1, 1);
    EXPECT_EQ(progress().selectCnt, 1);
}

TEST_F(RootTest, EffectsPlayWhileTheMusicIsMuted) {
    game->stage().get<Sound>().pauseSoundVar = true;
    game->stage().get<Sound>().playsound("drawopen");
    EXPECT_EQ(audio.effectCount("drawopen"), 1);
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

// Everything a player can press in a door scene is big enough for a finger.
TEST_F(RootTest, EveryPressablePartOfEveryDoorSceneIsAtLeastAFingerWide) {
    constexpr double kFinger = 44;
    for (int scene = 1; scene <= 25; ++scene) {
        root().nos = root().level = scene;  // as the door list leaves them
        root().gotoAndStop("level_page");
        root().gotoAndStop("game_page1");
        ASSERT_EQ(root().currentLabel(), "level" + std::to_string(scene));
        std::vector<Clip*> todo{&root()};
        while (!todo.empty()) {
            Clip* c = todo.back();
            todo.pop_back();
            if (!c->visible) continue;
            for (Clip* k : c->children()) todo.push_back(k);
            if (!c->pressable() || !c->shownInTree()) continue;
            const Rect b = c->stageBounds();
            if (!b.overlaps({0, 0, Stage::kWidth, Stage::kHeight})) continue;  // parked out of view
            EXPECT_GE(b.w, kFinger) << "level" << scene << ": " << c->name();
            EXPECT_GE(b.h, kFinger) << "level" << scene << ": " << c->name();
        }
    }
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

// The loading screen's counter follows the share of pictures prepared, one step a frame,
// and the start page waits for both to reach 100.
TEST_F(RootTest, TheLoadingScreenWaitsForThePicturesOnASlowMachine) {
    ArtLibrary slowArt;
    game.reset();
    game = std::make_unique<Game>(defaultAssetsDir(), Services{*stores, audio, urls, ads, device}, 1, slowArt);
    ASSERT_TRUE(slowArt.preparing());
    Clip* preloader = root().child("preloader");
    ASSERT_NE(preloader, nullptr);
    auto counter = [&] { return std::stoi(*preloader->field("loadedval")); };
    for (int i = 0; i < 30; ++i) game->stage().stepFrame();
    EXPECT_EQ(counter(), 0) << "nothing prepared yet";
    while (slowArt.preparedShare() < 0.2) slowArt.prepareNext(1, 1);
    for (int i = 0; i < 5; ++i) game->stage().stepFrame();
    EXPECT_EQ(counter(), 5) << "one step a frame while the share is ahead";
    for (int i = 0; i < 200; ++i) game->stage().stepFrame();
    EXPECT_EQ(counter(), static_cast<int>(std::floor(slowArt.preparedShare() * 100 + 0.5)))
        << "it waits where the share stands";
    EXPECT_EQ(root().currentFrame(), 1);
    while (slowArt.prepareNext(1, 1)) {}
    game->stage().advance(3000);  // the rest of the count, then the second
    EXPECT_EQ(root().currentLabel(), "start_page");
    game.reset();  // before the pictures it was drawing with
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

// A script reads every part's fields by flat names: each name must belong to one part, and
// the names the plays rely on must be there.
TEST_F(RootTest, EachFieldNameBelongsToOnePartAndTheGamesNamesAreAllThere) {
    const FieldSources& parts = game->stage().get<FieldSources>();
    EXPECT_EQ(parts.sharedNames(), std::vector<std::string>{});
    for (const char* name :
         {"nos",      "level",    "nos1",          "nos2",   "lev",  "nos3", "selectCnt",  "selectCnt1",
          "stageCnt", "nextVar1", "dummy",         "pc",     "setV", "t3",   "n1",         "e20",
          "fix",      "t1",       "pauseSoundVar", "strloc", "loc1", "loc2", "getstring3", "commanString2",
          "appID",    "fullID"})
        EXPECT_TRUE(parts.field(name).has_value()) << name;
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

// What the player picks next is drawn in idle time: from the list, the first door or room and
// the newest one, or once back from one, that one and the one after it; from a door or room,
// the next one, the options panel and the list; from the start page the stage tiles, from the tiles both lists. Reaching
// a prepared screen then rasterises nothing, and reads no art file: what waits off the window
// was measured ahead too.
TEST_F(RootTest, IdleTimePreparesTheScreensThePlayerPicksNext) {
    progress().selectCnt = 7;
    progress().selectCnt1 = 4;
    struct Case {
        const char* from;
        const char* to;  // a screen, "door N", "room N", "next room" (past its exit door), "panel" (opened)
    };
    for (const Case c : {Case{"start_page", "skip_page"}, Case{"skip_page", "level_page"},
                         Case{"skip_page", "level_page2"}, Case{"level_page", "door 1"}, Case{"level_page", "door 2"},
                         Case{"level_page", "door 2"}, Case{"level3", "door 4"}, Case{"level_page", "door 5"},
                         Case{"level5", "panel"}, Case{"level6", "level_page"}, Case{"level_page2", "room 4"},
                         Case{"level_page2", "room 4"}, Case{"gamepage2", "next room"},
                         Case{"gamepage2", "level_page2"}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        root().gotoAndStop(c.from);
        game->stage().stepFrame();
        game->stage().drawList();
        // As the frontend does, which keeps a texture and no pixels of what it prepared.
        while (art.prepareNext(1, 1, [&](const Raster& r) { art.dropPixels(r); })) {}
        const std::size_t before = art.rendered(), parsed = art.parsed();
        const std::string to = c.to;
        if (to.starts_with("door ")) {
            root().nos = std::stoi(to.substr(5));
            root().gotoAndStop("game_page1");
        } else if (to.starts_with("room ")) {
            root().rooms().lev = std::stoi(to.substr(5));
            root().gotoAndStop("gamepage2");
        } else if (to == "next room") {
            root().rooms().removefun();
        } else if (to == "panel") {
            Event press{EventType::Down, root().child("option_btn")};
            root().optionfun(press);
        } else {
            root().gotoAndStop(to);
        }
        game->stage().stepFrame();
        game->stage().drawList();
        EXPECT_EQ(art.rendered(), before);
        EXPECT_EQ(art.parsed(), parsed);
    }
}


// A screen the player goes back to is ready again: the door or room just left is prepared once
// more from its list (a frontend short of room may have let its pictures go), and a room's
// close-up slides in over pictures drawn while the room waited.
TEST_F(RootTest, TheScreenJustLeftAndARoomsCloseUpsAreReadyBeforeThePlayerAsks) {
    progress().selectCnt = 7;
    progress().selectCnt1 = 9;
    const auto settle = [&] {
        game->stage().stepFrame();
        game->stage().drawList();
    };
    const auto prepareAll = [&] {
        while (art.prepareNext(1, 1, [&](const Raster& r) { art.dropPixels(r); })) {}
    };
    struct Case {
        const char* left;  // "door N" or "room N"
        const char* list;
    };
    for (const Case c : {Case{"door 3", "level_page"}, Case{"room 2", "level_page2"}}) {
        SCOPED_TRACE(c.left);
        const std::string left = c.left;
        const int n = std::stoi(left.substr(5));
        const auto enter = [&] {
            if (left.starts_with("door ")) {
                root().nos = n;
                root().gotoAndStop("game_page1");
            } else {
                root().rooms().lev = n;
                root().gotoAndStop("gamepage2");
            }
            settle();
        };
        enter();
        prepareAll();
        root().gotoAndStop(c.list);
        // The frontend lets go of what it can no longer hold.
        art.clear();
        settle();
        prepareAll();
        const std::size_t before = art.rendered();
        enter();
        EXPECT_EQ(art.rendered(), before);
    }

    root().gotoAndStop("level_page2");
    settle();
    root().rooms().lev = 9;
    root().gotoAndStop("gamepage2");
    settle();
    prepareAll();
    const std::size_t before = art.rendered();
    ASSERT_NE(root().bgClip(), nullptr);
    const Clip* trigger = root().bgClip()->child("squr");
    ASSERT_NE(trigger, nullptr);
    game->stage().pointerMove(trigger->x, trigger->y);
    game->stage().pointerDown(trigger->x, trigger->y);
    game->stage().pointerUp(trigger->x, trigger->y);
    for (int frame = 0; frame < 60; ++frame) settle();
    EXPECT_TRUE(root().bgClip()->child("pan1")->x < Stage::kWidth && root().bgClip()->child("pan1")->y < Stage::kHeight)
        << "the close-up came in";
    EXPECT_EQ(art.rendered(), before);
}

}  // namespace
}  // namespace ke
