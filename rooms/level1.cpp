// Room 1: a brush from the shelf paints the colour board, which frees the number wheels; the
// wheels open the second shelf with the door key.
#include "engine/instance_names.h"
#include "engine/stage.h"
#include "rooms/levels.h"

namespace ke {

using namespace steps;

const RoomTable& level1Table() {
    static const RoomTable table{
        .number = 1,
        .items = 2,
        .usable = {1, 2},
        .hitTargets = {"final_door"},
        .rules = {{.done = "h2",
                   .item = 2,
                   .target = "final_door",
                   .overlay = UseRule::Overlay::MustBeHidden,
                   .steps = {show("final_door", 2)}}},
        .panels = {{.panel = "clue_panel",
                    .trigger = "clue_mc",
                    .close = "clue_panel/close_pan1",
                    .open = {631.15, 321.5},
                    .parked = {631.15, 1165.5}},
                   // The paint pots stay in reach while the colour board is open.
                   {.panel = "puzz_panel",
                    .trigger = "puzz_mc",
                    .close = "puzz_panel/close_pan2",
                    .open = {512.7, 286.5},
                    .parked = {512.7, 1165.5},
                    .veil = PanelRow::Veil::NotShown},
                   // Closing hands the player a fresh set of wheels, all at 1.
                   {.panel = "num_puzz",
                    .trigger = "self2",
                    .close = "num_puzz/close_pan3",
                    .open = {437.1, 183.9},
                    .parked = {437.105, 1165.5},
                    .reset = {showAfresh("num_puzz", 2), show("self2/n1", 1), show("self2/n2", 1),
                                show("self2/n3", 1), show("self2/n4", 1)}}},
    };
    return table;
}

std::vector<std::string> level1::codeNeeds() {
    std::vector<std::string> paths{"puzz_panel/brush_mc"};
    for (int pot = 1; pot <= 6; ++pot) paths.push_back("paint" + std::to_string(pot));
    return paths;
}

void level1::initExtra() {
    for (int pot = 1; pot <= 6; ++pot)
        makeButton(find("paint" + std::to_string(pot)), Handler(this, &level1::paint_fun));
}

void level1::paint_fun(Event& ev) {
    str1 = numberAfter(ev.currentTarget->name(), "paint");
    if (Clip* brush = find("puzz_panel/brush_mc")) brush->gotoAndStop(str1);
}

}  // namespace ke
