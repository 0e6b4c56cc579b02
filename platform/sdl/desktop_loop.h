#pragma once
// The desktop's main loop: SDL events into the stage, the stage's clock kept to real
// time, and a frame drawn only when the picture changed. Between frames it sleeps
// until the next event or the next work the stage has scheduled.
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/stage.h"
#include "platform/sdl/frame_composer.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/view_mapping.h"
#include "platform/sdl/window_presenter.h"
#include "platform/system_url_opener.h"

namespace ke {

struct Screenshot {
    std::string file;
    double afterMs = 0;  // real time from the loop's start
};

class DesktopLoop {
public:
    // `presented` runs after each frame reaches the screen (the adverts' frame hook).
    DesktopLoop(SdlVideo& video, Stage& stage, TextureCache& textures, SdlDevice& device, SystemUrlOpener& urls,
                std::function<void()> presented = {}, FrameLog log = {});
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Runs until the game exits, the window closes, or the screenshot is taken; returns
    // the exit code (non-zero only when the screenshot could not be written).
    int run(const std::optional<Screenshot>& screenshot);

    // Frames presented so far.
    unsigned long framesDrawn() const { return frames_; }

private:
    bool ending() const { return quit_ || device_.exitRequested(); }
    void handle(const SDL_Event& e);
    void prepareArt(double untilRealMs);
    static constexpr double kPrepareBudgetMs = 8;
    // Kept free before a frame that is due: its work, and a picture drawn past the budget.
    static constexpr double kFrameReserveMs = 6;
    // Prepared, and no input for this long: the game is at rest.
    static constexpr double kRestMs = 3000;
    void handleWindow(const SDL_WindowEvent& w);
    void handleKey(const SDL_KeyboardEvent& k);
    // A key or a pad's button, to the game; a Back the game leaves alone leaves the game.
    void gameKey(Key key);
    void setFocus(bool focused);
    void dropTextures();
    void refreshMapping();
    void updateCursor();
    void drawAndPresent();
    // F2: tap areas outlined, the path under the pointer in the window's title.
    void drawTapAreas();
    void namePointedPath();
    int takeScreenshot(const Screenshot& shot);

    SdlVideo& video_;
    Stage& stage_;
    TextureCache& textures_;
    SdlDevice& device_;
    SystemUrlOpener& urls_;
    std::function<void()> presented_;
    ViewMapping mapping_{0, 0, 0, 0};
    bool quit_ = false;
    bool redraw_ = true;
    bool focused_ = true;
    std::optional<SDL_FingerID> finger_;  // the finger that acts as the pointer
    Pads pads_;
    SDL_Cursor* arrow_;
    SDL_Cursor* hand_;
    bool handShown_ = false;
    bool showTapAreas_ = false;
    unsigned long frames_ = 0;
    WindowPresenter presenter_;
    FrameComposer composer_;
    FrameLog log_;
    double startMs_ = 0;
    double wokeMs_ = 0;                  // when the loop last came out of its wait
    double queueEmptyMs_ = 0;            // when the loop last saw no event waiting
    std::optional<double> oldestInput_;  // the earliest the oldest input not yet shown may have come
    std::size_t uploadedAtLastFrame_ = 0;
    std::optional<double> restAt_;  // when freed memory goes back, unless the game is busy again
    std::size_t queuedSeen_ = 0;  // the art library's queued() when preparation last began
};

}  // namespace ke
