#pragma once
// The command line of the game binary.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ke {

struct Options {
    bool help = false;     // print kUsage and quit
    bool version = false;  // print kVersion and quit
    bool headless = false;
    std::filesystem::path script;
    bool byKeys = false;  // the script's taps and drags by the focus keys
    std::filesystem::path dataDir;  // empty: the user's data directory (a temporary one headless)
    std::filesystem::path assetsDir;
    std::uint64_t seed = 1;
    // Full screen or a window; nothing: as the player last left the game.
    std::optional<bool> fullScreen;
    std::string screenshotFile;
    double screenshotAfterMs = -1;
};

// Nothing (and a message in `error`) when the arguments make no sense.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
extern const char* const kUsage;
extern const char* const kVersion;

}  // namespace ke
