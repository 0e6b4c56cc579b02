#pragma once
// The stage: the root clip, the clock (timers, ticks, tweens, timelines), pointer,
// key and focus input, and the pictures. One thread; each call runs to completion.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/art_library.h"
#include "engine/class_registry.h"
#include "engine/clip.h"
#include "engine/random.h"
#include "engine/symbol.h"
#include "engine/tween.h"

namespace ke {

// One picture to draw: raster pixels map to window pixels through `transform`.
struct DrawItem {
    const Raster* raster;
    Affine transform;
    double alpha;
    const Raster* glow;  // drawn first, through the same transform offset by its own origin
    Affine glowTransform;
    std::optional<Rect> clip;  // in window pixels: draw only inside it
};

class Stage {
public:
    static constexpr double kWidth = 1280;
    static constexpr double kHeight = 720;
    static constexpr double kFrameRate = 60;
    static constexpr double kFrameMs = 1000.0 / kFrameRate;

    Stage(const Library& library, const ClassRegistry& classes, ArtLibrary& art, std::uint64_t seed = 1);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const Library& library() const { return library_; }
    const ClassRegistry& classes() const { return classes_; }
    ArtLibrary& art() { return art_; }
    Random& random() { return random_; }

    // Makes the root from a symbol (normally "main"), replacing any root there was.
    Clip& createRoot(const std::string& symbol);
    Clip* root() const { return root_.get(); }
    // An instance of a symbol, in its frame 1 with its scripts run, not yet on the stage
    // tree; null when the library has no such symbol.
    std::unique_ptr<Clip> create(const std::string& symbol, const std::string& instanceName = "");

    // A layer above the root for what the platform shows over the game (house adverts).
    Clip& overlay() { return *overlay_; }

    // Objects the game reaches by type (its services); the engine does not know them.
    template <class T>
    void provide(T& object) {
        context_[std::type_index(typeid(T))] = &object;
    }
    // Takes back what `provide` gave, when it is still that object.
    template <class T>
    void withdraw(const T& object) {
        auto it = context_.find(std::type_index(typeid(T)));
        if (it != context_.end() && it->second == &object) context_.erase(it);
    }
    template <class T>
    T& get() const {
        T* object = find<T>();
        if (!object) throw std::logic_error(std::string("nothing provides ") + typeid(T).name());
        return *object;
    }
    // Null when nothing provides a T (a root that builds no such part).
    template <class T>
    T* find() const {
        auto it = context_.find(std::type_index(typeid(T)));
        return it == context_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- the clock ---
    double now() const { return nowMs_; }
    std::uint64_t frameCount() const { return frame_; }
    // Advances the clock, running every display frame that falls due on the way.
    void advance(double ms);
    // Runs exactly one display frame.
    void stepFrame();
    // When the next frame has something to do: now (animating), the time the next timer
    // falls due, or nothing (the stage is idle until input arrives).
    std::optional<double> nextWorkAt() const;
    // Nothing the game set going is still under way: no timer waits, no tween moves on to
    // an end and no timeline plays (endless back-and-forth tweens do not count).
    bool settled() const;
    // Called at the end of every display frame that runs (the platform's own per-frame work).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    // --- input (stage coordinates) ---
    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    // Returns true when a listener consumed the key.
    bool keyDown(Key key);
    void focus(bool gained);
    Point pointer() const { return pointer_; }
    bool handCursor() const;
    // The topmost clip that catches the pointer at a stage point.
    Clip* hitTest(Point p) const;

    // Stage-level listeners: Move, Up, Tick, KeyDown, Activate, Deactivate.
    void on(EventType type, Handler h);
    void off(EventType type, const Handler& h);
    bool hasListener(EventType type) const;

    // --- tweens and timers ---
    void tween(Clip& clip, TweenSpec spec);
    // Stops the tweens of a clip where they are, without their completion calls.
    void killTweensOf(const Clip& clip);
    bool tweening(const Clip& clip) const;
    // Some clip is tweening: a frame is due at every display frame until it ends.
    bool moving() const { return !tweens_.empty(); }
    void schedule(const Clip& owner, double ms, std::function<void()> call);
    // Runs a call once the input or clock step under way has finished with everything it
    // set off (a screen's entry steps), before anything is drawn; nothing once the owner is
    // discarded. Outside any step it runs at once.
    void whenSettled(const Clip& owner, std::function<void()> call);

    // --- drawing ---
    void setDisplayScale(double sx, double sy);
    double displayScaleX() const { return displayX_; }
    double displayScaleY() const { return displayY_; }
    // Everything drawn, the root's pictures then the overlay's; `withOverlay` false leaves
    // out what lies over the game.
    std::vector<DrawItem> drawList(bool withOverlay = true);
    // True when something changed since the last call (the frontend redraws then).
    bool takeChanged();
    void markChanged() { changed_ = true; }
    // The clock step under way (numbered from 1), or 0 between steps.
    std::uint64_t currentStep() const { return inStep_ ? frame_ : 0; }

    // Held by every entry into the tree; clips discarded meanwhile are freed when the
    // outermost one ends, so a handler may discard the clip it runs on.
    class Busy {
    public:
        explicit Busy(Stage& s) : s_(s) { ++s_.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Stage& s_;
    };

private:
    friend class Clip;
    struct Timer {
        double due;
        std::uint64_t order;
        std::weak_ptr<void> owner;
        std::function<void()> call;
    };
    struct Tween {
        Clip* clip;
        std::weak_ptr<void> life;
        TweenSpec spec;
        double startMs;
        double from[5];
        bool forward = true;
        double restUntil = -1;
    };

    void runDueTimers();
    void runSettled();
    void runTicks();
    void runTweens();
    void runTimelines();
    bool idle() const;
    bool anyTimelinePlaying() const;
    void dispatch(Clip* target, EventType type, Point p);
    void dispatchStage(Event& e);
    void updateOver(Point p);
    void bury(std::unique_ptr<Clip> c);
    void collect(const Clip& c, const Affine& world, double alpha, const std::optional<Glow>& glow,
                 std::optional<Rect> clip, std::vector<DrawItem>& out);
    static void underlayGlows(std::vector<DrawItem>& out, std::size_t first);
    // Builds a clip and its first frame's subtree; no script has run yet. `symbol` is null
    // for a text field.
    std::unique_ptr<Clip> instantiate(const Symbol* symbol, const Placement* placement, Clip* parent);

    const Library& library_;
    const ClassRegistry& classes_;
    ArtLibrary& art_;
    Random random_;
    std::unique_ptr<Clip> root_;
    std::unique_ptr<Clip> overlay_;
    std::unordered_map<std::type_index, void*> context_;
    std::function<void()> frameHook_;
    double nowMs_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t timerOrder_ = 0;
    std::vector<Timer> timers_;
    std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> settled_;
    std::vector<Tween> tweens_;
    ListenerList listeners_;
    std::vector<std::unique_ptr<Clip>> graveyard_;
    int busy_ = 0;
    Point pointer_{-1, -1};
    Clip* over_ = nullptr;
    std::weak_ptr<void> overLife_;
    Clip* down_ = nullptr;
    std::weak_ptr<void> downLife_;
    double displayX_ = 1, displayY_ = 1;
    bool changed_ = true;
    bool inStep_ = false;
};

}  // namespace ke
