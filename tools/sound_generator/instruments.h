// The three voices of the background music, each adding its notes into a loop.
#pragma once

#include <cstddef>

#include "sound_generator/loop_buffer.h"

namespace ke::sound {

struct Note {
    std::size_t start;   // sample index into the loop
    std::size_t length;  // how long the note is held, in samples
    double midi;
    double velocity;  // 0..1
};

// Soft detuned pad: slow swell while held, long release after.
void addPadNote(LoopBuffer& loop, const Note& note);

// Music-box tine: a quick, click-free strike and decaying partials; the held length is ignored.
void addMusicBoxNote(LoopBuffer& loop, const Note& note);

// Low, round pulse under the chords.
void addBassPulse(LoopBuffer& loop, const Note& note);

}  // namespace ke::sound
