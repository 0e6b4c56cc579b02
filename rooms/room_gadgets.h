#pragma once
// The clips placed in rooms that take part in the room machinery: the exit door, the
// clips whose frames reveal an item or set a flag, item close-ups and the room keypad.
// Each family is one class; its members differ by their layout settings (rooms/README.md).
#include "engine/clip.h"

namespace ke {

class Room;

// The exit door: 2 frames (opens at once) or 4 (frames 2 and 3 are the opening, 200 ms each).
// Its last frame reports the room as finished and makes `fin_door` lead on.
class FinalDoorClip : public Clip {
public:
    static ClassNeeds needs() { return {.minFrames = 2}; }
    void goThrough(Event&);

protected:
    void frameScript(int frame) override;
};

// RevealClip and FlagClip: what each frame does comes from {"frames": {"F": {...}}}.
class RoomGadget : public Clip {
public:
    static ClassNeeds needs() {
        return {.fromSettings = [](const nlohmann::json& settings) {
            return childrenNamedInSteps(settings, {"tap", "arm", "opens", "show"}, {"offer", "display"});
        }};
    }
    void tapped(Event&);
    void armed(Event&);
    void opens(Event&);

protected:
    void frameScript(int frame) override;

private:
    nlohmann::json stepOf(int frame) const;
    void makeTapLive(const std::string& path);
};

// The close-up of an examinable item: the room opens it when the item is selected; its close
// button gives the item back to the bar unless what it held has been taken.
class ItemCloseUpPanel : public Clip {
public:
    static ClassNeeds needs();
    void closeFun(Event&);

protected:
    void frameScript(int frame) override;
};

// The keypad panel of a code room (`pw6_pan`); the scene keypad `pw6_mc` echoes its text.
class RoomKeypad : public Clip {
public:
    static ClassNeeds needs();
    void digit(Event&);
    void clearFun(Event&);

protected:
    void frameScript(int frame) override;

private:
    void solved();
    void setTexts(const std::string& text);
};

}  // namespace ke
