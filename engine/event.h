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

enum class Key { Back, Other };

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
