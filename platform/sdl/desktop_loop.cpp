#include "platform/sdl/desktop_loop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/freed_memory.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/tap_areas.h"

namespace ke {

namespace {
double realMs() {
    static const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerMs;
}
}  // namespace

DesktopLoop::DesktopLoop(SdlVideo& video, Stage& stage, TextureCache& textures, SdlDevice& device,
                         SystemUrlOpener& urls, std::function<void()> presented, FrameLog log)
    : video_(video),
      stage_(stage),
      textures_(textures),
      device_(device),
      urls_(urls),
      presented_(std::move(presented)),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      presenter_(video),
      composer_(video.renderer(), presenter_.keepsPixels()),
      log_(std::move(log)) {}

DesktopLoop::~DesktopLoop() {
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
}

int DesktopLoop::run(const std::optional<Screenshot>& screenshot) {
    FrameClock clock(realMs(), stage_.now());
    std::optional<double> shotDue;
    if (screenshot) shotDue = realMs() + std::max(0.0, screenshot->afterMs);
    refreshMapping();
    startMs_ = wokeMs_ = queueEmptyMs_ = realMs();
    for (;;) {
        // The clock first, so input lands at the time it arrived.
        stage_.advance(clock.advanceBy(realMs(), stage_.now()));
        SDL_Event e;
        while (!ending() && SDL_PollEvent(&e)) handle(e);
        queueEmptyMs_ = realMs();
        if (ending()) return 0;
        refreshMapping();
        if (shotDue && realMs() >= *shotDue) return takeScreenshot(*screenshot);
        if (stage_.takeChanged() || redraw_) drawAndPresent();
        // An input that drew nothing (a move over nothing) is not charged to a later frame.
        oldestInput_.reset();
        updateCursor();
        urls_.reapFinished();
        // While something moves, preparation leaves the next frame its time; while a clip slides
        // it waits: one picture drawn between two frames can take longer than a frame.
        double prepareUntil = stage_.moving() ? 0 : realMs() + kPrepareBudgetMs;
        if (const std::optional<double> due = stage_.nextWorkAt())
            prepareUntil = std::min(prepareUntil, clock.realAt(*due) - kFrameReserveMs);
        const bool mayPrepare = prepareUntil > realMs();
        prepareArt(prepareUntil);
        if (restAt_ && realMs() >= *restAt_) {
            returnFreedMemory();
            restAt_.reset();
        }

        const std::optional<double> work = stage_.nextWorkAt();
        std::optional<double> otherDue = shotDue;
        if (restAt_) otherDue = otherDue ? std::min(*otherDue, *restAt_) : *restAt_;
        auto timeout = waitTimeoutMs(realMs(), work ? std::optional(clock.realAt(*work)) : std::nullopt, otherDue);
        // More pictures to prepare and time for them: come straight back.
        if (stage_.art().preparing() && mayPrepare) timeout = 0;
        // Input that came while the loop was busy is charged from its last look at the queue;
        // input that wakes it, from the wake.
        SDL_PumpEvents();
        const bool pending = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
        // Waits without taking the event; the loop's top reads it after the clock moves.
        if (timeout) SDL_WaitEventTimeout(nullptr, *timeout);
        else SDL_WaitEvent(nullptr);
        wokeMs_ = realMs();
        if (!pending) queueEmptyMs_ = wokeMs_;
    }
}

// Pictures queued for later screens are drawn in the time left over between frames.
void DesktopLoop::prepareArt(double untilRealMs) {
    ArtLibrary& art = stage_.art();
    if (art.queued() != queuedSeen_) {  // a new screen asked for what may come after it
        queuedSeen_ = art.queued();
        textures_.startRound();
    }
    if (!art.preparing()) return;
    // Each made a texture at once, so showing it later uploads nothing; once the textures
    // can hold no more, the rest is left to be drawn when shown.
    bool full = false;
    const auto upload = [&](const Raster& picture) { full = !textures_.prepare(picture); };
    while (art.preparing() && !full && realMs() < untilRealMs)
        art.prepareNext(stage_.displayScaleX(), stage_.displayScaleY(), upload);
    if (full) art.skipPreparation();
    // Done: what no screen asked for goes, so the textures hold the screen and its next ones.
    const bool done = !art.preparing();
    if (done) textures_.dropRest();
    art.trim();
    textures_.trim();
    // Freed pages go back once the game comes to rest: given back after every round, they
    // would be faulted in again by the next.
    if (done) restAt_ = realMs() + kRestMs;
}

void DesktopLoop::handle(const SDL_Event& e) {
    const bool input = e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_MOUSEBUTTONDOWN ||
                       e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION ||
                       e.type == SDL_FINGERUP;
    if (input && !oldestInput_) oldestInput_ = queueEmptyMs_;
    if (input && restAt_) restAt_ = realMs() + kRestMs;
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(e.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setFocus(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setFocus(true);
        break;
    case SDL_APP_LOWMEMORY:
        stage_.art().clear();
        dropTextures();
        returnFreedMemory();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        dropTextures();
        break;
    case SDL_KEYDOWN:
        handleKey(e.key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        pads_.added(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        pads_.removed(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (const auto key = keyOfButton(e.cbutton.button)) gameKey(*key);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto key = pads_.moved(e.caxis)) gameKey(*key);
        break;
    // Touch also arrives as mouse events from SDL_TOUCH_MOUSEID; the finger events carry it.
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            const Point p = mapping_.windowToStage(e.motion.x, e.motion.y);
            stage_.pointerMove(p.x, p.y);
            if (showTapAreas_) namePointedPath();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            const Point p = mapping_.windowToStage(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) stage_.pointerDown(p.x, p.y);
            else stage_.pointerUp(p.x, p.y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers made up from the mouse are already handled as the mouse.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const Point p = mapping_.touchToStage(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERDOWN) {
            if (finger_) break;  // one pointer: later fingers are ignored
            finger_ = e.tfinger.fingerId;
            stage_.pointerMove(p.x, p.y);
            stage_.pointerDown(p.x, p.y);
        } else if (finger_ == e.tfinger.fingerId) {
            if (e.type == SDL_FINGERMOTION) {
                stage_.pointerMove(p.x, p.y);
            } else {
                stage_.pointerUp(p.x, p.y);
                finger_.reset();
            }
        }
        break;
    }
    default:
        break;
    }
}

void DesktopLoop::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        setFocus(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setFocus(true);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
        log_.mapped(w.timestamp);
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        redraw_ = true;  // a new size is picked up before drawing
        break;
    default:
        break;
    }
}

void DesktopLoop::handleKey(const SDL_KeyboardEvent& k) {
    const Key key = keyOfScancode(k.keysym.scancode, k.keysym.mod);
    // Held arrows and Tab walk on; a held Enter presses once.
    const bool walks = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
                       key == Key::Next || key == Key::Previous;
    if (k.repeat && !walks) return;
    if (k.keysym.scancode == SDL_SCANCODE_F2) {
        showTapAreas_ = !showTapAreas_;
        redraw_ = true;
        if (showTapAreas_) namePointedPath();
        else SDL_SetWindowTitle(video_.window(), kWindowTitle);
        return;
    }
    const bool altEnter = (k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                          (k.keysym.mod & KMOD_ALT) != 0;
    if (k.keysym.scancode == SDL_SCANCODE_F11 || altEnter) {
        device_.switchFullScreen();
        refreshMapping();  // the new size is drawn at once, whether or not the system announces it
        return;
    }
    gameKey(key);
}

void DesktopLoop::gameKey(Key key) {
    const bool consumed = stage_.keyDown(key);
    if (key != Key::Back || consumed) return;
        // A Back the game leaves alone does what the system does with it: leave the game.
#ifdef __ANDROID__
    SDL_AndroidBackButton();
#else
    quit_ = true;
#endif
}

void DesktopLoop::setFocus(bool focused) {
    if (focused == focused_) return;  // the window and the application both report it
    focused_ = focused;
    stage_.focus(focused);
}

void DesktopLoop::dropTextures() {
    textures_.clear();
    composer_.reset();
    redraw_ = true;
}

void DesktopLoop::refreshMapping() {
    const ViewMapping m = video_.mapping();
    if (m == mapping_ || m.pixelWidth <= 0 || m.pixelHeight <= 0) return;  // minimised: keep the last
    const bool rescaled = m.scaleX() != mapping_.scaleX() || m.scaleY() != mapping_.scaleY();
    mapping_ = m;
    composer_.placeStage(m.stageArea());
    redraw_ = true;
    if (!rescaled) return;
    // The art is rasterised again at the new scale, under new raster ids.
    stage_.setDisplayScale(m.scaleX(), m.scaleY());
    dropTextures();
}

void DesktopLoop::updateCursor() {
    const bool hand = stage_.handCursor();
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

void DesktopLoop::drawAndPresent() {
    if (presenter_.followSize()) {
        composer_.reset();
        redraw_ = true;
    }
    unsigned long calls = 0;
    // A step that changed nothing on the window (a timer that set what was already there)
    // presents nothing; an exposed or resized window, or the tap areas, are shown anyway.
    const std::vector<DrawItem> items = stage_.drawList();
    const std::optional<SDL_Rect> shown =
        composer_.draw(textures_, items, DrawStyle::forRenderer(video_.software()), redraw_ || showTapAreas_, &calls,
                       stage_.moving());
    redraw_ = false;
    std::vector<const Raster*> pictures;
    for (const DrawItem& i : items) {
        pictures.push_back(i.raster);
        if (i.glow) pictures.push_back(i.glow);
    }
    textures_.showing(pictures);
    if (shown) {
        if (showTapAreas_) drawTapAreas();
        presenter_.present(*shown);
        ++frames_;
        if (log_) {
            const double now = realMs();
            const double sinceInput = oldestInput_ ? now - *oldestInput_ : -1;
            log_.write(
                {now - startMs_, now - wokeMs_, sinceInput, calls, textures_.uploadedBytes() - uploadedAtLastFrame_,
                 textures_.bytesUsed(), stage_.frameCount()});
            uploadedAtLastFrame_ = textures_.uploadedBytes();
        }
        composer_.keepStillLayers(textures_, items, DrawStyle::forRenderer(video_.software()));
    }
    stage_.art().trim();
    textures_.trim();
    if (shown && presented_) presented_();
}

void DesktopLoop::drawTapAreas() {
    SDL_Renderer* r = video_.renderer();
    const SDL_Rect stage = mapping_.stageArea();
    SDL_RenderSetViewport(r, &stage);
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    const double sx = mapping_.scaleX(), sy = mapping_.scaleY();
    for (const Rect& b : tapAreas(stage_)) {
        const SDL_FRect box{static_cast<float>(b.x * sx), static_cast<float>(b.y * sy), static_cast<float>(b.w * sx),
                            static_cast<float>(b.h * sy)};
        SDL_RenderDrawRectF(r, &box);
    }
    SDL_RenderSetViewport(r, nullptr);
}

void DesktopLoop::namePointedPath() {
    const std::string path = pathAt(stage_, stage_.pointer());
    SDL_SetWindowTitle(video_.window(), (std::string(kWindowTitle) + " — " + (path.empty() ? "-" : path)).c_str());
    redraw_ = true;
}

int DesktopLoop::takeScreenshot(const Screenshot& shot) {
    stage_.takeChanged();
    drawFrame(video_.renderer(), textures_, stage_.drawList(), DrawStyle::forRenderer(video_.software()),
              mapping_.stageArea());
    const auto image = readRenderedPixels(video_.renderer());
    SDL_RenderPresent(video_.renderer());
    composer_.reset();  // drawn whole, past the kept picture
    stage_.art().trim();
    if (!image) {
        std::fprintf(stderr, "keyhole-escape: cannot read the window's pixels: %s\n", SDL_GetError());
        return 1;
    }
    std::string error;
    if (!writePng(shot.file, *image, error)) {
        std::fprintf(stderr, "keyhole-escape: cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace ke
