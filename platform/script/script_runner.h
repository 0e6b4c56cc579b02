#pragma once
// Runs the game headless from a play script: taps by path through real hit testing,
// the virtual clock, restarts on the same data directory, and `expect` lines.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ke {

struct ScriptOptions {
    std::filesystem::path script;
    std::filesystem::path dataDir;  // empty: a fresh temporary directory
    std::uint64_t seed = 1;
    std::vector<std::string> soundNames;   // the sound assets that exist
    std::vector<std::string> allowedUrls;  // the addresses the build allows
    bool byKeys = false;                   // taps and drags played by the focus keys
};

struct ScriptResult {
    int passed = 0;  // expect lines that held
    int failed = 0;  // every line that failed
};

// Prints a FAIL line per failed line and the closing "N passed, M failed" to `out`.
ScriptResult runScript(const ScriptOptions& options, const StartGame& start, std::ostream& out);

}  // namespace ke
