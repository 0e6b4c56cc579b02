#pragma once
// Sound by asset name: the music loop and the effects.
#include <string>

namespace ke {

class Audio {
public:
    virtual ~Audio() = default;
    // Plays the sound asset NAME from startMs, repeated `loops` more times after the first.
    // Returns false when no such sound exists (nothing is played).
    virtual bool play(const std::string& name, double startMs, int loops) = 0;
    // Silences every sound that is playing, music and effects alike.
    virtual void stopAll() = 0;
};

}  // namespace ke
