#pragma once
// The device as SDL sees it: the window's full-screen mode, the screen saver, and the
// request to end the application, which the desktop loop acts on.
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/device.h"

namespace ke {

// The languages a user's locale environment asks for, most wanted first ("de_DE.UTF-8", "pt").
std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& variable);

class SdlDevice final : public Device {
public:
    // `fullScreen`: how the player wants the window; `chosen` hears each switch the player makes.
    SdlDevice(SDL_Window* window, bool fullScreen, std::function<void(bool fullScreen)> chosen = {});

    void keepAwake(bool on) override;
    // The game takes the screen at start; a player who chose a window keeps it.
    void setFullScreenStretch() override;
    void exit() override;
    // From the locale environment (see languagesFromEnvironment).
    std::vector<std::string> systemLanguages() const override;

    // F11, Alt+Enter: full screen to a window and back.
    void switchFullScreen();
    bool fullScreen() const { return fullScreen_; }
    bool exitRequested() const { return exitRequested_; }

private:
    void apply();

    SDL_Window* window_;
    bool fullScreen_;
    bool hadWindow_;  // the window has had a size of its own
    std::function<void(bool)> chosen_;
    bool exitRequested_ = false;
};

}  // namespace ke
