// A small room for the music. Run over the loop until its tail has settled, so the
// echoes of the last bar are already in the first one.
#pragma once

#include "sound_generator/signal.h"

namespace ke::sound {

// Returns only the wet signal, one loop long.
Samples loopReverb(const Samples& dryLoop);

}  // namespace ke::sound
