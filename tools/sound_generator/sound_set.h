// Every sound the game ships, by the file name the game looks it up under.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "sound_generator/signal.h"

namespace ke::sound {

struct GeneratedSound {
    std::string_view fileName;
    Samples (*render)();
};

std::span<const GeneratedSound> gameSounds();

// Renders and writes them all into an existing or new folder. Throws on a write failure.
void writeGameSounds(const std::filesystem::path& folder);

}  // namespace ke::sound
