// One-shot effects: each starts and ends at silence and peaks at kEffectPeakDb.
#pragma once

#include "sound_generator/signal.h"

namespace ke::sound {

constexpr double kEffectPeakDb = -3.0;

// A wooden door: a slow gliding creak, then a soft thud as it swings to rest. About 1.2 s.
Samples renderDoorOpen();

// A drawer sliding open: a rising wooden scrape ending on a light knock. About 0.5 s.
Samples renderDrawerOpen();

// A keypad digit: a short clean beep. About 0.12 s.
Samples renderKeypadBeep();

}  // namespace ke::sound
