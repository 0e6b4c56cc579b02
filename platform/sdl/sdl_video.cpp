#include "platform/sdl/sdl_video.h"

#include "platform/sdl/window_icon.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace ke {

namespace {
std::runtime_error sdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

bool showsAWindow(std::string_view driver) { return driver != "offscreen" && driver != "dummy" && driver != "evdev"; }
}  // namespace

SdlVideo::SdlVideo(bool fullScreen) {
    // Read when textures are made: smooth the stretch to the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL would hold the screen awake for the whole run; the game asks for that itself.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The game decides what Back does; an unconsumed Back is passed on to the system.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The window's class is the menu entry's StartupWMClass, so a desktop shell groups the
    // window with its entry; one the user set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", KE_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", KE_APP_ID, 0);
    // Only video and events: a joystick subsystem would make SDL poll instead of block.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlFailure("cannot start SDL video");
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || !showsAWindow(driver)) {
        SDL_Quit();
        throw std::runtime_error("no display to show the game on (see DISPLAY or WAYLAND_DISPLAY); "
                                 "--headless --script FILE plays without one");
    }

    // On X11 SDL's software renderer would show its picture through a second, GL renderer
    // made just for that: on a software GL that costs more than drawing the frame did. The
    // shared-memory picture X11 offers is shown as it is, and in parts (Wayland has none).
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = 1280, height = 720;
    if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the screen's size from the start: without a window manager to announce the
        // change, the GL renderer would go on drawing into a 1280 by 720 corner.
        if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            width = mode.w;
            height = mode.h;
        }
    }
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        const auto failure = sdlFailure("cannot open the window");
        SDL_Quit();
        throw failure;
    }
    if (!setWindowIcon(window_, windowIconFile()))
        std::fprintf(stderr, "keyhole-escape: cannot draw the window's icon from %s\n", windowIconFile().c_str());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        const auto failure = sdlFailure("cannot make a renderer");
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw failure;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        rendererName_ = info.name ? info.name : "";
    }
}

SdlVideo::~SdlVideo() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

ViewMapping SdlVideo::mapping() const {
    ViewMapping m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &m.pixelWidth, &m.pixelHeight) != 0) {
        m.pixelWidth = m.windowWidth;
        m.pixelHeight = m.windowHeight;
    }
    return m;
}

}  // namespace ke
