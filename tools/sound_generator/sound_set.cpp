/*
 * Pairs each output file name with the function that renders it, then renders and writes them one
 * after another. An exception ends the run, leaving the files already written in place.
 */
#include "sound_generator/sound_set.h"

#include <array>

#include "sound_generator/background_music.h"
#include "sound_generator/sound_effects.h"
#include "sound_generator/wav_file.h"

namespace ke::sound {

namespace {
constexpr std::array kSounds{
    GeneratedSound{"bgSound.wav", renderBackgroundMusic},
    GeneratedSound{"doorOpenSound.wav", renderDoorOpen},
    GeneratedSound{"drawopen.wav", renderDrawerOpen},
    GeneratedSound{"Numberset.wav", renderKeypadBeep},
};
}  // namespace

// The span stays valid because the table has static storage.
std::span<const GeneratedSound> gameSounds() { return kSounds; }

void writeGameSounds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const GeneratedSound& sound : kSounds) writeWav(folder / sound.fileName, sound.render());
}

}  // namespace ke::sound
