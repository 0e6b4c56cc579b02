// The nine-tile puzzles of rooms 7 and 8 are dealt afresh for each seed, and whatever the deal
// the puzzle is solved by turning each tile to its first face.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "platform/script/script_runner.h"
#include "rooms/room.h"
#include "tests/support/temp_dir.h"

namespace ke {
namespace {

struct Deal {
    std::string order;       // ranArray2
    std::vector<int> faces;  // the scene copy's tiles n1..n9
};

std::string enterRoom(int room) {
    return "put levels stageCnt 2\nput levels selectCnt1 " + std::to_string(room) +
           "\nrestart\nwait 3000\ntap play_btn\ntap coml/comlevel/stage2\ntap leve" + std::to_string(room) +
           "\nwait 10\n";
}

// Plays a script with a seed; `look` sees the game as the script leaves it.
std::string play(const std::string& script, std::uint64_t seed, const std::function<void(Game&)>& look = {}) {
    test::TempDir dir("ke-tiles");
    std::ofstream(dir.path() / "tiles.play") << script;
    std::unique_ptr<Game> game;
    const StartGame start = [&](const Services& s, ArtLibrary& art) -> Stage& {
        game.reset();
        game = std::make_unique<Game>(defaultAssetsDir(), s, seed, art);
        return game->stage();
    };
    ScriptOptions options;
    options.script = dir.path() / "tiles.play";
    options.dataDir = dir.path() / "data";
    options.seed = seed;
    std::ostringstream out;
    runScript(options, start, out);
    if (look && game) look(*game);
    game.reset();
    return out.str();
}

Deal dealOf(int room, std::uint64_t seed) {
    Deal deal;
    play(enterRoom(room), seed, [&](Game& game) {
        auto* r = dynamic_cast<Room*>(game.root().linkedClip("bgClip"));
        ASSERT_NE(r, nullptr);
        deal.order = *r->field("ranArray2");
        for (int k = 1; k <= 9; ++k) deal.faces.push_back(r->find("puzz_mc/n" + std::to_string(k))->currentFrame());
    });
    return deal;
}

TEST(TileShuffle, TwoSeedsDealTwoPatternsAndEachIsSolvedByTurningEveryTileToItsFirstFace) {
    struct Case {
        int room;
        const char* panel;   // the puzzle inside the room's tile panel
        const char* solved;  // the room flag set once the tiles are solved
    };
    for (const Case c : {Case{7, "pan1/puzzle1", "a1"}, Case{8, "pan1/puzzle1", "a5"}}) {
        const Deal one = dealOf(c.room, 1), other = dealOf(c.room, 5);
        EXPECT_NE(one.order, other.order) << "room " << c.room;
        for (std::uint64_t seed : {1, 5}) {
            const Deal deal = seed == 1 ? one : other;
            ASSERT_EQ(deal.faces.size(), 9u);
            EXPECT_NE(deal.faces, std::vector<int>(9, 1)) << "no deal starts solved";
            std::string script = enterRoom(c.room) + "tap bgClip/puzz_mc\nwait 1000\n";
            for (int k = 1; k <= 9; ++k)
                for (int t = (5 - deal.faces[static_cast<std::size_t>(k - 1)]) % 4; t > 0; --t)
                    script += std::string("tap bgClip/") + c.panel + "/n" + std::to_string(k) + "\n";
            script += "wait 300\nexpect room " + std::string(c.solved) + " true\nexpect bgClip/puzz_mc frame 2\n";
            const std::string out = play(script, seed);
            EXPECT_NE(out.find(" 0 failed"), std::string::npos) << "room " << c.room << " seed " << seed << "\n" << out;
        }
    }
}

}  // namespace
}  // namespace ke
