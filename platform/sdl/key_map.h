#pragma once
// The keyboard's keys and the pad's buttons as the game's keys.
#include <map>
#include <optional>

#include <SDL.h>

#include "engine/event.h"

namespace ke {

// Escape and the system's back key are Back; keys the game does not use are Other.
Key keyOfScancode(SDL_Scancode code, Uint16 mods);

// None for buttons the game leaves alone.
std::optional<Key> keyOfButton(Uint8 button);

// The pads plugged in, before or during play, and their left sticks: a stick pushed well
// over to one side is one arrow, and it must come back near the middle before it gives another.
class Pads {
public:
    Pads();
    ~Pads();
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    void added(Sint32 deviceIndex);
    void removed(SDL_JoystickID id);
    std::optional<Key> moved(const SDL_ControllerAxisEvent& e);

private:
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<std::pair<SDL_JoystickID, Uint8>, int> leaning_;  // -1, 0 or 1 per stick axis
};

}  // namespace ke
