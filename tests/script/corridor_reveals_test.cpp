// The clips that an item opens in the corridor's scenes and close-ups: each is one of the
// reveal members, with that member's target, steps and key frame, and the five scene members
// with a numbered target are used once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "tests/support/game_play.h"

namespace ke {
namespace {

struct Member {
    std::string target;
    std::vector<int> steps;  // ms each step frame lasts, from frame 2 on
    bool operator==(const Member&) const = default;
};

// The reveal members: a target, its step frames, the last frame offering the key.
const std::vector<Member> kSceneMembers = {
    {"glahit1", {300, 300}}, {"glahit1", {300, 300, 300}}, {"soahit1", {300}}, {"drahit1", {300}}, {"drahit1", {}},
};
const std::vector<Member> kCloseUpMembers = {{"hit", {300}}, {"hit", {500}}};

struct Reveal {
    int scene;
    std::vector<std::string> reach;  // taps up to the item selected, next to the clip
    std::string clip;
    Member member;
};

const std::vector<Reveal> kReveals = {
    {1, {"stand_mc/object2", "inv_box/obj2"}, "box", {"glahit1", {300, 300}}},
    {11,
     {"cabinet_mc/drawhit", "bench_mc/drawhit", "cabinet_mc/object14", "bench_mc/object15", "inv_box/obj14",
      "inv_box/obj15", "panel8/stick/hit", "panel8/stick/object16", "panel8/close1", "inv_box/obj16"},
     "tube",
     {"glahit1", {300, 300, 300}}},
    {16, {"object24", "inv_box/obj24"}, "wash", {"soahit1", {300}}},
    {18, {"sideboard_mc/drawhit", "sideboard_mc/object26", "inv_box/obj26"}, "table", {"drahit1", {300}}},
    {22,
     {"pedestal_mc/object33", "inv_box/obj33", "panel19/sewbox_mc/drawhit", "panel19/sewbox_mc/object34",
      "panel19/close1", "inv_box/obj34"},
     "tank",
     {"drahit1", {}}},
    {12,
     {"object17", "object18", "inv_box/obj17", "panel9/tackle/hit", "wait 300", "panel9/tackle/object19",
      "panel9/close1", "inv_box/obj18", "inv_box/obj19"},
     "panel10/bucket",
     {"hit", {300}}},
    {15,
     {"hamper_mc/drawhit", "hamper_mc/object23", "bg/swit_mc/swit", "bg/object22", "inv_box/obj22", "inv_box/obj23"},
     "panel12/hat",
     {"hit", {300}}},
    {20,
     {"locker_mc/drawhit", "locker_mc/object27", "object30", "inv_box/obj30", "panel16/stash/object29",
      "panel16/close1", "inv_box/obj27", "panel14/lantern/light", "panel14/lantern/object28", "panel14/close1",
      "inv_box/obj29", "inv_box/obj28"},
     "panel15/ice",
     {"hit", {500}}},
};

std::string describe(const Reveal& r) { return "level" + std::to_string(r.scene) + " " + r.clip; }

// The item used on the clip's target: frame 2 at once, each step frame for its time to the
// millisecond, and the key offered on the last frame only. One run through all of them, by way
// of the door list; the lines of each clip are numbered so that a failure names its clip.
std::string scriptOfAll(std::vector<int>& rowOfLine) {
    std::string s;
    auto line = [&](const std::string& text, int row) {
        s += text + "\n";
        rowOfLine.push_back(row);
    };
    for (const char* start :
         {"put levels selectCnt 25", "restart", "wait 3000", "tap play_btn", "tap coml/comlevel/stage1"})
        line(start, -1);
    for (int row = 0; row < static_cast<int>(kReveals.size()); ++row) {
        const Reveal& r = kReveals[static_cast<std::size_t>(row)];
        line("goto level_page", row);
        line("tap lev" + std::to_string(r.scene), row);
        for (const std::string& tap : r.reach) line((tap.rfind("wait", 0) == 0 ? "" : "tap ") + tap, row);
        line("tap " + r.clip + "/" + r.member.target, row);
        line("expect " + r.clip + " frame 2", row);
        int frame = 2;
        for (int ms : r.member.steps) {
            line("expect " + r.clip + "/object1 exists false", row);
            line("wait " + std::to_string(ms - 1), row);
            line("expect " + r.clip + " frame " + std::to_string(frame), row);
            line("wait 1", row);
            line("expect " + r.clip + " frame " + std::to_string(++frame), row);
        }
        line("expect " + r.clip + "/object1 pressable true", row);
        line("wait 1000", row);
        line("expect " + r.clip + " frame " + std::to_string(frame), row);
        line("tap " + r.clip + "/object1", row);
        line("expect inv_box/obj1 visible true", row);
        if (r.clip.rfind("panel", 0) == 0) line("tap " + r.clip.substr(0, r.clip.find('/')) + "/close1", row);
    }
    return s;
}

TEST(CorridorReveals, EachClipIsOneOfTheMembersAndStepsToItsKeyFrameInItsTimes) {
    // The five scene members with a numbered target are used once each; a close-up's clip
    // is one of the close-up members.
    std::map<std::size_t, int> sceneUses;
    for (const Reveal& r : kReveals) {
        const bool inCloseUp = r.clip.rfind("panel", 0) == 0;
        const auto& members = inCloseUp ? kCloseUpMembers : kSceneMembers;
        const auto it = std::find(members.begin(), members.end(), r.member);
        ASSERT_NE(it, members.end()) << describe(r);
        if (!inCloseUp) ++sceneUses[static_cast<std::size_t>(it - members.begin())];
    }
    for (std::size_t m = 0; m < kSceneMembers.size(); ++m)
        ASSERT_EQ(sceneUses[m], 1) << kSceneMembers[m].target << " with " << kSceneMembers[m].steps.size() << " steps";

    std::vector<int> rowOfLine;
    const std::string out = test::playTheGame(scriptOfAll(rowOfLine), "reveals.play");
    std::istringstream lines(out);
    for (std::string text; std::getline(lines, text);) {
        const auto at = text.find("reveals.play:");
        if (text.rfind("FAIL ", 0) != 0 || at == std::string::npos) continue;
        const int no = std::atoi(text.c_str() + at + 13);
        const int row =
            no >= 1 && no <= static_cast<int>(rowOfLine.size()) ? rowOfLine[static_cast<std::size_t>(no - 1)] : -1;
        ADD_FAILURE() << (row < 0 ? "getting there" : describe(kReveals[static_cast<std::size_t>(row)])) << ": "
                      << text.substr(text.find(": ", at) + 2);
    }
    EXPECT_NE(out.find(" 0 failed"), std::string::npos);
}

}  // namespace
}  // namespace ke
