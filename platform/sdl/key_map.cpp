/*
 * Turns SDL scancodes, pad buttons and left-stick motion into the game's keys. The two lookups
 * scan constant tables and keep no state. Pads owns the open controllers and remembers which way
 * each stick axis last leaned, both by SDL's instance id. A pad is added by device index, but
 * removed and moved go by that id.
 */
#include "platform/sdl/key_map.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ke {

namespace {
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_ESCAPE, Key::Back}, {SDL_SCANCODE_AC_BACK, Key::Back}, {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_RETURN, Key::Press}, {SDL_SCANCODE_KP_ENTER, Key::Press}, {SDL_SCANCODE_SPACE, Key::Press},
    {SDL_SCANCODE_H, Key::Hint},      {SDL_SCANCODE_1, slotKey(1)},        {SDL_SCANCODE_2, slotKey(2)},
    {SDL_SCANCODE_3, slotKey(3)},     {SDL_SCANCODE_4, slotKey(4)},        {SDL_SCANCODE_5, slotKey(5)},
    {SDL_SCANCODE_6, slotKey(6)},     {SDL_SCANCODE_7, slotKey(7)},        {SDL_SCANCODE_8, slotKey(8)},
    {SDL_SCANCODE_9, slotKey(9)},     {SDL_SCANCODE_0, slotKey(10)},
};

constexpr std::pair<Uint8, Key> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_A, Key::Press},
    {SDL_CONTROLLER_BUTTON_B, Key::Back},
    {SDL_CONTROLLER_BUTTON_Y, Key::Hint},
    {SDL_CONTROLLER_BUTTON_START, Key::Options},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::BarPrevious},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::BarNext},
};

// A stick counts as pushed past half its travel and as back once under a quarter.
constexpr int kPushed = 16000, kBack = 8000;
}  // namespace

Key keyOfScancode(SDL_Scancode code, Uint16 mods) {
    // Tab is settled before the table because Shift changes its meaning; table entries ignore the
    // modifiers.
    if (code == SDL_SCANCODE_TAB) return (mods & KMOD_SHIFT) ? Key::Previous : Key::Next;
    for (const auto& [c, k] : kKeys)
        if (c == code) return k;
    return Key::Other;
}

std::optional<Key> keyOfButton(Uint8 button) {
    for (const auto& [b, k] : kButtons)
        if (b == button) return k;
    return std::nullopt;
}

Pads::Pads() {
    // Without the subsystem no pad is ever seen, and the keyboard and mouse play as before.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) std::fprintf(stderr, "keyhole-escape: no gamepads: %s\n", SDL_GetError());
}

Pads::~Pads() {
    // Controllers are closed while their subsystem is still up, since quitting it first could
    // leave these handles dangling.
    for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Pads::added(Sint32 deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens of the same device, so closing here drops only the extra reference and the
    // stored handle stays valid.
    if (open_.contains(id)) {
        SDL_GameControllerClose(pad);  // announced again: it is open already
        return;
    }
    open_[id] = pad;
}

void Pads::removed(SDL_JoystickID id) {
    const auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    std::erase_if(leaning_, [id](const auto& entry) { return entry.first.first == id; });
}

std::optional<Key> Pads::moved(const SDL_ControllerAxisEvent& e) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    int& lean = leaning_[{e.which, e.axis}];
    const int now = e.value > kPushed ? 1 : e.value < -kPushed ? -1 : 0;
    // Between the two thresholds the lean is kept, so a wavering stick does not repeat. At 17000 X
    // gives Right and lean 1; 12000 changes nothing, and 17000 again is silent. Only 7000 clears
    // it for another Right, while a jump straight to -17000 gives Left at once, as -1 differs from
    // 1.
    if (std::abs(e.value) < kBack) lean = 0;
    if (now == 0 || now == lean) return std::nullopt;
    lean = now;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) return now > 0 ? Key::Right : Key::Left;
    // SDL's Y axis grows downwards, so a positive value is Down.
    return now > 0 ? Key::Down : Key::Up;
}

}  // namespace ke
