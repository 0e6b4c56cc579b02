#pragma once
// Where the game's read-only data (assets/, i18n/lang/) lives.
#include <filesystem>

namespace ke {

// Installed, the data sits in share/keyhole-escape2 beside the binary's bin/ folder, so any
// install prefix works; run from a build tree, it is the source tree.
std::filesystem::path gameDataRoot();

}  // namespace ke
