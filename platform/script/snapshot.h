#pragma once
// A picture of the window as the frontend would draw it, made without a window.
#include <filesystem>

namespace ke {

class Stage;

// What a snapshot draws: the window as the player sees it, or the game's stage without what
// lies over it (the house adverts).
enum class SnapshotLayers { Window, StageAlone };

// Draws the stage at its display scale into a PNG; false when it could not be written.
bool writeSnapshot(Stage& stage, const std::filesystem::path& file, SnapshotLayers layers = SnapshotLayers::Window);

}  // namespace ke
