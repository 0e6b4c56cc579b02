// The script runner over the demonstration layout: failures reported by line,
// restarts on the same data directory, stores, paths and service counts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <sys/stat.h>

#include "app/game.h"
#include "platform/script/clip_path.h"
#include "platform/script/script_runner.h"
#include "engine/stage.h"
#include "tests/demo/demo_classes.h"
#include "tests/support/temp_dir.h"

namespace ke {
namespace {

using test::TempDir;

// The counts the runner returns, with everything it printed, so that a test can check both the
// totals and the wording of a failure.
struct Played {
    ScriptResult result;
    std::string out;
};

// Runs a script given as text. It is written to test.play, the name that failures carry in front
// of the line number, in a folder named after the running test so that tests don't share one.
Played play(const std::string& scriptText, const std::filesystem::path& dataDir = {}) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ke-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const auto file = dir / "test.play";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the runner reads it.
    std::ofstream(file) << scriptText;
    std::unique_ptr<Game> game;
    // If start is called again, the earlier game is destroyed before the next one is built, so two
    // games never hold the same services at once. The stage returned belongs to the game, which is
    // why the game is held outside this function object.
    const StartGame start = [&](const Services& s, ArtLibrary& art) -> Stage& {
        game.reset();
        game =
            std::make_unique<Game>(std::filesystem::path(KE_SOURCE_DIR) / "tests/demo", s, 1, art, registerDemoClasses);
        return game->stage();
    };
    ScriptOptions options;
    options.script = file;
    options.dataDir = dataDir;
    options.soundNames = {"bgSound", "drawopen"};
    std::ostringstream out;
    // Values in braces are evaluated from left to right, so the script has run to its end before
    // its output is copied. With the two the other way round, the text would be empty.
    Played r{runScript(options, start, out), out.str()};
    game.reset();
    std::filesystem::remove_all(dir);
    return r;
}

std::string fileText(const char* relative) {
    std::ifstream in(std::string(KE_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScriptRunner, EveryFailedLineIsReportedWithItsNumber) {
    const Played r = play(fileText("tests/script/failing.play"));
    EXPECT_EQ(r.result.passed, 1);
    EXPECT_EQ(r.result.failed, 5);
    EXPECT_NE(r.out.find("test.play:3: expected screen play — found title"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("test.play:4: expected a command — found \"jump\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("test.play:5: expected one instance at nowhere — found 0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("test.play:6: expected one shown instance at play_btn/nothing — found 0"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("test.play:7:"), std::string::npos) << r.out;
    // Picks out the last line. The search starts two characters before the end to step over the
    // final line break, finds the one before it, and takes what follows: for "a\nb\n" that is
    // "b\n".
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "1 passed, 5 failed\n");
}

TEST(ScriptRunner, StoresSurviveRestartsAndAreReadFromDisk) {
    const auto dir = std::filesystem::temp_directory_path() / "ke-runner-stores";
    // The folder has a fixed name, so one left by a run that was cut short is cleared first.
    // Otherwise the first line would find selectCnt already stored.
    std::filesystem::remove_all(dir);
    const Played r = play(
        "expect store levels selectCnt absent\n"
        "put levels selectCnt 7\n"
        "put levels nextVar1 true\n"
        "put Rador loc1 Deutsche Sprache\n"
        "restart\n"
        "expect store levels selectCnt 7\n"
        "expect store levels nextVar1 true\n"
        "expect store Rador loc1 Deutsche Sprache\n"
        "expect store levels selectCnt 8\n",
        dir);
    // Only the expect lines count: absent, 7, true and the two-word text pass, and the wrong value
    // 8 fails. The put and restart lines add nothing to either total.
    EXPECT_EQ(r.result.passed, 4) << r.out;
    EXPECT_EQ(r.result.failed, 1) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "levels.json")) << "the data directory given is used";
    std::filesystem::remove_all(dir);
}

TEST(ScriptRunner, OnlyShownInstancesTakeTapsAndPathsMustBeUnique) {
    const Played r = play(
        "expect key_mc exists false\n"
        "expect **/txt exists true\n"
        "expect *_btn text play\n"
        "goto play\n"
        "expect key_mc exists true\n"
        "expect *_txt visible true\n"  // two text fields end in _txt: fails
        "tap door\n"
        "expect screen play\n"  // the closed door does nothing
        "expect count adload 0\n"
        "expect count sound:drawopen 0\n"
        "expect count nonsense 1\n"
        "expect music stopped\n");
    // The two failures are the path that fits two instances and the unknown kind of count. The tap
    // on the closed door is no failure, since the door is shown and can be addressed.
    EXPECT_EQ(r.result.failed, 2) << r.out;
    EXPECT_NE(r.out.find("expected one instance at *_txt — found 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("expected a kind of count — found nonsense"), std::string::npos) << r.out;
}

TEST(ScriptRunner, NumbersCompareToTwoDecimals) {
    // With the door at 760, 760.004 rounds to 760.00 and passes, while 760.01 differs in the
    // second decimal and fails.
    const Played r = play("goto play\nexpect door x 760.004\nexpect door x 760.01\nexpect door alpha 1\n");
    EXPECT_EQ(r.result.passed, 2) << r.out;
    EXPECT_EQ(r.result.failed, 1) << r.out;
}

TEST(ScriptRunner, PlaysTheDemonstrationThrough) {
    const Played r = play(fileText("tests/script/demo.play"));
    EXPECT_EQ(r.result.failed, 0) << r.out;
    // A script that could not be read would be empty and have no failures either, so a least
    // number of passes is asked for as well.
    EXPECT_GT(r.result.passed, 20);
}

// A dump lists what a play may address on the screen as it stands, and counts as no expectation.
TEST(ScriptRunner, DumpListsTheShownInstancesWithTheirFramePositionAndPresses) {
    // The one failure comes from the path that leads nowhere; the other two dumps leave both
    // totals at 0.
    const Played r = play("dump\ndump play_btn\ndump nowhere\n");
    EXPECT_EQ(r.result.passed, 0);
    EXPECT_EQ(r.result.failed, 1) << r.out;
    // The line break in front pins the name to the start of its line. In a dump of the whole
    // screen a child is indented by two spaces, as the text inside the button is on the next
    // check.
    EXPECT_NE(r.out.find("\nplay_btn  frame 1  at 640,440  pressable\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  play_btn/txt  frame 1  at -110,-32  text \"play\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nplay_btn/txt  frame 1"), std::string::npos) << "a dump below a path starts there";
    EXPECT_EQ(r.out.find("door"), std::string::npos) << "the door is not on the title screen";
    EXPECT_NE(r.out.find("expected one instance at nowhere"), std::string::npos) << r.out;
}

// A line the language does not define fails with its number and does nothing: the screen
// check after it still finds the title.
TEST(ScriptRunner, RefusesEveryLineTheLanguageDoesNotDefine) {
    struct Case {
        const char* line;
        const char* expected;  // what the failure says was expected
    };
    // Several cases sit just past a limit or would pass under a looser reading of numbers.
    // 4294967298 is 2^32 + 2, which cut to 32 bits would be frame 2, a real frame.
    // 18446744073709551616 is 2^64, one more than 64 bits hold, and 1e999 overflows a double to
    // infinity. The longest wait is one day in milliseconds, and 5184000 frames are the same day
    // at 60 frames a second (86400 * 60).
    const std::vector<Case> cases = {
        {"tap play_btn/", "a path of instance names joined by /"},
        {"tap /play_btn", "a path of instance names joined by /"},
        {"down play_btn//txt", "a path of instance names joined by /"},
        {"expect play_btn/ exists true", "a path of instance names joined by /"},
        {"dump play_btn/", "a path of instance names joined by /"},
        {"tap play_btn now", "a line of the form \"tap PATH\""},
        {"out", "a line of the form \"out PATH\""},
        {"goto play extra", "a line of the form \"goto LABEL\""},
        {"goto 0x2", "a frame of the root called 0x2"},
        {"goto 4294967298", "a frame of the root called 4294967298"},
        {"focus on off", "a line of the form \"focus off|on\""},
        {"focus sideways", "off or on"},
        {"key back back", "a line of the form \"key NAME\""},
        {"key sideways", "a key: back, other, left, right, up, down, tab, shift+tab, enter, space, h, 0 to 9, pad-left, pad-right, pad-up, pad-down, pad-a, pad-b, pad-y, pad-start, pad-lb or pad-rb"},
        {"key pad-x", "a key: back, other, left, right, up, down, tab, shift+tab, enter, space, h, 0 to 9, pad-left, pad-right, pad-up, pad-down, pad-a, pad-b, pad-y, pad-start, pad-lb or pad-rb"},
        {"key Enter", "a key: back, other, left, right, up, down, tab, shift+tab, enter, space, h, 0 to 9, pad-left, pad-right, pad-up, pad-down, pad-a, pad-b, pad-y, pad-start, pad-lb or pad-rb"},
        {"expect focus a b", "a line of the form \"expect focus PATH|none\""},
        {"restart now", "a line of the form \"restart\""},
        {"dump title_txt extra", "a line of the form \"dump [PATH]\""},
        {"wait inf", "a duration in milliseconds, 0 to 86400000"},
        {"wait nan", "a duration in milliseconds, 0 to 86400000"},
        {"wait -1", "a duration in milliseconds, 0 to 86400000"},
        {"wait 1e999", "a duration in milliseconds, 0 to 86400000"},
        {"wait 86400001", "a duration in milliseconds, 0 to 86400000"},
        {"wait 0x10", "a duration in milliseconds, 0 to 86400000"},
        {"wait 5 5", "a line of the form \"wait MS|hint\""},
        {"frames 0x1p4", "a number of frames, 0 to 5184000"},
        {"frames 1.5", "a number of frames, 0 to 5184000"},
        {"frames -1", "a number of frames, 0 to 5184000"},
        {"frames 5184001", "a number of frames, 0 to 5184000"},
        {"frames", "a line of the form \"frames N\""},
        {"seed 1.5", "a whole number to seed with"},
        {"seed 18446744073709551616", "a whole number to seed with"},
        {"press 640", "a line of the form \"press X Y\""},
        {"press 640 440 1", "a line of the form \"press X Y\""},
        {"press 0x280 440", "two numbers"},
        {"move nan 5", "two numbers"},
        {"drag play_btn 1 inf", "two numbers"},
        {"drag play_btn 1", "a line of the form \"drag PATH X Y\""},
        {"expect music playing loud", "a line of the form \"expect music playing|stopped\""},
        {"expect music loud", "playing or stopped"},
        {"expect count music 0 0", "a line of the form \"expect count KIND N\""},
        {"expect field taps", "a line of the form \"expect field NAME VALUE\""},
        {"expect play_btn", "a line of the form \"expect WHAT ...\""},
        {"jump", "a command"},
    };
    // Each line gets a play of its own. The screen check behind it is the one pass, so a refused
    // line that still changed the screen would show up as a second failure.
    for (const Case& c : cases) {
        const Played r = play(std::string(c.line) + "\nexpect screen title\n");
        EXPECT_EQ(r.result.failed, 1) << c.line << "\n" << r.out;
        EXPECT_EQ(r.result.passed, 1) << c.line << " was run\n" << r.out;
        // The text is checked from the line number up to "found"; what was found is left open, as
        // it differs from case to case.
        EXPECT_NE(r.out.find(std::string("test.play:1: expected ") + c.expected + " — found "), std::string::npos)
            << c.line << "\n"
            << r.out;
    }
}

// The forms plays write keep their meaning.
TEST(ScriptRunner, KeepsTheNumbersAndFormsPlaysWrite) {
    // Five expect lines make the five passes. The goto lines show that a frame can be given by
    // number or by label, and the last press hits the play button, which stands at 640,440, with a
    // plus sign in front of its number.
    const Played r = play(
        "seed 0\n"
        "wait 0\n"
        "wait 1e3\n"
        "wait +2.5\n"
        "frames 0\n"
        "frames 3\n"
        "move 640 440.5\n"
        "expect count music 0\n"
        "expect count music 0.00\n"
        "dump\n"
        "goto 2\n"
        "expect screen play\n"
        "goto title\n"
        "expect screen title\n"
        "press +640 440\n"
        "expect screen play\n");
    EXPECT_EQ(r.result.failed, 0) << r.out;
    EXPECT_EQ(r.result.passed, 5) << r.out;
}

// A game over the demonstration layout, for plays run by path.
struct DemoGame {
    std::unique_ptr<Game> game;
    // The function keeps a pointer to this object, so a DemoGame must stay where it is while start
    // is in use; a copy's start would still fill the original.
    StartGame start = [this](const Services& s, ArtLibrary& art) -> Stage& {
        game.reset();
        game =
            std::make_unique<Game>(std::filesystem::path(KE_SOURCE_DIR) / "tests/demo", s, 1, art, registerDemoClasses);
        return game->stage();
    };
};

// Runs a script that already exists and leaves it in place. Nothing is caught here, so an
// exception thrown while the game starts reaches the test.
Played playFile(const std::filesystem::path& script, const StartGame& start,
                const std::filesystem::path& dataDir = {}) {
    ScriptOptions options;
    options.script = script;
    options.dataDir = dataDir;
    options.soundNames = {"bgSound", "drawopen"};
    std::ostringstream out;
    Played r{runScript(options, start, out), ""};
    r.out = out.str();
    return r;
}

TEST(ScriptRunner, RefusesAScriptThatIsNoTextFile) {
    TempDir temp;
    // Writes the bytes unchanged and returns the path, so that a case can name its file and make
    // it in one expression.
    const auto file = [&](const char* name, const std::string& bytes) {
        std::ofstream(temp.path() / name, std::ios::binary) << bytes;
        return temp.path() / name;
    };
    // The byte given is the offset of the first bad one, counted from 0: "wait 10\n" is 8 bytes
    // long, so the null after it is byte 8, and "expect screen caf" puts the lone 0xe9 at byte 17.
    // The string with the null needs its length spelled out, or it would end there. The last file
    // is one byte over 16 MB and plain text otherwise, so its size alone can be the reason.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {temp.path(), "a directory"},
        {"/dev/zero", "no regular file"},
        {temp.path() / "missing.play", "nothing there"},
        {file("nul.play", std::string("wait 10\n\0wait 10\n", 18)), "a file that is not UTF-8 text (at byte 8)"},
        {file("latin1.play", "expect screen caf\xe9\n"), "a file that is not UTF-8 text (at byte 17)"},
        {file("huge.play", std::string((16 << 20) + 1, '#')), "a file larger than 16 MB"},
    };
    DemoGame demo;
    for (const auto& [script, why] : cases) {
        const Played r = playFile(script, demo.start);
        EXPECT_EQ(r.result.failed, 1) << script;
        EXPECT_NE(r.out.find("expected a play script at " + script.string() + " — found " + why), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("0 passed, 1 failed"), std::string::npos) << r.out;
    }
    // The same letter as two bytes of UTF-8 is accepted, so it is the encoding that is refused and
    // not letters beyond ASCII.
    const Played text = playFile(file("fine.play", "# caf\xc3\xa9\nexpect screen title\n"), demo.start);
    EXPECT_EQ(text.result.failed, 0) << text.out;
    EXPECT_EQ(text.result.passed, 1) << text.out;
}

// The temporary folder plays make their data directories in, for one test.
class ScopedTempFolder {
public:
    // The folder is a member and so is made before this body runs, while TMPDIR still has its old
    // value. That value is copied, because the pointer from getenv may not outlast the setenv that
    // follows.
    ScopedTempFolder() {
        if (const char* was = std::getenv("TMPDIR")) saved_ = was;
        ::setenv("TMPDIR", folder_.path().c_str(), 1);
    }
    // The variable is restored before the folder member is destroyed, so TMPDIR doesn't point to
    // it any longer by then. A variable that was unset is unset again, which is not the same as
    // leaving it empty.
    ~ScopedTempFolder() {
        if (saved_) ::setenv("TMPDIR", saved_->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    const std::filesystem::path& path() const { return folder_.path(); }
    // Lists the direct entries only, in whatever order the system gives them.
    std::vector<std::filesystem::path> entries() const {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(folder_.path())) found.push_back(e.path());
        return found;
    }

private:
    TempDir folder_;
    // Empty when TMPDIR was not set at all.
    std::optional<std::string> saved_;
};

mode_t modeOf(const std::filesystem::path& path) {
    // Starts as zeros, so a path that does not exist gives mode 0 and fails the comparison with
    // 0700.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Drops the file type and keeps the permissions with the set-id and sticky bits: a directory's
    // 040700 becomes 0700.
    return info.st_mode & 07777;
}

TEST(ScriptRunner, DataDirectoriesAre0700WhateverTheUmaskAndAFreshOneGoesWithThePlay) {
    ScopedTempFolder tmp;
    const auto script = tmp.path() / "wait.play";
    std::ofstream(script) << "wait 10\n";
    DemoGame demo;
    std::vector<std::filesystem::path> madeWhilePlaying;
    // Looks into the folder at the moment the game is started, the one point at which the test can
    // see the play's own data directory. The script lies in the same folder and is left out.
    const StartGame looking = [&](const Services& s, ArtLibrary& art) -> Stage& {
        for (const auto& e : tmp.entries())
            if (e != script) madeWhilePlaying.push_back(e);
        return demo.start(s, art);
    };
    // With a mask of 0 nothing is taken away from the mode a directory is created with, so 0700
    // can only come from the runner itself. The mask belongs to the whole process and is put back
    // right after the two plays.
    const mode_t saved = ::umask(0);
    const Played fresh = playFile(script, looking);
    // Neither level exists yet, so the runner has to make both, and both modes are checked below.
    const Played given = playFile(script, demo.start, tmp.path() / "given" / "data");
    ::umask(saved);
    EXPECT_EQ(fresh.result.failed, 0) << fresh.out;
    // Stops the test here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(madeWhilePlaying.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(madeWhilePlaying[0]));
    EXPECT_EQ(given.result.failed, 0) << given.out;
    EXPECT_EQ(modeOf(tmp.path() / "given"), 0700u);
    EXPECT_EQ(modeOf(tmp.path() / "given" / "data"), 0700u);
}

TEST(ScriptRunner, AFreshDataDirectoryIsRemovedWhenTheGameCannotStart) {
    ScopedTempFolder tmp;
    const auto script = tmp.path() / "wait.play";
    std::ofstream(script) << "wait 10\n";
    std::vector<std::filesystem::path> madeBeforeStart;
    // The return type has to be written out: the body only throws, so it would otherwise be
    // deduced as void and not fit StartGame.
    const StartGame broken = [&](const Services&, ArtLibrary&) -> Stage& {
        madeBeforeStart = tmp.entries();
        throw std::runtime_error("no assets");
    };
    EXPECT_THROW(playFile(script, broken), std::runtime_error);
    // Shows that the data directory was there before the start failed. Without this, finding only
    // the script afterwards would prove nothing about its removal.
    EXPECT_EQ(madeBeforeStart.size(), 2u) << "the play and its data directory";
    EXPECT_EQ(tmp.entries(), std::vector<std::filesystem::path>{script});
}

TEST(ClipPath, RunsOfStarsCostTheirLengthNotTheirWays) {
    // A tree ten levels deep with two children at each level: each run of "**" could reach
    // an instance by very many ways.
    TempDir temp;
    // Each symbol from L1 to L9 places the next one twice, as a and as b, so ten short entries
    // describe a tree that doubles at each level. L10 has no children.
    std::string symbols;
    for (int i = 1; i <= 10; ++i) {
        symbols += "\"L" + std::to_string(i) + "\": {";
        if (i < 10)
            symbols += "\"children\": [{\"name\": \"a\", \"symbol\": \"L" + std::to_string(i + 1) +
                       "\"}, {\"name\": \"b\", \"symbol\": \"L" + std::to_string(i + 1) + "\"}]";
        symbols += "}, ";
    }
    // The empty End symbol takes up the comma left after the last entry, which JSON would not
    // allow before a closing brace.
    std::ofstream(temp.path() / "tree.json") << "{\"symbols\": {" << symbols << "\"End\": {}}}";
    Library library;
    library.loadDirectory(temp.path());
    ClassRegistry classes;
    ArtLibrary art;
    Stage stage(library, classes, art);
    Clip& root = stage.createRoot("L1");
    std::string stars;
    // Forty runs are far more than the nine levels below the root, so most of them have to match
    // no level at all.
    for (int i = 0; i < 40; ++i) stars += "**/";
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(findByPath(root, stars + "nothing").size(), 0u);
    // The levels below the root hold 2 + 4 + ... + 512 = 1022 instances, and half of them are
    // named b. The count also shows that an instance is listed once, however many ways lead to it.
    EXPECT_EQ(findByPath(root, stars + "b").size(), 511u);
    const std::string name(200, 'a');
    std::string pattern;
    // Forty times "*a" fits 200 letters a in a vast number of ways. With a b at the end none of
    // them works, and a matcher that tried each in turn would not finish in time.
    for (int i = 0; i < 40; ++i) pattern += "*a";
    EXPECT_FALSE(globMatch(pattern + "b", name));
    EXPECT_TRUE(globMatch(pattern, name));
    // One limit covers the path searches and the glob matches together.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
}

// A pattern has to cover the whole name: "*hit1" refuses frahit12 for the 2 left over, and "lev"
// refuses lev1. In "l*v*5" the stars stand for "e" and "2".
TEST(ClipPath, GlobsMatchRunsOfCharacters) {
    EXPECT_TRUE(globMatch("*hit1", "frahit1"));
    EXPECT_TRUE(globMatch("lev*", "lev25"));
    EXPECT_TRUE(globMatch("l*v*5", "lev25"));
    EXPECT_FALSE(globMatch("*hit1", "frahit12"));
    EXPECT_FALSE(globMatch("lev", "lev1"));
}

}  // namespace
}  // namespace ke
