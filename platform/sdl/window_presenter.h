#pragma once
// How a drawn frame reaches the window. Where the window keeps its pixels between frames,
// only the rectangle that changed is drawn and shown: SDL's software renderer (its window
// picture), and a software GL on X11, whose back buffer is never swapped and whose changed
// rectangles are copied to the front instead. On a GPU the frame is swapped in whole, in step
// with the display: there the whole copy costs nothing and a partial one would tear.
#include <SDL.h>

#include "platform/sdl/sdl_video.h"

namespace ke {

class WindowPresenter {
public:
    explicit WindowPresenter(const SdlVideo& video);

    // True when what was drawn on the window stays there: draw only what changed.
    bool keepsPixels() const { return way_ != Way::Swap; }
    // Before drawing: true when the window's size changed since the last call, and everything
    // must be drawn again; the window is then ready to be drawn at its new size.
    bool followSize();
    // Shows `area` of the window (all of it when the window does not keep its pixels).
    void present(const SDL_Rect& area);

private:
    SDL_Rect windowPixels() const;
    enum class Way { Swap, SurfaceRects, CopySubBuffer };
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Way way_ = Way::Swap;
    void* copySubBuffer_ = nullptr;  // glXCopySubBufferMESA
    void* queryDrawable_ = nullptr;  // glXQueryDrawable
    void* display_ = nullptr;        // the X11 display
    unsigned long drawable_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace ke
