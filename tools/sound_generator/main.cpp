// Writes the game's music and effects: sound_generator OUTPUT_DIR
#include <exception>
#include <iostream>

#include "sound_generator/sound_set.h"

// Exits with 0 on success, 2 on a wrong argument count, and 1 when rendering or writing throws,
// with the reason on stderr.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_generator OUTPUT_DIR\n";
        return 2;
    }
    try {
        ke::sound::writeGameSounds(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "sound_generator: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
