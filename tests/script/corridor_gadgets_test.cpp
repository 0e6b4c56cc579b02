// Corridor gadgets of the scenes still to be furnished, played on a small fixture: the
// dustbin's shake and opening, the kind-B backdrop switch, the globe and its drawer.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "platform/script/script_runner.h"
#include "tests/support/temp_dir.h"

namespace ke {
namespace {

// Runs a script against the corridor fixture and returns what the runner printed. The Game is
// owned here because the start callback hands the runner only a Stage reference, so it has to live
// until runScript returns.
std::string play(const std::string& script) {
    test::TempDir dir("ke-corridor");
    std::ofstream(dir.path() / "gadgets.play") << script;
    std::unique_ptr<Game> game;
    const StartGame start = [&](const Services& s, ArtLibrary& art) -> Stage& {
        // The old game is destroyed before its successor is built. With the assignment alone,
        // make_unique would run first and two games would briefly exist together.
        game.reset();
        game = std::make_unique<Game>(std::filesystem::path(KE_SOURCE_DIR) / "tests/fixtures/corridor", s, 1, art);
        return game->stage();
    };
    ScriptOptions options;
    options.script = dir.path() / "gadgets.play";
    options.soundNames = {"drawopen"};
    std::ostringstream out;
    runScript(options, start, out);
    game.reset();
    return out.str();
}

// Needs the summary as well as the absence of FAIL lines, so empty output does not pass. The space
// before the 0 keeps "10 failed" from matching.
bool allHeld(const std::string& out) {
    return out.find("FAIL ") == std::string::npos && out.find(" 0 failed") != std::string::npos;
}

// Without the item, frame 2 lasts 200 ms: still there after 199, back to frame 1 one millisecond
// later. With obj21 selected the same tap goes to frame 3, and the 500 ms wait shows that no shake
// timer resets it.
TEST(CorridorGadgets, TheDustbinShakesOnAClickAndOpensOnlyWithItsItem) {
    const std::string out = play(
        "goto game_page1\n"
        "goto level14\n"
        "tap dusbin/boxhit1\n"
        "expect dusbin frame 2\n"
        "wait 199\n"
        "expect dusbin frame 2\n"
        "wait 1\n"
        "expect dusbin frame 1\n"
        "tap shelf_mc/object21\n"
        "tap inv_box/obj21\n"
        "tap dusbin/boxhit1\n"
        // Opened at once by the press; the release finds nothing left to shake.
        "expect dusbin frame 3\n"
        "expect inv_box/obj21 visible false\n"
        "wait 500\n"
        "expect dusbin frame 3\n");
    EXPECT_TRUE(allHeld(out)) << out;
}

// While object20 is still there, the second tap returns the backdrop from frame 2 to 1. The third
// tap shows it again so the item can be taken; after that, a further tap leaves both clips on
// frame 2.
TEST(CorridorGadgets, AKindBSwitchTurnsBackOnlyWithTheDoorShutAndTheItemThere) {
    const std::string out = play(
        "goto game_page1\n"
        "goto level13\n"
        "tap bg/swit_mc/swit\n"
        "expect bg frame 2\n"
        "tap bg/swit_mc/swit\n"
        "expect bg frame 1\n"
        "tap bg/swit_mc/swit\n"
        "tap bg/object20\n"
        "expect field t3 true\n"
        "tap bg/swit_mc/swit\n"
        "expect bg frame 2\n"
        "expect bg/swit_mc frame 2\n");
    EXPECT_TRUE(allHeld(out)) << out;
}

// Tries the drawer with the globe untouched, turned and turned back, then turned again. Sound
// counts add up over the script, so the final 1 also shows that the two refused taps were silent.
TEST(CorridorGadgets, TheGlobeMustBeTurnedForItsDrawerAndTurnsBackOnASecondPress) {
    const std::string out = play(
        "goto game_page1\n"
        "goto level19\n"
        "tap drawer_mc/drawhit\n"
        "expect drawer_mc frame 1\n"
        "expect count sound:drawopen 0\n"
        "tap globe\n"
        "expect globe frame 2\n"
        "tap globe\n"
        "expect globe frame 1\n"
        "tap drawer_mc/drawhit\n"
        "expect drawer_mc frame 1\n"
        "tap globe\n"
        "tap drawer_mc/drawhit\n"
        "expect drawer_mc frame 2\n"
        "expect count sound:drawopen 1\n");
    EXPECT_TRUE(allHeld(out)) << out;
}

}  // namespace
}  // namespace ke
