#pragma once
// The keypad of the corridor: one panel serves the study's code box and the photo.
#include <string>

#include "engine/clip.h"

namespace ke {

// The panel `panel_pw1`: its second frame only returns to the first, which builds the
// display and the keypad afresh.
class KeypadPanel : public Clip {
public:
    static ClassNeeds needs() { return {.children = {{"dis_txt", "1"}, {"close1", "1"}, {"pass", "1"}}, .minFrames = 2}; }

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
