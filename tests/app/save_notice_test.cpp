// What the player is told about saving, over the real layouts and language files: a save
// that could not be read, another game on the same data, saving that fails during play.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "app/main_root.h"
#include "app/progress.h"
#include "i18n/language_table.h"
#include "platform/fakes.h"
#include "tests/support/temp_dir.h"

namespace ke {
namespace {

namespace fs = std::filesystem;

// The temporary stream is closed at the end of the statement, so the text can be read back
// straight away.
void writeAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The text of a key in a language file, with the path put in.
std::string textIn(const char* file, const char* request, const std::string& path = "") {
    // A missing key gives an empty text, which the last test in this file looks for. The 6 below
    // is the length of {path}.
    std::string text = LanguageTable(test::readAll(languageDir() / file)).lookup(request).value_or("");
    if (const auto at = text.find("{path}"); at != std::string::npos) text.replace(at, 6, path);
    return text;
}

struct SaveNoticeTest : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<FileStoreProvider> stores;
    RecordingAudio audio{{"bgSound"}, "bgSound"};
    RecordingUrlOpener urls{{}};
    RecordingAdService ads;
    RecordingDevice device;
    ArtLibrary art;
    std::unique_ptr<Game> game;

    ~SaveNoticeTest() override { game.reset(); }
    // A launch over what the data directory holds, on to the start page.
    void launch() {
        // The game goes first because it was given a reference to the stores. The old stores go
        // before new ones open the same directory, or the test would itself create the second
        // holder that another test sets up on purpose.
        game.reset();
        stores.reset();
        stores = std::make_unique<FileStoreProvider>(dir.path());
        game = std::make_unique<Game>(defaultAssetsDir(), Services{*stores, audio, urls, ads, device}, 1, art);
        art.skipPreparation();
        root().gotoAndStop("start_page");
    }
    Main& root() { return game->stage().get<Main>(); }
    Progress& progress() { return game->stage().get<Progress>(); }
    Clip& plate() { return *root().child("notice_mc"); }
    // A cast to a reference throws if txt is not a text field, so a changed layout fails the test.
    std::string shown() { return dynamic_cast<TextField&>(*plate().child("txt")).text; }
    // The tap goes through the stage's pointer input instead of calling a handler, so the plate
    // must really be reachable at its own position.
    void tapPlate() {
        game->stage().pointerDown(plate().x, plate().y);
        game->stage().pointerUp(plate().x, plate().y);
    }
};

TEST_F(SaveNoticeTest, UnreadableSaveIsToldOnceOnTheStartPageInThePlayersLanguageWithWhereItWasKept) {
    struct Case {
        const char* what;
        std::string levels;
        int selectCnt, selectCnt1, stageCnt;
    };
    // The first text breaks off inside a key, so no value survives and all three counters are 1.
    // The second is valid JSON: the string and the boolean fall back to 1, while selectCnt1 keeps
    // its 3.
    const Case cases[] = {
        {"a broken file", R"({"selectCnt": 25, "selec)", 1, 1, 1},
        {"values of the wrong type", R"({"selectCnt": "25", "selectCnt1": 3, "stageCnt": true})", 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases expect the kept copy under the same name, so the one from the case before has
        // to go.
        fs::remove_all(dir.path() / "levels.json.broken-1");
        writeAll(dir.path() / "levels.json", c.levels);
        // Sets the stored language, which is why the notice is expected from main_RM and not from
        // main_EN.
        writeAll(dir.path() / "Rador.json", R"({"strloc": 5, "loc1": "Deutsche", "loc2": 5})");
        launch();
        const fs::path kept = dir.path() / "levels.json.broken-1";
        EXPECT_EQ(test::readAll(kept), c.levels);
        EXPECT_EQ(progress().selectCnt, c.selectCnt);
        EXPECT_EQ(progress().selectCnt1, c.selectCnt1);
        EXPECT_EQ(progress().stageCnt, c.stageCnt);
        ASSERT_TRUE(plate().visible);
        // The path is wrapped in Unicode isolate marks, which keep it reading left to right inside
        // a text of either direction.
        EXPECT_EQ(shown(), textIn("main_RM", "IDS_TR_SAVE_UNREADABLE=", "\u2066" + kept.string() + "\u2069"));

        tapPlate();
        EXPECT_FALSE(plate().visible);
        // Leaving the start page and coming back would show the notice again if it were tied to
        // the page alone.
        root().gotoAndStop("skip_page");
        root().gotoAndStop("start_page");
        EXPECT_FALSE(plate().visible) << "told once";

        root().nos = 1;
        progress().incFun();  // replaces the record; the old one stays kept
        EXPECT_EQ(test::readAll(kept), c.levels);
        stores->closeAll();
        launch();
        EXPECT_FALSE(plate().visible) << "nothing to tell on the next launch";
        EXPECT_EQ(progress().selectCnt, 2);
    }
}

TEST_F(SaveNoticeTest, SecondGameOnTheSameDataSaysItIsAlreadyRunningAndSavesNothing) {
    writeAll(dir.path() / "levels.json", R"({"selectCnt": 25})");
    // The first game holds the directory (flock's owner is the open file, so this is another holder).
    const int first = ::open((dir.path() / FileStoreProvider::kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The lock lasts while this descriptor is open, so it is closed only after the last check.
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    launch();
    ASSERT_TRUE(plate().visible);
    EXPECT_EQ(shown(), textIn("main_EN", "IDS_TR_ALREADY_RUNNING="));
    EXPECT_EQ(progress().selectCnt, 25);
    // This would raise stageCnt to 2, so a save that got through would change the file compared
    // below.
    root().nos3 = 1;
    progress().incFun();
    stores->closeAll();
    EXPECT_EQ(test::readAll(dir.path() / "levels.json"), R"({"selectCnt": 25})");
    ::close(first);
}

TEST_F(SaveNoticeTest, SavingThatFailsDuringPlayIsToldAtOnceAndOnlyOnce) {
    launch();
    EXPECT_FALSE(plate().visible);
    root().gotoAndStop("level_page");
    root().nos = 1;
    root().gotoAndStop("game_page1");
    // Something in the record's place that a save cannot replace.
    fs::create_directories(dir.path() / "levels.json" / "in-the-way");
    // Capturing starts before the first failing save, because the log line checked at the end may
    // come from that one.
    testing::internal::CaptureStderr();
    progress().incFun();
    ASSERT_TRUE(plate().visible) << "on the door scene, when it happens";
    EXPECT_EQ(shown(), textIn("main_EN", "IDS_TR_NOT_SAVING="));
    tapPlate();
    EXPECT_FALSE(plate().visible);
    // The directory is still in the way, so this commit cannot be saved either, yet the plate must
    // stay hidden.
    root().nos = 2;
    progress().incFun();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(plate().visible) << "not on every commit";
    EXPECT_NE(log.find("levels.json: Is a directory"), std::string::npos) << log;
}

TEST(SaveNoticeTexts, EveryLanguageTellsEachNoticeAndWhereTheFileWasKept) {
    // Languages count from 1, and the first is the English text the others are compared with.
    for (int n = 1; n <= kLanguageCount; ++n) {
        const char* file = kLanguages[static_cast<std::size_t>(n)].file;
        for (const char* key : {"IDS_TR_SAVE_UNREADABLE=", "IDS_TR_ALREADY_RUNNING=", "IDS_TR_NOT_SAVING="}) {
            const std::string text = textIn(file, key, "PATH");
            EXPECT_FALSE(text.empty()) << file << " " << key;
            if (n > 1) {
                EXPECT_NE(text, textIn("main_EN", key, "PATH")) << file << " " << key << " is translated";
            }
        }
        // PATH can appear only where the language file has {path}, so this proves that the
        // placeholder survived translation.
        EXPECT_NE(textIn(file, "IDS_TR_SAVE_UNREADABLE=", "PATH").find("PATH"), std::string::npos) << file;
    }
}

}  // namespace
}  // namespace ke
