#include "platform/sdl/window_presenter.h"

#include <SDL_syswm.h>

#include <string_view>

namespace ke {

namespace {

// GL renderers whose pixels are made on the CPU, as Mesa names them.
bool softwareGl() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("swrast") != n.npos;
}

#if defined(SDL_VIDEO_DRIVER_X11)
using CopySubBuffer = void (*)(Display*, ::Window, int x, int y, int w, int h);
using QueryDrawable = void (*)(Display*, ::Window, int attribute, unsigned int* value);
constexpr int kGlxWidth = 0x801D, kGlxHeight = 0x801E;
#endif

}  // namespace

WindowPresenter::WindowPresenter(const SdlVideo& video) : window_(video.window()), renderer_(video.renderer()) {
    if (video.software()) {
        way_ = Way::SurfaceRects;
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // Only a GLX context on an X11 window, on a software GL, and with the copy on offer.
    if (video.rendererName() != "opengl" || !softwareGl()) return;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window_, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
    using CurrentContext = void* (*)();
    using QueryExtensions = const char* (*)(Display*, int);
    const auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !current() || !query) return;
    const char* extensions = query(wm.info.x11.display, DefaultScreen(wm.info.x11.display));
    if (!extensions || std::string_view(extensions).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos) return;
    copySubBuffer_ = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    queryDrawable_ = SDL_GL_GetProcAddress("glXQueryDrawable");
    if (!copySubBuffer_ || !queryDrawable_) return;
    display_ = wm.info.x11.display;
    drawable_ = wm.info.x11.window;
    way_ = Way::CopySubBuffer;
#endif
}

SDL_Rect WindowPresenter::windowPixels() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (way_ == Way::CopySubBuffer) {
        // What the window really has: without a window manager a full-screen request changes
        // the size SDL reports and not the window's.
        unsigned int w = 0, h = 0;
        auto* display = static_cast<Display*>(display_);
        reinterpret_cast<QueryDrawable>(queryDrawable_)(display, drawable_, kGlxWidth, &w);
        reinterpret_cast<QueryDrawable>(queryDrawable_)(display, drawable_, kGlxHeight, &h);
        return {0, 0, static_cast<int>(w), static_cast<int>(h)};
    }
#endif
    SDL_Rect r{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &r.w, &r.h);
    return r;
}

bool WindowPresenter::followSize() {
    const SDL_Rect now = windowPixels();
    const int w = now.w, h = now.h;
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    // A software GL sizes its buffer to the window at a swap: copying parts, it would go on
    // drawing into the old size, the picture shifted and a strip of the old one left.
    if (way_ == Way::CopySubBuffer) SDL_RenderPresent(renderer_);
    return true;
}

void WindowPresenter::present(const SDL_Rect& area) {
    switch (way_) {
    case Way::Swap:
        SDL_RenderPresent(renderer_);
        return;
    case Way::SurfaceRects:
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
        return;
    case Way::CopySubBuffer: {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_RenderFlush(renderer_);
        // A copy past the edge of the buffer the window was last sized to is an error that
        // ends the program.
        SDL_Rect copied = area;
        const SDL_Rect window{0, 0, width_, height_};
        if (!SDL_IntersectRect(&area, &window, &copied)) return;
        // GL counts rows from the bottom; the copy flushes the drawing first.
        reinterpret_cast<CopySubBuffer>(copySubBuffer_)(static_cast<Display*>(display_), drawable_, copied.x,
                                                         window.h - (copied.y + copied.h), copied.w, copied.h);
#endif
        return;
    }
    }
}

}  // namespace ke
