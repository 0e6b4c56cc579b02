#pragma once
// Doing a level's actions by their paths, as the player could now.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/guide/level_bench.h"

namespace ke {

inline std::vector<std::string> pathsOf(const std::vector<Action>& actions) {
    std::vector<std::string> paths;
    for (const Action& a : actions) paths.push_back(a.path);
    return paths;
}

// Does the first action open now at each path; a path with none fails the test.
inline void doActions(LevelBench& bench, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const std::vector<Action> now = actionsNow(bench.stage(), bench.area());
        const auto a = std::find_if(now.begin(), now.end(), [&](const Action& x) { return x.path == path; });
        ASSERT_NE(a, now.end()) << "nothing to do at " << path;
        perform(bench.stage(), *a);
    }
}

}  // namespace ke
