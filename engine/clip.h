#pragma once
// A clip of the display tree: transform, children, a timeline of frames, listeners,
// and timers it owns. Game classes derive from it and override the frame scripts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/class_registry.h"
#include "engine/event.h"
#include "engine/field_source.h"
#include "engine/geometry.h"
#include "engine/handler.h"
#include "engine/listener_list.h"
#include "engine/raster.h"
#include "engine/symbol.h"

namespace ke {

class Stage;
struct TweenSpec;

class Clip : public FieldSource {
public:
    Clip();
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // Transform and look; written directly by the game.
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::optional<Glow> glow;
    bool mouseEnabled = true;  // false: the pointer passes through this clip and all it holds
    bool buttonMode = false;   // shows the hand cursor
    // Only the part of this clip (and all it holds) inside this rectangle of the parent's
    // coordinates is drawn and catches the pointer; a list scrolls behind such a window.
    std::optional<Rect> clipRect;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Clip* parent() const { return parent_; }
    Stage& stage() const { return *stage_; }
    const Symbol* symbol() const { return symbol_; }
    // Per-instance settings from the layout (an object; empty when none were given).
    const nlohmann::json& settings() const { return settings_; }
    bool discarded() const { return !life_; }

    // --- timeline ---
    int currentFrame() const { return frame_; }
    int totalFrames() const;
    std::string currentLabel() const;  // label of the current frame, empty when it has none
    int frameOf(const std::string& label) const;
    // Move to a frame; returns false (and stays) when there is no such frame.
    bool gotoAndStop(int frame);
    bool gotoAndStop(const std::string& label);
    bool gotoAndPlay(int frame);
    bool gotoAndPlay(const std::string& label);
    // Moves to a frame with every placed child made anew, even when it is the current frame
    // (a panel that hands the player a fresh puzzle each time it is closed).
    bool gotoAndStopAfresh(int frame);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void nextFrame();  // one step of a playing timeline, wrapping after the last frame

    // --- children ---
    Clip* child(std::string_view name) const;
    template <class T>
    T* childAs(std::string_view name) const {
        return dynamic_cast<T*>(child(name));
    }
    // Follows "a/b/c" through the children; nullptr when any step is missing.
    Clip* find(std::string_view path) const;
    std::vector<Clip*> children() const;
    // Adds a clip made by code on top of the others; it stays across frame changes.
    Clip* addChild(std::unique_ptr<Clip> c);
    // Discards a child with its listeners, timers and tweens.
    void removeChild(Clip* c);

    // --- events ---
    void on(EventType type, Handler h);
    void off(EventType type, const Handler& h);
    bool hasListener(EventType type) const;
    // Takes presses: a down or click listener is attached.
    bool pressable() const { return hasListener(EventType::Down) || hasListener(EventType::Click); }

    // --- time ---
    // A one-shot call `ms` milliseconds from now; it does nothing once this clip is discarded.
    void after(double ms, std::function<void()> call);

    // --- geometry ---
    Affine localTransform() const { return Affine::clip(x, y, scaleX, scaleY, rotation); }
    Affine worldTransform() const;  // clip-local to stage coordinates
    Point localToGlobal(Point p) const { return worldTransform().apply(p); }
    Point globalToLocal(Point p) const { return worldTransform().inverse().apply(p); }
    // Box around this clip's art and its visible children's, in stage coordinates.
    Rect stageBounds() const;
    bool hitTestObject(const Clip& other) const { return stageBounds().overlaps(other.stageBounds()); }
    // True when the shape of this clip's own art covers the stage point.
    bool hitsOwnArt(Point stagePoint) const;
    // The picture of the current frame at a display scale; null when there is none.
    virtual const Raster* raster(double scaleX, double scaleY) const;
    // The rectangle of local units that picture covers, known without drawing it; nullopt
    // when there is no picture.
    virtual std::optional<Rect> artBox(double scaleX, double scaleY) const;
    // Visible here and in every ancestor.
    bool shownInTree() const;

    // --- reflection for scripts (fields: see FieldSource) ---
    // A clip the class holds by a public name outside its children (the root's bgClip).
    virtual Clip* linkedClip(std::string_view) const { return nullptr; }

protected:
    // Runs once, after the clip's first frame and its children exist, before frame 1's script.
    virtual void onCreate() {}
    // The script of a frame: runs each time the clip arrives on it, after its children exist.
    virtual void frameScript(int /*frame*/) {}

private:
    friend class Stage;
    friend std::weak_ptr<void> lifeOf(const Clip* clip);
    bool moveTo(int frame);
    void syncChildren();
    void place(const Placement& p);
    void runScriptsOfNew();
    void completeCreation();
    void discard();

    std::string name_;
    Clip* parent_ = nullptr;
    Stage* stage_ = nullptr;
    const Symbol* symbol_ = nullptr;
    const Placement* placement_ = nullptr;  // null for clips added by code
    nlohmann::json settings_ = nlohmann::json::object();
    std::vector<std::unique_ptr<Clip>> children_;
    ListenerList listeners_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    int frame_ = 1;
    bool playing_ = false;
    bool created_ = false;             // onCreate and the first frame script have run
    std::uint64_t arrivedInStep_ = 0;  // the clock step that last moved it, 0 when none did
};

// A text field: a box of text rendered with the game's fonts.
class TextField : public Clip {
public:
    std::string text;
    TextStyle style;
    const Raster* raster(double scaleX, double scaleY) const override;
    std::optional<Rect> artBox(double scaleX, double scaleY) const override;

private:
    mutable Raster cache_;
    mutable std::string cachedText_;
    mutable TextStyle cachedStyle_;
    mutable double cachedScaleX_ = 0, cachedScaleY_ = 0;
};

}  // namespace ke
