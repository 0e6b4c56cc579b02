#pragma once
// The desktop frontend: a window, the renderer, mouse and touch, keys, focus, sound.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/art_library.h"
#include "engine/stage.h"
#include "platform/services.h"

namespace ke {

struct DesktopOptions {
    bool windowed = false;                 // keep a 1280 by 720 window instead of full screen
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
