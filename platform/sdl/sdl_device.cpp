#include "platform/sdl/sdl_device.h"

#include <cstdio>

namespace ke {

SdlDevice::SdlDevice(SDL_Window* window, bool windowed) : window_(window), windowed_(windowed) {}

void SdlDevice::keepAwake(bool on) {
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlDevice::setFullScreenStretch() {
    // The stretch itself is how the frontend always draws; this only takes the screen.
    if (windowed_) return;
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::fprintf(stderr, "keyhole-escape: cannot go full screen: %s\n", SDL_GetError());
}

void SdlDevice::exit() { exitRequested_ = true; }

}  // namespace ke
