// Every drawer of the corridor, in its scene or close-up, opened by its own taps: the drawer
// sound plays for exactly the drawers that have one, and the table covers every drawer placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "app/game.h"
#include "engine/symbol.h"
#include "tests/support/game_play.h"

namespace ke {
namespace {

struct Drawer {
    int scene;
    std::vector<std::string> reach;  // taps that bring it into view: a close-up item taken and selected
    int reachSounds;                 // drawer sounds those taps play
    std::string path;
    std::vector<std::string> taps;  // its tap parts, in order
    bool sound;
};

std::vector<std::string> closeUp(const std::string& holder, int item, bool tapHolder = true) {
    std::vector<std::string> taps;
    if (tapHolder) taps.push_back(holder + "/drawhit");
    taps.push_back((holder.empty() ? "" : holder + "/") + "object" + std::to_string(item));
    taps.push_back("inv_box/obj" + std::to_string(item));
    return taps;
}

const std::vector<Drawer> kDrawers = {
    {1, {}, 0, "console_mc", {"drawhit"}, true},  // the decoy
    {2, {}, 0, "drawer_mc", {"drawhit"}, true},
    {2, closeUp("drawer_mc", 3), 1, "panel1/jbox", {"clic"}, false},
    {3, {}, 0, "post_mc", {"drawhit"}, false},
    {3, closeUp("post_mc", 5), 0, "panel2/letter", {"drawhit"}, false},
    {4, {}, 0, "cupboard_mc", {"drawhit"}, true},
    {4, closeUp("cupboard_mc", 6), 1, "panel3/tin", {"drawhit"}, false},
    {5, {}, 0, "bg/desk_mc", {"drawhit"}, true},
    {6, {}, 0, "cupboard_mc", {"drawhit"}, false},
    {6, closeUp("cupboard_mc", 8), 0, "panel4/book_mc", {"drawhit"}, false},
    {7, {}, 0, "sideboard_mc", {"drawhit"}, true},
    {7, closeUp("sideboard_mc", 9), 1, "panel5/vase_mc", {"hit"}, false},
    {8, {}, 0, "bureau_mc", {"drawhit"}, true},
    {8, closeUp("bureau_mc", 10), 1, "panel6/purse_mc", {"hit1", "hit2", "hit3"}, false},
    {9, {}, 0, "chest_mc", {"drawhit"}, true},
    {10, {}, 0, "sideboard_mc", {"drawhit"}, true},
    {11, {}, 0, "cabinet_mc", {"drawhit"}, true},
    {11, {}, 0, "bench_mc", {"drawhit"}, true},
    {12, closeUp("", 17, false), 0, "panel9/tackle", {"hit"}, false},
    {13, {"bg/swit_mc/swit", "bg/object20", "inv_box/obj20"}, 0, "panel11/jug", {"jug"}, false},
    {14, {}, 0, "sink_mc", {"drawhit"}, true},
    {15, {}, 0, "hamper_mc", {"drawhit"}, true},
    {17, closeUp("trolley_mc", 25, false), 0, "panel13/teapot", {"drawhit"}, false},
    {18, {}, 0, "sideboard_mc", {"drawhit"}, true},
    {19, {"globe"}, 0, "chart_mc", {"drawhit"}, true},
    {20, {}, 0, "locker_mc", {"drawhit"}, true},
    {20, closeUp("locker_mc", 27), 1, "panel14/lantern", {"light"}, false},
    {21, {}, 0, "trunk_mc", {"hit1", "hit2"}, false},
    {21, {"trunk_mc/hit1", "trunk_mc/hit2", "trunk_mc/object31", "inv_box/obj31"}, 0, "panel17/diary", {"book"}, false},
    {22, closeUp("pedestal_mc", 33, false), 0, "panel19/sewbox_mc", {"drawhit"}, false},
    {23, closeUp("", 35, false), 0, "panel20/musicbox_mc", {"hit1", "hit2", "hit3"}, false},
    {25, closeUp("", 38, false), 0, "panel21/base", {"drawhit"}, false},
};

std::string describe(const Drawer& d) {
    return "level" + std::to_string(d.scene) + " " + d.path + (d.sound ? ", with" : ", without") + " the drawer sound";
}

// One run through every drawer: the door list, its scene, what brings the drawer into view,
// its taps, and its close-up closed again. The sound count runs on over the whole run, so each
// drawer's own sounds are the change between the count lines around its taps.
struct AllDrawers {
    std::string script;
    std::vector<int> rowOfLine;                        // the drawer of each line, -1 for none
    std::vector<std::pair<int, int>> countLinesOfRow;  // before and after its taps
};

AllDrawers scriptOfAllDrawers() {
    AllDrawers all;
    auto line = [&](const std::string& text, int row) {
        all.script += text + "\n";
        all.rowOfLine.push_back(row);
        return static_cast<int>(all.rowOfLine.size());
    };
    for (const char* start :
         {"put levels selectCnt 25", "restart", "wait 3000", "tap play_btn", "tap coml/comlevel/stage1"})
        line(start, -1);
    int sounds = 0;
    for (int row = 0; row < static_cast<int>(kDrawers.size()); ++row) {
        const Drawer& d = kDrawers[static_cast<std::size_t>(row)];
        line("goto level_page", row);
        line("tap lev" + std::to_string(d.scene), row);
        for (const std::string& tap : d.reach) line("tap " + tap, row);
        sounds += d.reachSounds;
        const int before = line("expect count sound:drawopen " + std::to_string(sounds), row);
        for (const std::string& tap : d.taps) line("tap " + d.path + "/" + tap, row);
        line("expect " + d.path + " frame " + std::to_string(d.taps.size() + 1), row);
        sounds += d.sound ? 1 : 0;
        const int after = line("expect count sound:drawopen " + std::to_string(sounds), row);
        all.countLinesOfRow.emplace_back(before, after);
        if (d.path.rfind("panel", 0) == 0) line("tap " + d.path.substr(0, d.path.find('/')) + "/close1", row);
    }
    return all;
}

TEST(CorridorDrawers, EachDrawerSoundsOnlyWhereItHasTheDrawerSound) {
    const AllDrawers all = scriptOfAllDrawers();
    const std::string out = test::playTheGame(all.script, "drawers.play");

    // Failed lines by number; a count line's failure says how far the count is off.
    std::map<int, std::string> failed;
    std::map<int, int> countOff;
    std::istringstream lines(out);
    for (std::string text; std::getline(lines, text);) {
        const auto at = text.find("drawers.play:");
        if (text.rfind("FAIL ", 0) != 0 || at == std::string::npos) continue;
        const int no = std::atoi(text.c_str() + at + 13);
        failed[no] = text.substr(text.find(": ", at) + 2);
        int expected = 0, found = 0;
        if (std::sscanf(failed[no].c_str(), "expected count sound:drawopen %d — found %d", &expected, &found) == 2)
            countOff[no] = found - expected;
    }
    for (const auto& [no, what] : failed) {
        const int row = no >= 1 && no <= static_cast<int>(all.rowOfLine.size()) ? all.rowOfLine[no - 1] : -1;
        if (countOff.count(no)) continue;
        ADD_FAILURE() << (row < 0 ? "getting there" : describe(kDrawers[static_cast<std::size_t>(row)])) << ": "
                      << what;
    }
    for (std::size_t row = 0; row < kDrawers.size(); ++row) {
        const auto [before, after] = all.countLinesOfRow[row];
        const int own = countOff[after] - countOff[before];
        EXPECT_EQ(own, 0) << describe(kDrawers[row]) << ": " << (own > 0 ? "more" : "fewer") << " drawer sounds";
    }
}

TEST(CorridorDrawers, TheTableHoldsEveryDrawerTheCorridorPlaces) {
    Library library;
    library.loadDirectory(defaultAssetsDir() / "layouts");
    std::vector<std::string> placed, listed;
    for (const auto& [name, symbol] : library.symbols())
        for (const Placement& p : symbol.placements)
            if (const Symbol* s = library.find(p.symbol); s && s->className == "DrawerClip") placed.push_back(p.name);
    for (const Drawer& d : kDrawers) listed.push_back(d.path.substr(d.path.rfind('/') + 1));
    std::sort(placed.begin(), placed.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, placed);
}

}  // namespace
}  // namespace ke
