#include "platform/sdl/sdl_device.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace ke {

SdlDevice::SdlDevice(SDL_Window* window, bool fullScreen, std::function<void(bool)> chosen)
    : window_(window), fullScreen_(fullScreen), hadWindow_(!fullScreen), chosen_(std::move(chosen)) {}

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
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "keyhole-escape: cannot %s: %s\n", fullScreen_ ? "go full screen" : "leave full screen",
                     SDL_GetError());
        return;
    }
    if (fullScreen_ || hadWindow_) return;
    // Started full screen, the window was made at the screen's size: the first window is the
    // authored 1280 by 720, in the middle of the screen.
    hadWindow_ = true;
    SDL_SetWindowSize(window_, 1280, 720);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlDevice::exit() { exitRequested_ = true; }

std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& variable) {
    // As gettext reads them: the locale is the first of LC_ALL, LC_MESSAGES and LANG that is
    // set; under it, LANGUAGE may list languages to prefer, unless the locale is plain C.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = variable(name); v && *v) {
            locale = v;
            break;
        }
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
    std::vector<std::string> tags;
    if (const char* list = variable("LANGUAGE"))
        for (std::string_view rest = list; !rest.empty();) {
            const auto colon = rest.find(':');
            if (const auto one = rest.substr(0, colon); !one.empty()) tags.emplace_back(one);
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    tags.push_back(locale);
    return tags;
}

std::vector<std::string> SdlDevice::systemLanguages() const {
    return languagesFromEnvironment([](const char* name) { return SDL_getenv(name); });
}

}  // namespace ke
