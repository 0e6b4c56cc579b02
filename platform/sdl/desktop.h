#pragma once
// The desktop frontend: a window, the renderer, mouse and touch, keys, focus, sound.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/art_library.h"
#include "engine/stage.h"
#include "platform/services.h"

namespace ke {

struct DesktopOptions {
    std::optional<bool> fullScreen;        // full screen or a window; nothing: as last left
    std::filesystem::path dataDir;         // where the stores live
    std::filesystem::path soundDir;        // sound files by asset name
    std::vector<std::string> allowedUrls;  // the only addresses that may be opened
    std::string screenshotFile;            // write a PNG of the window ...
    double screenshotAfterMs = -1;         // ... this long after start, then quit
    // Called once when the loop ends, while the services and the art library still
    // exist: the place to destroy whatever StartGame built.
    std::function<void()> endGame;
};

// Runs until the game exits or the window is closed; returns the process exit code.
int runDesktop(const DesktopOptions& options, const StartGame& start);

}  // namespace ke
