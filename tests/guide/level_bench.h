#pragma once
// A headless game with every level unlocked, that starts any of the 35 levels afresh: doors
// 1 to 25 from the door list, rooms 1 to 10 (levels 26 to 35) from the room list.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.h"
#include "guide/level_search.h"
#include "platform/script/headless_launch.h"

namespace ke {

class LevelBench {
public:
    static constexpr int kLevels = 35, kDoors = 25;
    LevelBench();
    ~LevelBench();

    Stage& stage() { return game_->stage(); }
    // Level 1..35 from its list, the random source seeded alike each time, settled.
    void start(int level);
    PlayArea area() const;
    SearchSubject subject(int level);
    static std::string name(int level);
    // The levels a test walks in the suite (heavy: false), or apart, with
    // --gtest_also_run_disabled_tests (heavy: true).
    static std::vector<int> levels(bool heavy);
    static bool heavy(int level);
    // "door_5", "room_2": a test's name for its level.
    static std::string testName(const testing::TestParamInfo<int>& info);

private:
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessLaunch> launch_;
};

}  // namespace ke
