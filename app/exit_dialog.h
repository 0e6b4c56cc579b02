#pragma once
// The device and the back key: display set-up, keep-awake, and the exit dialog
// `gamesClose_mc` the back key brings up.
#include "engine/clip.h"
#include "engine/lifetime.h"

namespace ke {

class Sound;

class ExitDialog : public Lifetime {
public:
    // The dialog lies on `screen`.
    ExitDialog(Clip& screen, Sound& sound) : screen_(screen), sound_(sound) {}

    // Sets the display up and starts listening for the back key.
    void start();
    void initFun2();
    void handleKeys(Event&);
    void yesFunclose1(Event&);
    void noFunclose1(Event&);

private:
    Clip& screen_;
    Sound& sound_;
};

}  // namespace ke
