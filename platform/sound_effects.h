#pragma once
// The game's effects, by sound class name ("drawopen", "Numberset"): played once, whatever
// the music does. The game provides it over Audio; its parts reach it through the stage.
#include <string>

namespace ke {

class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    virtual void playsound(const std::string& name) = 0;
};

}  // namespace ke
