// A puzzle searched only along its answer: from any other state of its inside the same steps
// still bring it there, so the search loses no way out by leaving those states alone.
#include <gtest/gtest.h>

#include "rooms/puzzles.h"
#include "rooms/room.h"
#include "tests/guide/level_bench_steps.h"

namespace ke {

namespace {
constexpr int kRoom1 = 26, kRoom7 = 32;

// Presses a piece as a player who does not know the answer would, `times` times.
void pressPiece(LevelBench& bench, const std::string& path, int times) {
    for (int k = 0; k < times; ++k) doActions(bench, {path});
}

// Does the puzzle's next step (a Solve action goes on until the puzzle stands solved).
void solve(LevelBench& bench) {
    const auto guided = actionsNow(bench.stage(), bench.area(), true);
    const auto step = std::find_if(guided.begin(), guided.end(), [](const Action& a) { return a.kind == ActionKind::Solve; });
    ASSERT_NE(step, guided.end()) << "no step towards the answer";
    perform(bench.stage(), *step, [&] { return bench.area(); });
}
}  // namespace

TEST(Answers, WheelsTurnedPastTheirNumbersAreStillBroughtToTheCombination) {
    LevelBench bench;
    bench.start(kRoom1);
    doActions(bench, {"bgClip/self2"});
    const std::string wheels = "bgClip/num_puzz/wheels/n";
    for (const auto& [wheel, presses] : std::vector<std::pair<int, int>>{{1, 7}, {2, 1}, {3, 12}, {4, 9}})
        pressPiece(bench, wheels + std::to_string(wheel), presses);
    solve(bench);
    const Clip* room = roomNow(bench.stage());
    for (int wheel = 1; wheel <= 4; ++wheel)
        EXPECT_EQ(room->find("num_puzz/wheels/n" + std::to_string(wheel))->currentFrame(),
                  NumberWheels::combination()[static_cast<std::size_t>(wheel)])
            << "wheel " << wheel;
    const auto after = actionsNow(bench.stage(), bench.area(), true);
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const Action& a) { return a.kind == ActionKind::Solve; }))
        << "nothing is left to turn";
}

TEST(Answers, TilesTurnedAwayFromTheirFacesAreStillSolvedAndTheSolvingIsDone) {
    LevelBench bench;
    bench.start(kRoom7);
    doActions(bench, {"bgClip/puzz_mc"});
    // Face 1 turned away, a tile at face 4 sent round to 1 and on: every tile stands wrong.
    for (const int tile : {1, 5, 9}) pressPiece(bench, "bgClip/pan1/puzzle1/n" + std::to_string(tile), 2);
    solve(bench);
    const Room* room = roomNow(bench.stage());
    for (int tile = 1; tile <= 9; ++tile)
        EXPECT_EQ(room->find("pan1/puzzle1/n" + std::to_string(tile))->currentFrame(), 1) << "tile " << tile;
    EXPECT_TRUE(room->flag("a1")) << "solved, as the tiles' rows say";
}

}  // namespace ke
