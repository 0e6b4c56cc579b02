// The game binary: the desktop game, or a headless play of a script.
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/game.h"
#include "app/options.h"
#include "platform/script/script_runner.h"
#include "platform/sdl/desktop.h"
#include "promo/build_config.h"

namespace {

// Gives each sound file's name without folder or extension: "door.ogg" becomes "door". A sound
// present as both .ogg and .wav is listed twice, and the order is whatever the directory yields.
std::vector<std::string> soundNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec passed, a missing folder gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".ogg" || e.path().extension() == ".wav") names.push_back(e.path().stem().string());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ke::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    // A bad command line exits with 2, which keeps it apart from the 1 of a failed script or an
    // exception.
    if (!options) {
        std::fprintf(stderr, "keyhole-escape: %s\n%s", error.c_str(), ke::kUsage);
        return 2;
    }
    if (options->help || options->version) {
        // Help wins when both options are given.
        std::fputs(options->help ? ke::kUsage : ke::kVersion, stdout);
        return 0;
    }
    const auto assets = options->assetsDir.empty() ? ke::defaultAssetsDir() : options->assetsDir;
    const auto sounds = assets / "sounds";

    std::unique_ptr<ke::Game> game;
    const ke::StartGame start = [&](const ke::Services& services, ke::ArtLibrary& art) -> ke::Stage& {
        // Destroys any earlier game first; the assignment alone would build the new one while the
        // old still existed.
        game.reset();
        game = std::make_unique<ke::Game>(assets, services, options->seed, art);
        return game->stage();
    };

    try {
        if (options->headless) {
            ke::ScriptOptions s;
            s.script = options->script;
            s.dataDir = options->dataDir;
            s.seed = options->seed;
            s.byKeys = options->byKeys;
            s.soundNames = soundNames(sounds);
            s.allowedUrls = ke::allowedAddresses();
            const auto result = ke::runScript(s, start, std::cout);
            game.reset();
            return result.failed == 0 ? 0 : 1;
        }
        ke::DesktopOptions d;
        d.fullScreen = options->fullScreen;
        // Only the desktop game falls back to the default folder; a script run gets dataDir as
        // given, even when empty.
        d.dataDir = options->dataDir.empty() ? ke::FileStoreProvider::defaultDataDir() : options->dataDir;
        d.soundDir = sounds;
        d.allowedUrls = ke::allowedAddresses();
        d.screenshotFile = options->screenshotFile;
        d.screenshotAfterMs = options->screenshotAfterMs;
        d.endGame = [&] { game.reset(); };  // while the services it uses still exist
        return ke::runDesktop(d, start);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keyhole-escape: %s\n", e.what());
        return 1;
    }
}
