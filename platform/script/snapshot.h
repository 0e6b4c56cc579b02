#pragma once
// A picture of the stage as the frontend would draw it, made without a window.
#include <filesystem>

namespace ke {

class Stage;

// Draws the stage at its display scale into a PNG; false when it could not be written.
bool writeSnapshot(Stage& stage, const std::filesystem::path& file);

}  // namespace ke
