// A solve is the player's to keep, whenever its panel is closed: at the solving tap itself, in
// the moments before the room acts on it, or once the room has sent the panel away. Each row
// plays a room's own play up to its solving tap, closes the panel after a while (or does more),
// lets everything settle and checks what must hold.
#include <gtest/gtest.h>

#include <fstream>

#include "promo/build_config.h"
#include "tests/support/game_play.h"

namespace ke {
namespace {

struct Case {
    const char* name;
    const char* play;        // the room's play in tests/plays
    const char* solvingTap;  // the line of the play that solves ...
    int nth;                 // ... the nth time it comes
    double closeAfterMs;
    std::string close;  // play lines run then: the close, and what the player does next
    std::string holds;  // expect lines once everything has settled
};

// The lines of `play` up to and including the nth `line`; empty when it has fewer.
std::string playUpTo(const std::string& play, const std::string& line, int nth) {
    std::ifstream in(std::filesystem::path(KE_SOURCE_DIR) / "tests/plays" / play);
    std::string script;
    for (std::string l; std::getline(in, l);) {
        script += l + "\n";
        if (l == line && --nth == 0) return script;
    }
    return {};
}

constexpr const char* kWheelsDone = R"(expect room a3 true
expect bgClip/self2 frame 2
expect bgClip/self2 pressable false
expect bgClip/self2/n1 frame 5
expect bgClip/self2/n4 frame 9
expect bgClip/num_puzz y 1165.5
)";
constexpr const char* kBlocks6Done = R"(expect room a1 true
expect bgClip/puzz_mc frame 2
expect bgClip/puzz_mc pressable false
expect bgClip/pan1 y 1298.05
)";
constexpr const char* kBlocks8Done = R"(expect room a2 true
expect bgClip/draw_puzz frame 2
expect bgClip/draw_puzz pressable false
expect bgClip/inventory/obj2 visible false
)";
constexpr const char* kNothingOpen = R"(expect room panV false
expect bgClip/panel_stop_mc visible false
)";
constexpr const char* kDoorOpen = R"(expect bgClip/final_door/fin_door exists true
expect bgClip/pw6_pan y 1670
)";

class SolveKept : public ::testing::TestWithParam<Case> {};

TEST_P(SolveKept, WhateverTheTimingOfTheClose) {
    const Case& c = GetParam();
    const std::string upToSolve = playUpTo(c.play, c.solvingTap, c.nth);
    ASSERT_FALSE(upToSolve.empty()) << c.play << " taps \"" << c.solvingTap << "\" fewer than " << c.nth << " times";
    const std::string wait = c.closeAfterMs > 0 ? "wait " + std::to_string(c.closeAfterMs) + "\n" : "";
    const std::string script = upToSolve + wait + c.close + "wait 1500\n" + c.holds;
    const std::string out = test::playTheGame(script, std::string(c.name) + ".play", allowedAddresses());
    EXPECT_NE(out.find(" 0 failed"), std::string::npos) << out;
}

// clang-format off
const Case kCases[] = {
    // Room 1: the wheels open the cabinet 200 ms after the last turn.
    {"room1_wheels_closed_at_the_turn", "room01.play", "tap bgClip/num_puzz/wheels/n4", 16, 0,
     "tap bgClip/num_puzz/close_pan3\n", kWheelsDone},
    {"room1_wheels_closed_before_the_cabinet_opens", "room01.play", "tap bgClip/num_puzz/wheels/n4", 16, 199,
     "tap bgClip/num_puzz/close_pan3\n", kWheelsDone},
    {"room1_wheels_closed_then_the_sketchbook_opened", "room01.play", "tap bgClip/num_puzz/wheels/n4", 16, 0,
     "tap bgClip/num_puzz/close_pan3\nwait 150\ntap bgClip/clue_mc\nexpect room panV true\n",
     "expect room a3 true\nexpect room panV true\nexpect bgClip/panel_stop_mc visible true\n"
     "expect bgClip/clue_panel y 321.5\n"},
    {"room1_colours_closed_at_the_last_stroke", "room01.play", "tap bgClip/puzz_panel/ppa/bo4", 1, 0,
     "tap bgClip/puzz_panel/close_pan2\n",
     "expect room a2 true\nexpect bgClip/puzz_mc/board_mc/snile glow true\nexpect bgClip/puzz_panel/ppa/bo4 frame 6\n"},
    // Room 3 and 5: the board opens 300 ms after the fourth piece.
    {"room3_board_closed_at_the_last_piece", "room03.play", "tap bgClip/fit_panel/hole2", 1, 0,
     "tap bgClip/fit_panel/close2\n", "expect bgClip/fit_mc frame 2\nexpect room panV false\n"},
    {"room5_board_closed_before_it_opens", "room05.play", "tap bgClip/fit_panel/hole2", 1, 150,
     "tap bgClip/fit_panel/close2\n", "expect bgClip/holes frame 2\n"},
    // Room 6: the blocks leave 1 ms after the solving tap, the box opens 300 ms after it.
    {"room6_blocks_closed_at_the_tap", "room06.play", "tap bgClip/pan1/puzzle/bo4", 6, 0,
     "tap bgClip/pan1/close1\n", std::string(kBlocks6Done) + kNothingOpen},
    {"room6_blocks_closed_as_they_leave", "room06.play", "tap bgClip/pan1/puzzle/bo4", 6, 100,
     "tap bgClip/pan1/close1\n", kBlocks6Done},
    {"room6_keypad_opened_then_the_leaving_blocks_closed", "room06.play", "tap bgClip/pan1/puzzle/bo4", 6, 250,
     "tap bgClip/pw6_mc\nexpect room panV true\nwait 30\ntap bgClip/pan1/close1\n",
     "expect room a1 true\nexpect bgClip/puzz_mc frame 2\nexpect room panV true\n"
     "expect bgClip/panel_stop_mc visible true\nexpect bgClip/pw6_pan y 845.45\n"},
    // The keypads show "open" 300 ms after the last digit and open the door 500 ms later.
    {"room4_keypad_closed_at_the_last_digit", "room04.play", "tap bgClip/pw6_pan/n5", 2, 0,
     "tap bgClip/pw6_pan/close2\n", kDoorOpen},
    {"room6_keypad_closed_while_it_says_open", "room06.play", "tap bgClip/pw6_pan/n1", 2, 400,
     "tap bgClip/pw6_pan/close2\n", kDoorOpen},
    {"room10_keypad_closed_at_the_last_digit", "room10.play", "tap bgClip/pw6_pan/n6", 4, 0,
     "tap bgClip/pw6_pan/close2\n", std::string(kDoorOpen) + kNothingOpen},
    // Room 7: both puzzles leave 1 ms after solving; their prizes come 300 ms after.
    {"room7_picture_closed_at_the_tap", "room07.play", "tap bgClip/pan1/puzzle1/n8", 3, 0,
     "tap bgClip/pan1/pan_close1\n", "expect room a1 true\nexpect bgClip/puzz_mc frame 2\n"},
    {"room7_toy_box_closed_at_the_tap", "room07.play", "tap bgClip/pan3/puzzle2/bo4", 2, 0,
     "tap bgClip/pan3/pan_close3\n", "expect room a3 true\nexpect bgClip/key_puzz/box_mc frame 2\n"},
    // Room 8: the ship stays open once solved; the drawer's blocks leave as room 6's do.
    {"room8_picture_closed_at_the_tap", "room08.play", "tap bgClip/pan1/puzzle1/n8", 3, 0,
     "tap bgClip/pan1/pan_close1\n", "expect room a5 true\nexpect room a3 true\nexpect bgClip/puzz_mc frame 2\n"},
    {"room8_drawer_closed_at_the_tap", "room08.play", "tap bgClip/pan2/puzzle2/bo3", 4, 0,
     "tap bgClip/pan2/pan_close2\n", std::string(kBlocks8Done) + kNothingOpen},
    {"room8_drawer_closed_as_it_leaves", "room08.play", "tap bgClip/pan2/puzzle2/bo3", 4, 150,
     "tap bgClip/pan2/pan_close2\n", kBlocks8Done},
    // Room 9: the dial gives the key at once; the box in the scene follows on closing.
    {"room9_dial_closed_at_the_release", "room09.play", "drag bgClip/pan1/squr1/colr/round_mc 716.25 140", 1, 0,
     "tap bgClip/pan1/pan_close1\n", "expect room a2 true\nexpect bgClip/squr/colr frame 2\n"},
    // Room 10: the holder closes 200 ms after the fourth battery.
    {"room10_holder_closed_at_the_last_battery", "room10.play", "tap bgClip/pan1/batery_set1/bat4", 1, 0,
     "tap bgClip/pan1/pan1_close\n",
     "expect bgClip/pan1/batery_set1 frame 2\nexpect bgClip/batery_set frame 2\nexpect room a1 true\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryPuzzleAndKeypad, SolveKept, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace ke
