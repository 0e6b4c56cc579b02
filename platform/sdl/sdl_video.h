#pragma once
// SDL's video subsystem, the game's window and its renderer, for the life of a run.
#include <string>

#include <SDL.h>

#include "platform/sdl/view_mapping.h"

namespace ke {

inline constexpr const char* kWindowTitle = "Keyhole Escape 2";

class SdlVideo {
public:
    // Full screen on the desktop's mode, or a resizable 1280 by 720 window. An accelerated
    // renderer with vsync when there is one, else SDL's software renderer. Throws
    // std::runtime_error when there is no display to open: SDL's stand-ins for one (a picture
    // in memory, nothing at all) would run the game where nobody sees it.
    explicit SdlVideo(bool fullScreen);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }
    bool software() const { return software_; }
    // The window's size now, in points and in renderer pixels.
    ViewMapping mapping() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    std::string rendererName_;
};

}  // namespace ke
