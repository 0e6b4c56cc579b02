#include "platform/sdl/sdl_device.h"

#include <cstdio>
#include <string>
#include <utility>

namespace ke {

SdlDevice::SdlDevice(SDL_Window* window, bool fullScreen, std::function<void(bool)> chosen)
    : window_(window), fullScreen_(fullScreen), chosen_(std::move(chosen)) {}

void SdlDevice::keepAwake(bool on) {
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlDevice::setFullScreenStretch() {
    // How the stage fits the window is the frontend's; this only takes the screen.
    if (fullScreen_) apply();
}

void SdlDevice::switchFullScreen() {
    fullScreen_ = !fullScreen_;
    apply();
    if (chosen_) chosen_(fullScreen_);
}

void SdlDevice::apply() {
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::fprintf(stderr, "keyhole-escape: cannot %s: %s\n", fullScreen_ ? "go full screen" : "leave full screen",
                     SDL_GetError());
}

void SdlDevice::exit() { exitRequested_ = true; }

std::vector<std::string> SdlDevice::systemLanguages() const {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (const SDL_Locale* l = locales; l && l->language; ++l)
        tags.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
    SDL_free(locales);
    return tags;
}

}  // namespace ke
