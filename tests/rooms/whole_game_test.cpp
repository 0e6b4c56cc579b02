// The whole game in one run: the corridor's play through all 25 doors, then each room's play
// from the moment its room is built to its exit door, one after another, as a player who never
// leaves the game would meet them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "promo/build_config.h"
#include "tests/support/game_play.h"

namespace ke {
namespace {

const std::filesystem::path kPlays = std::filesystem::path(KE_SOURCE_DIR) / "tests/plays";

std::vector<std::string> linesOf(const std::string& play) {
    std::ifstream in(kPlays / play);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Room N's play between its choice on the room list and the tap through its open door. Advert
// counts are left out: they count from the start of a play, and here the game has gone on.
std::string roomBody(int room) {
    char name[16];
    std::snprintf(name, sizeof name, "room%02d.play", room);
    const std::string chosen = "tap leve" + std::to_string(room);
    std::string body;
    bool in = false;
    for (const std::string& line : linesOf(name)) {
        if (!in) {
            in = line == chosen;
            continue;
        }
        if (line.rfind("expect count ad", 0) == 0) continue;
        if (line == "tap bgClip/final_door/fin_door") return body;
        body += line + "\n";
    }
    ADD_FAILURE() << name << " has no tap through its exit door after " << chosen;
    return body;
}

// The virtual time since the script's last restart, from its waits and frames.
double elapsedMs(const std::string& script) {
    std::istringstream in(script);
    double ms = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string cmd;
        double n = 0;
        words >> cmd >> n;
        if (cmd == "restart") ms = 0;
        if (cmd == "wait") ms += n;
        if (cmd == "frames") ms += n * 1000 / 60;
    }
    return ms;
}

// How a room is entered here as in its own play: dealt from a fresh seed, and at a moment
// on the same step of the display's frames (its play chose it at a whole 50 ms).
std::string enterAsItsPlayDoes(const std::string& script, const std::string& tap) {
    const double phase = std::fmod(elapsedMs(script), 50);
    return "seed 1\n" + (phase > 0 ? "wait " + std::to_string(50 - phase) + "\n" : "") + tap + "\n";
}

TEST(WholeGame, TwentyFiveDoorsAndTenRoomsInOneRun) {
    std::string script;
    for (const std::string& line : linesOf("doors_01_25.play")) script += line + "\n";
    script += enterAsItsPlayDoes(script, "tap leve1");
    for (int room = 1; room <= 10; ++room) {
        script += roomBody(room);
        script += enterAsItsPlayDoes(script, "tap bgClip/final_door/fin_door");
    }
    script += "expect screen play_again_bg\nexpect store levels selectCnt1 10\nexpect store levels selectCnt 25\n";

    const std::string out = test::playTheGame(script, "whole.play", allowedAddresses());
    EXPECT_NE(out.find(" 0 failed"), std::string::npos) << out;
}

}  // namespace
}  // namespace ke
