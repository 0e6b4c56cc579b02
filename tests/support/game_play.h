#pragma once
// A play over the real game: the shipped assets, every sound, a fresh data directory.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/script/script_runner.h"
#include "tests/support/temp_dir.h"

namespace ke::test {

// Runs `script` and returns what the runner printed; failures are named by `name`'s lines.
inline std::string playTheGame(const std::string& script, const std::string& name,
                               const std::vector<std::string>& allowedUrls = {}) {
    TempDir dir("ke-play");
    std::ofstream(dir.path() / name) << script;
    std::unique_ptr<Game> game;
    const StartGame start = [&](const Services& s, ArtLibrary& art) -> Stage& {
        game.reset();
        game = std::make_unique<Game>(defaultAssetsDir(), s, 1, art);
        return game->stage();
    };
    ScriptOptions options;
    options.script = dir.path() / name;
    options.soundNames = {"drawopen", "doorOpenSound", "Numberset", "bgSound"};
    options.allowedUrls = allowedUrls;
    std::ostringstream out;
    runScript(options, start, out);
    game.reset();
    return out.str();
}

}  // namespace ke::test
