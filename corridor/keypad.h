#pragma once
// The keypad of the corridor: one panel serves the study's code box and the photo.
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"

namespace ke {

// The code of each scene that has one: what must have happened for the keypad to take it,
// the clip that then shows its frame 2, and an item that leaves the bar with it (0: none).
struct KeypadCode {
    std::string_view scene;
    enum class Ready { AfterLampRepair, AfterSetV } ready;  // t1, setV
    std::string_view digits;
    std::string_view opens;
    int leaves = 0;
};
extern const std::vector<KeypadCode> kKeypadCodes;

// The panel `panel_pw1`: its second frame only returns to the first, which builds the
// display and the keypad afresh.
class KeypadPanel : public Clip {
public:
    static ClassNeeds needs() {
        return {.children = {{"dis_txt", "1"}, {"close1", "1"}, {"pass", "1"}}, .minFrames = 2};
    }

protected:
    void frameScript(int frame) override;
};

#define KEYPAD_FIELDS(X) X(int, s, 0) X(std::string, st, "")

class KeypadLock : public Clip {
public:
    KE_FIELDS(KEYPAD_FIELDS)
    static ClassNeeds needs();
    void digitFun(Event&);
    void clearFun(Event&);

protected:
    void onCreate() override;

private:
    TextField* display() const;
    void openLock();
};

}  // namespace ke
