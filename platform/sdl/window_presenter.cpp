/*
 * Puts a drawn frame on the window in a way chosen once, at construction. A software renderer has
 * just the given rectangle of its surface shown; OpenGL drawn on the CPU under X11 copies that
 * rectangle when GLX offers it; otherwise the initial way stays. The choice queries the current GL
 * context, so the renderer has to exist before the presenter, and present() then follows it for
 * each frame.
 */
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
    // SDL_GetWindowWMInfo checks this version and fails if it is not filled in first.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window_, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
    using CurrentContext = void* (*)();
    using QueryExtensions = const char* (*)(Display*, int);
    const auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !current() || !query) return;
    const char* extensions = query(wm.info.x11.display, DefaultScreen(wm.info.x11.display));
    // A non-null address does not prove that GLX supports a function, so the extension string is
    // checked before the copy is looked up.
    if (!extensions || std::string_view(extensions).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos) return;
    copySubBuffer_ = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    if (!copySubBuffer_) return;
    display_ = wm.info.x11.display;
    drawable_ = wm.info.x11.window;
    way_ = Way::CopySubBuffer;
#endif
}

void WindowPresenter::present(const SDL_Rect& area) {
    switch (way_) {
    case Way::Swap:
        SDL_RenderPresent(renderer_);
        return;
    case Way::SurfaceRects:
        // SDL batches drawing commands; the flush carries them out so the surface holds the frame
        // before it is shown.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
        return;
    case Way::CopySubBuffer: {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_RenderFlush(renderer_);
        int w = 0, h = 0;
        // The height turns a top-down y into GL's: with h = 720, an area at y = 100 that is 50
        // high starts at 720 - 150 = 570.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // GL counts rows from the bottom; the copy flushes the drawing first.
        reinterpret_cast<CopySubBuffer>(copySubBuffer_)(static_cast<Display*>(display_), drawable_, area.x,
                                                         h - (area.y + area.h), area.w, area.h);
#endif
        return;
    }
    }
}

}  // namespace ke
