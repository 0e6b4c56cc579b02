#pragma once
// Events of the display tree and the stage.
namespace ke {

class Clip;

enum class EventType {
    Down,
    Up,
    Click,
    Over,
    Out,      // pointer events on clips; they bubble to the ancestors
    Move,     // pointer move, heard on the stage
    Tick,     // once per display frame, heard on the stage
    KeyDown,  // heard on the stage; set `consumed` to keep the system from acting
    Activate,
    Deactivate,  // the application gains / loses focus, heard on the stage
};

// Back is the system's back key; Other any key the game does not use. The rest move and press
// the focus over what can be pressed; a keyboard's keys and a pad's buttons arrive as these.
enum class Key {
    Back,
    Other,
    Left,
    Right,
    Up,
    Down,
    Next,      // Tab: on in reading order
    Previous,  // Shift+Tab
    Press,     // Enter, Space, the pad's A
    Hint,
    Options,      // the pad's Start
    BarNext,      // the pad's shoulders step through the bar
    BarPrevious,
    Slot1,  // Slot1 .. Slot10: the bar's slots, keys 1 to 9 and 0
    Slot10 = Slot1 + 9,
};

// The key that selects the bar's slot n (1 to 10).
constexpr Key slotKey(int n) { return static_cast<Key>(static_cast<int>(Key::Slot1) + n - 1); }
// The bar's slot a key selects, or 0.
constexpr int slotOf(Key k) {
    const int n = static_cast<int>(k) - static_cast<int>(Key::Slot1) + 1;
    return n >= 1 && n <= 10 ? n : 0;
}

struct Event {
    EventType type;
    Clip* target = nullptr;         // the object hit
    Clip* currentTarget = nullptr;  // the object whose listener is running
    double stageX = 0;
    double stageY = 0;
    Key key = Key::Other;
    bool consumed = false;
};

}  // namespace ke
