#pragma once
// The device as SDL sees it: the window's full-screen mode, the screen saver, and the
// request to end the application, which the desktop loop acts on.
#include <SDL.h>

#include "platform/device.h"

namespace ke {

class SdlDevice final : public Device {
public:
    // `windowed`: the player asked for a window, so full-screen requests are ignored.
    SdlDevice(SDL_Window* window, bool windowed);

    void keepAwake(bool on) override;
    void setFullScreenStretch() override;
    void exit() override;

    bool exitRequested() const { return exitRequested_; }

private:
    SDL_Window* window_;
    bool windowed_;
    bool exitRequested_ = false;
};

}  // namespace ke
