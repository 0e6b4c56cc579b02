/*
 * Runs the clip tree on one millisecond clock: advance takes timers and display frames in order,
 * and a frame runs timers, tick listeners, tweens and timelines. Input finds its clip by hitTest
 * and reaches the listeners through dispatch and dispatchStage, while drawList flattens the
 * visible tree into items to draw. The clock and input calls hold a Busy, so a clip buried by a
 * running handler is freed only when the outermost call ends. Handlers may discard clips, so clip
 * pointers are kept beside a weak life that tells whether the clip is still there.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ke {

namespace {
// Slack in milliseconds for comparing times, so that rounding does not push a timer or frame to
// the wrong side of a limit.
constexpr double kEps = 1e-7;
// Worked out from the frame number, not by adding up steps, so rounding errors do not pile up.
double frameTime(std::uint64_t frame) { return static_cast<double>(frame) * 1000.0 / Stage::kFrameRate; }
}  // namespace

// Starts fast and slows to a stop: at half the time it has gone 1 - 0.5 * 0.5 = 0.75 of the way.
double defaultEasing(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

Stage::Busy::~Busy() {
    // Run while the count is still 1: a Busy opened by these calls is then a nested one and does
    // not come back here.
    if (s_.busy_ == 1 && !s_.settled_.empty()) s_.runSettled();
    if (--s_.busy_ == 0 && !s_.graveyard_.empty()) {
        // Moved out of the member first, so that a clip buried while these are destroyed goes into
        // a fresh list.
        auto dead = std::move(s_.graveyard_);
        s_.graveyard_.clear();
    }
}

Stage::Stage(const Library& library, const ClassRegistry& classes, ArtLibrary& art, std::uint64_t seed)
    : library_(library), classes_(classes), art_(art), random_(seed), overlay_(std::make_unique<Clip>()) {
    // The overlay does not come from instantiate, so its stage and created flag are set by hand.
    overlay_->stage_ = this;
    overlay_->created_ = true;
}

Stage::~Stage() {
    if (root_) root_->discard();
    overlay_->discard();
    // Freed while the provided objects are still known: a root may take back what it gave.
    root_.reset();
    graveyard_.clear();
}

// Without a symbol it makes a text field, and then the placement must not be null. A symbol's
// registered class makes its clip, a plain Clip serves when there is none. Children are synced
// here, but create and createRoot call completeCreation themselves once the name is set.
std::unique_ptr<Clip> Stage::instantiate(const Symbol* symbol, const Placement* placement, Clip* parent) {
    std::unique_ptr<Clip> c;
    if (!symbol) {
        auto text = std::make_unique<TextField>();
        text->text = placement->text;
        text->style = placement->textStyle;
        c = std::move(text);
    } else if (const auto* entry = symbol->className.empty() ? nullptr : classes_.find(symbol->className)) {
        c = entry->make();
    } else {
        c = std::make_unique<Clip>();
    }
    c->stage_ = this;
    // runTimelines compares this with the running frame, so a clip made during a step does not
    // also move on in it.
    c->arrivedInStep_ = currentStep();
    c->symbol_ = symbol;
    c->placement_ = placement;
    c->parent_ = parent;
    // A stop on the first frame holds the clip there from the start; a symbol must have at least
    // one frame.
    if (symbol) c->playing_ = symbol->plays && !symbol->frames[0].stop;
    if (placement) {
        c->name_ = placement->name;
        c->place(*placement);
        c->buttonMode = placement->buttonMode;
        c->settings_ = placement->settings;
    }
    // Both the placement and the symbol can switch the mouse off; neither can switch it back on
    // for the other.
    c->mouseEnabled = (!placement || placement->mouseEnabled) && (!symbol || symbol->mouseEnabled);
    c->syncChildren();
    return c;
}

// Returns null for an unknown symbol. The new clip has no parent and belongs to the caller.
std::unique_ptr<Clip> Stage::create(const std::string& symbol, const std::string& instanceName) {
    const Symbol* s = library_.find(symbol);
    if (!s) return nullptr;
    Busy busy(*this);
    auto c = instantiate(s, nullptr, nullptr);
    c->name_ = instanceName;
    c->completeCreation();
    return c;
}

Clip& Stage::createRoot(const std::string& symbol) {
    Busy busy(*this);
    const Symbol* s = library_.find(symbol);
    if (!s) throw std::runtime_error("no symbol named " + symbol + " for the root");
    // Reached only once the symbol is found, so a wrong name leaves the old root in place. The old
    // root is buried, not freed, because one of its own handlers may be asking for the new one.
    if (root_) {
        root_->discard();
        bury(std::move(root_));
    }
    root_ = instantiate(s, nullptr, nullptr);
    root_->name_ = symbol;
    root_->completeCreation();
    changed_ = true;
    return *root_;
}

void Stage::bury(std::unique_ptr<Clip> c) { graveyard_.push_back(std::move(c)); }

// --- the clock ---

bool Stage::anyTimelinePlaying() const {
    std::vector<const Clip*> todo{overlay_.get()};
    if (root_) todo.push_back(root_.get());
    while (!todo.empty()) {
        const Clip* c = todo.back();
        todo.pop_back();
        // A playing clip of a single frame has nowhere to go and does not count.
        if (c->playing_ && c->totalFrames() > 1) return true;
        for (const auto& k : c->children_) todo.push_back(k.get());
    }
    return false;
}

// Timers are left out: advance and nextWorkAt look at their due times separately.
bool Stage::idle() const { return tweens_.empty() && !hasListener(EventType::Tick) && !anyTimelinePlaying(); }

std::optional<double> Stage::nextWorkAt() const {
    std::optional<double> at;
    for (const Timer& t : timers_)
        if (!t.owner.expired()) at = at ? std::min(*at, t.due) : t.due;
    // Anything animated needs the very next frame; otherwise the earliest live timer decides, and
    // with no such timer the answer is nullopt.
    if (!idle()) {
        const double next = frameTime(frame_ + 1);
        at = at ? std::min(*at, next) : next;
    }
    return at;
}

// Unlike idle, this counts waiting timers but not tick listeners or endless yoyo tweens, which may
// go on for good.
bool Stage::settled() const {
    for (const Timer& t : timers_)
        if (!t.owner.expired()) return false;
    for (const Tween& t : tweens_)
        if (!t.spec.yoyoForever && !t.life.expired()) return false;
    return !anyTimelinePlaying();
}

// Negative time counts as zero. A timer due before the next frame runs by itself at its own time;
// one due together with the frame waits and runs as the first part of that frame's step.
void Stage::advance(double ms) {
    Busy busy(*this);
    const double target = nowMs_ + std::max(0.0, ms);
    for (;;) {
        double nextTimer = std::numeric_limits<double>::infinity();
        for (const Timer& t : timers_) nextTimer = std::min(nextTimer, t.due);
        const double nextFrame = frameTime(frame_ + 1);
        if (nextTimer <= target + kEps && nextTimer < nextFrame - kEps) {
            nowMs_ = std::max(nowMs_, nextTimer);
            runDueTimers();
            continue;
        }
        if (nextFrame > target + kEps) break;
        if (idle()) {
            // Nothing animates: skip the empty frames up to the next timer or the target.
            const double until = std::min(nextTimer, target);
            const auto last = static_cast<std::uint64_t>(std::floor((until + kEps) * kFrameRate / 1000.0));
            // Stops one short, so the last frame still gets a full step: from frame 3 with last at
            // 10, frame_ becomes 9 and the next round steps to 10.
            if (last > frame_ + 1) {
                frame_ = last - 1;
                continue;
            }
        }
        ++frame_;
        nowMs_ = std::max(nowMs_, frameTime(frame_));
        // The order matters: a tween started by a timer or a tick listener is first applied in
        // this same step, at progress 0, and timelines move on after the tweens have set their
        // values.
        inStep_ = true;
        runDueTimers();
        runTicks();
        runTweens();
        runTimelines();
        inStep_ = false;
        if (frameHook_) frameHook_();
    }
    // Time short of a whole frame is kept and counts towards the next one.
    nowMs_ = target;
}

// Advances by what is left until the next frame, so timers due before it run on the way.
void Stage::stepFrame() { advance(frameTime(frame_ + 1) - nowMs_); }

void Stage::schedule(const Clip& owner, double ms, std::function<void()> call) {
    // A zero delay means "after this, at the next frame": a timer that keeps making
    // zero-delay timers then runs once a frame instead of holding the clock still.
    const double due = ms > 0 ? nowMs_ + ms : frameTime(frame_ + 1);
    // The running number settles ties: timers due at the same time run in the order they were
    // scheduled.
    timers_.push_back({due, timerOrder_++, lifeOf(&owner), std::move(call)});
}

void Stage::whenSettled(const Clip& owner, std::function<void()> call) {
    // Outside any other call this Busy is the outermost, so the call runs as soon as it closes;
    // within one, it waits for that one to end.
    Busy busy(*this);
    settled_.emplace_back(lifeOf(&owner), std::move(call));
}

// Still inside the outermost Busy: what the calls discard is freed after them.
void Stage::runSettled() {
    // A call may ask for more calls, so the list is taken out before it is run and the loop goes
    // on until none are added.
    while (!settled_.empty()) {
        auto calls = std::move(settled_);
        settled_.clear();
        for (auto& [owner, call] : calls) {
            if (owner.expired()) continue;
            changed_ = true;
            call();
        }
    }
}

void Stage::runDueTimers() {
    // Due timers are taken out before any is called, since a call may schedule new ones and change
    // timers_ under the loop.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= nowMs_ + kEps) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Timer& t : due) {
        // Asked just before the call, because an earlier timer of this batch may have discarded
        // the owner.
        if (t.owner.expired()) continue;
        changed_ = true;
        t.call();
    }
}

void Stage::runTicks() {
    Event e{EventType::Tick};
    dispatchStage(e);
}

// Starts from the clip's present values and takes over only what it sets: an older tween of x and
// alpha keeps alpha when the new one moves x.
void Stage::tween(Clip& clip, TweenSpec spec) {
    // A new tween takes over the properties it animates from older tweens of the clip.
    for (Tween& t : tweens_) {
        if (t.clip != &clip) continue;
        if (spec.x) t.spec.x.reset();
        if (spec.y) t.spec.y.reset();
        if (spec.alpha) t.spec.alpha.reset();
        if (spec.scaleX) t.spec.scaleX.reset();
        if (spec.scaleY) t.spec.scaleY.reset();
    }
    // A tween left with nothing to animate goes without its onComplete being called.
    std::erase_if(tweens_, [](const Tween& t) {
        return !t.spec.x && !t.spec.y && !t.spec.alpha && !t.spec.scaleX && !t.spec.scaleY;
    });
    // The start values stand in the order in which runTweens reads them by index.
    Tween t{&clip, lifeOf(&clip), std::move(spec), nowMs_, {clip.x, clip.y, clip.alpha, clip.scaleX, clip.scaleY}};
    tweens_.push_back(std::move(t));
}

void Stage::killTweensOf(const Clip& clip) {
    // Their onComplete calls are dropped with them.
    std::erase_if(tweens_, [&](const Tween& t) { return t.clip == &clip; });
}

bool Stage::tweening(const Clip& clip) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.clip == &clip; });
}

void Stage::runTweens() {
    // Completions wait until the loop is over, since one may start or kill tweens and so upset the
    // iterator.
    std::vector<std::function<void()>> completions;
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        Tween& t = *it;
        if (t.life.expired()) {
            it = tweens_.erase(it);
            continue;
        }
        changed_ = true;
        // A negative restUntil means the tween is not pausing between two legs.
        if (t.restUntil >= 0) {
            if (nowMs_ + kEps < t.restUntil) {
                ++it;
                continue;
            }
            t.restUntil = -1;
        }
        // A duration of zero or less ends the tween at its first step.
        const double p = t.spec.durationMs <= 0 ? 1.0 : std::clamp((nowMs_ - t.startMs) / t.spec.durationMs, 0.0, 1.0);
        const double e = defaultEasing(p);
        auto apply = [&](const std::optional<double>& to, double from, double& field) {
            if (!to) return;
            // On the way back the ends are swapped: from 10 to 20 at half time, where e is 0.75,
            // gives 17.5 forward and 12.5 back.
            const double a = t.forward ? from : *to, b = t.forward ? *to : from;
            field = a + (b - a) * e;
        };
        Clip& c = *t.clip;
        apply(t.spec.x, t.from[0], c.x);
        apply(t.spec.y, t.from[1], c.y);
        apply(t.spec.alpha, t.from[2], c.alpha);
        apply(t.spec.scaleX, t.from[3], c.scaleX);
        apply(t.spec.scaleY, t.from[4], c.scaleY);
        if (p < 1.0) {
            ++it;
        } else if (t.spec.yoyoForever) {
            // The next leg begins after the pause, so its start time lies ahead and restUntil
            // holds the tween still until then.
            t.forward = !t.forward;
            t.restUntil = nowMs_ + t.spec.pauseMs;
            t.startMs = t.restUntil;
            ++it;
        } else {
            if (t.spec.onComplete) completions.push_back(std::move(t.spec.onComplete));
            it = tweens_.erase(it);
        }
    }
    for (auto& done : completions) done();
}

void Stage::runTimelines() {
    // Playing clips are listed before any is moved on, because nextFrame may change the tree being
    // walked.
    std::vector<std::pair<Clip*, std::weak_ptr<void>>> playing;
    std::vector<Clip*> todo{overlay_.get()};
    if (root_) todo.push_back(root_.get());
    while (!todo.empty()) {
        Clip* c = todo.back();
        todo.pop_back();
        if (c->playing_ && c->totalFrames() > 1 && c->arrivedInStep_ != frame_) playing.emplace_back(c, lifeOf(c));
        // Pushed in reverse so that the stack gives the children back in their own order; the
        // root, pushed last, comes before the overlay.
        for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) todo.push_back(it->get());
    }
    // An earlier clip's frame may have stopped or discarded this one.
    for (auto& [c, life] : playing)
        if (!life.expired() && c->playing_) c->nextFrame();
}

// --- input ---

Clip* Stage::hitTest(Point p) const {
    // Searches in the reverse of drawing order, so the topmost clip wins: the overlay before the
    // root, the last child before the first, and children before their parent's own art.
    struct Finder {
        Point p;
        Clip* at(Clip* c) const {
            // Takes the whole subtree out of the search, not just this clip.
            if (!c->visible || !c->mouseEnabled) return nullptr;
            if (c->clipRect && c->parent()) {
                // clipRect is in the parent's coordinates. Its left and top edges are inside, its
                // right and bottom edges outside.
                const Point local = c->parent()->globalToLocal(p);
                const Rect& r = *c->clipRect;
                if (local.x < r.x || local.y < r.y || local.x >= r.x + r.w || local.y >= r.y + r.h) return nullptr;
            }
            for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it)
                if (Clip* hit = at(it->get())) return hit;
            return c->hitsOwnArt(p) ? c : nullptr;
        }
    };
    if (Clip* hit = Finder{p}.at(overlay_.get())) return hit;
    return root_ ? Finder{p}.at(root_.get()) : nullptr;
}

void Stage::dispatch(Clip* target, EventType type, Point p) {
    if (!target) return;
    // The path is fixed before any handler runs, so the event climbs the ancestors as they were at
    // the start, passing over those discarded on the way.
    std::vector<std::pair<Clip*, std::weak_ptr<void>>> path;
    for (Clip* c = target; c; c = c->parent_) path.emplace_back(c, lifeOf(c));
    Event e{type, target, nullptr, p.x, p.y};
    for (auto& [c, life] : path) {
        if (life.expired()) continue;
        for (const Handler& h : c->listeners_.of(type)) {
            // The handler before this one may have discarded the clip.
            if (life.expired()) break;
            if (!c->listeners_.contains(type, h)) continue;  // detached by an earlier handler
            e.currentTarget = c;
            changed_ = true;
            h(e);
        }
    }
}

void Stage::dispatchStage(Event& e) {
    for (const Handler& h : listeners_.of(e.type)) {
        if (!listeners_.contains(e.type, h) || !h.alive()) continue;
        changed_ = true;
        h(e);
    }
    // Dead handlers are removed after the loop, not while the listeners are being called.
    listeners_.dropDead();
}

void Stage::updateOver(Point p) {
    Clip* hit = hitTest(p);
    // A clip that has gone hears no Out.
    Clip* old = overLife_.expired() ? nullptr : over_;
    if (hit == old) return;
    // Stored before the events go out, so that a handler asking about the pointer finds the new
    // state.
    over_ = hit;
    overLife_ = hit ? lifeOf(hit) : std::weak_ptr<void>();
    changed_ = true;
    dispatch(old, EventType::Out, p);
    dispatch(hit, EventType::Over, p);
}

void Stage::pointerMove(double x, double y) {
    Busy busy(*this);
    pointer_ = {x, y};
    updateOver(pointer_);
    Event e{EventType::Move, over_, nullptr, x, y};
    dispatchStage(e);
}

void Stage::pointerDown(double x, double y) {
    Busy busy(*this);
    pointer_ = {x, y};
    updateOver(pointer_);
    // Read again from the members, as the Over and Out handlers may have discarded the clip.
    Clip* hit = overLife_.expired() ? nullptr : over_;
    down_ = hit;
    downLife_ = hit ? lifeOf(hit) : std::weak_ptr<void>();
    dispatch(hit, EventType::Down, pointer_);
}

void Stage::pointerUp(double x, double y) {
    Busy busy(*this);
    pointer_ = {x, y};
    updateOver(pointer_);
    Clip* hit = overLife_.expired() ? nullptr : over_;
    // A click needs press and release on the same clip, which must have lived through both.
    const bool click = hit && hit == down_ && !downLife_.expired();
    down_ = nullptr;
    downLife_.reset();
    std::weak_ptr<void> hitLife = hit ? lifeOf(hit) : std::weak_ptr<void>();
    dispatch(hit, EventType::Up, pointer_);
    if (click && !hitLife.expired()) dispatch(hit, EventType::Click, pointer_);
    // Stage listeners hear the release after the clips do, even when it hit nothing or its clip
    // has gone.
    Event e{EventType::Up, hitLife.expired() ? nullptr : hit, nullptr, x, y};
    dispatchStage(e);
}

bool Stage::keyDown(Key key) {
    Busy busy(*this);
    Event e{EventType::KeyDown};
    e.key = key;
    dispatchStage(e);
    // Handlers get the event by reference, so the mark they set on it reaches the caller.
    return e.consumed;
}

void Stage::focus(bool gained) {
    Busy busy(*this);
    Event e{gained ? EventType::Activate : EventType::Deactivate};
    dispatchStage(e);
}

bool Stage::handCursor() const {
    if (overLife_.expired() || !over_) return false;
    // A clip inside a button shows the hand too, so the ancestors are asked as well.
    for (const Clip* c = over_; c; c = c->parent_)
        if (c->buttonMode || c->pressable()) return true;
    return false;
}

void Stage::on(EventType type, Handler h) { listeners_.add(type, std::move(h)); }

void Stage::off(EventType type, const Handler& h) { listeners_.remove(type, h); }

bool Stage::hasListener(EventType type) const { return listeners_.has(type); }

// --- drawing ---

void Stage::setDisplayScale(double sx, double sy) {
    // Returning early keeps the art library's pictures, which a real change of scale clears.
    if (sx == displayX_ && sy == displayY_) return;
    displayX_ = sx;
    displayY_ = sy;
    art_.clear();
    changed_ = true;
}

bool Stage::takeChanged() {
    const bool was = changed_;
    changed_ = false;
    return was;
}

void Stage::collect(const Clip& c, const Affine& parentWorld, double parentAlpha, const std::optional<Glow>& glow,
                    std::optional<Rect> clip, std::vector<DrawItem>& out) {
    if (!c.visible) return;
    // Alpha multiplies down the tree: 0.5 within 0.5 draws at 0.25, and at zero the whole subtree
    // is left out.
    const double a = parentAlpha * c.alpha;
    if (a <= 0) return;
    if (c.clipRect) {
        // Uses the parent's transform, since moving or turning the clip does not move its
        // clipRect. Nested windows narrow each other.
        const Rect window = (Affine::scale(displayX_, displayY_) * parentWorld).bounds(*c.clipRect);
        clip = clip ? clip->intersected(window) : window;
        if (clip->empty()) return;
    }
    const Affine world = parentWorld * c.localTransform();
    // A clip's own glow replaces the one it inherits.
    const std::optional<Glow>& g = c.glow ? c.glow : glow;
    const std::size_t first = out.size();
    // What lies wholly outside the window (a parked panel) is neither drawn nor rasterised.
    const Rect window{0, 0, kWidth * displayX_, kHeight * displayY_};
    const Rect shown = clip ? clip->intersected(window) : window;
    const std::optional<Rect> box = c.artBox(displayX_, displayY_);
    // Only this clip's own art is judged here; its children are still visited, as they may lie on
    // the stage when it does not.
    const bool onStage = box && (Affine::scale(displayX_, displayY_) * world).bounds(*box).overlaps(shown);
    if (const Raster* r = onStage ? c.raster(displayX_, displayY_) : nullptr; r && !r->empty()) {
        auto pixelsToWindow = [&](const Raster& ras) {
            // Read from right to left: pixels to clip units, shifted to the picture's origin,
            // placed on the stage, then scaled to the display.
            return Affine::scale(displayX_, displayY_) * world * Affine::translate(ras.originX, ras.originY) *
                   Affine::scale(1.0 / ras.scaleX, 1.0 / ras.scaleY);
        };
        DrawItem item{r, pixelsToWindow(*r), a, nullptr, {}, clip};
        if (g) {
            item.glow = art_.glowOf(*r, *g);
            if (item.glow) item.glowTransform = pixelsToWindow(*item.glow);
        }
        out.push_back(item);
    }
    for (const auto& k : c.children_) collect(*k, world, a, g, clip, out);
    // Done by the clip that sets the glow, once all its descendants' items stand in the list from
    // `first` on.
    if (c.glow) underlayGlows(out, first);
}

// A glow belongs to the clip as a whole: the halos of all its pictures go under all its art, so
// that the glow shows around the clip's outline and not around each part drawn over another.
void Stage::underlayGlows(std::vector<DrawItem>& out, std::size_t first) {
    std::vector<DrawItem> halos;
    for (std::size_t i = first; i < out.size(); ++i)
        if (out[i].glow) {
            halos.push_back({out[i].glow, out[i].glowTransform, out[i].alpha, nullptr, {}, out[i].clip});
            // The halo is now an item of its own, so it must not be drawn or moved a second time.
            out[i].glow = nullptr;
        }
    // Two glowing pictures A, B become halo A, halo B, A, B; items before `first` stay where they
    // are.
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), halos.begin(), halos.end());
}

std::vector<DrawItem> Stage::drawList(bool withOverlay) {
    std::vector<DrawItem> out;
    if (root_) collect(*root_, Affine{}, 1.0, std::nullopt, std::nullopt, out);
    // Collected last, so the overlay is drawn over the root.
    if (withOverlay) collect(*overlay_, Affine{}, 1.0, std::nullopt, std::nullopt, out);
    return out;
}

}  // namespace ke
