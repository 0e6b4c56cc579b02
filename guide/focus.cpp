#include "guide/focus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/stage.h"

namespace ke {

namespace {

// After a press the focus looks again every few frames for a while, so that it follows a
// panel sliding in or a door opening without waiting for the next key.
constexpr int kFollowFrames = 90;
constexpr int kFollowEvery = 6;
// The panels a press opened that the focus remembers (to go back to their openers).
constexpr std::size_t kMostOpeners = 8;
// A dial is turned by moves this far out from its middle, in this many steps.
constexpr double kTurnReach = 1.2;
constexpr int kTurnSteps = 6;

std::vector<Rect> boxesOf(const std::vector<FocusSpot>& spots) {
    std::vector<Rect> boxes;
    for (const FocusSpot& s : spots) boxes.push_back(s.box);
    return boxes;
}

std::optional<std::size_t> indexOf(const std::vector<FocusSpot>& spots, const std::string& path) {
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].path == path) return i;
    return std::nullopt;
}

bool contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

std::string lastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::optional<Direction> directionOf(Key k) {
    switch (k) {
    case Key::Left: return Direction::Left;
    case Key::Right: return Direction::Right;
    case Key::Up: return Direction::Up;
    case Key::Down: return Direction::Down;
    default: return std::nullopt;
    }
}

// The bar's items from the first slot on.
std::vector<std::size_t> barOf(const std::vector<FocusSpot>& spots) {
    std::vector<std::size_t> bar;
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].kind == FocusSpot::Kind::Select) bar.push_back(i);
    std::stable_sort(bar.begin(), bar.end(), [&](std::size_t a, std::size_t b) { return spots[a].box.x < spots[b].box.x; });
    return bar;
}

const Clip* pressableAt(const Stage& stage, Point p) {
    const Clip* c = stage.hitTest(p);
    while (c && !c->pressable()) c = c->parent();
    return c;
}

// The part a press at p reaches, or the one that opens as the pointer rests there.
const Clip* partAt(const Stage& stage, Point p) {
    const Clip* c = stage.hitTest(p);
    while (c && !c->pressable() && !c->hasListener(EventType::Over)) c = c->parent();
    return c;
}

}  // namespace

Focus::Focus(Stage& stage, Setup setup) : stage_(stage), setup_(std::move(setup)), ring_(stage) {
    stage_.on(EventType::KeyDown, Handler(this, &Focus::keyDown));
    stage_.on(EventType::Move, Handler(this, &Focus::pointerMoved));
}

Focus::~Focus() {
    stage_.off(EventType::KeyDown, Handler(this, &Focus::keyDown));
    stage_.off(EventType::Move, Handler(this, &Focus::pointerMoved));
    stopFollowing();
}

std::vector<FocusSpot> Focus::spotsNow() const {
    std::vector<FocusSpot> spots = setup_.spots ? setup_.spots() : std::vector<FocusSpot>{};
    // Nothing off the stage: a close-up parked below the window waits there.
    const Rect stageRect{0, 0, Stage::kWidth, Stage::kHeight};
    std::erase_if(spots, [&](const FocusSpot& s) { return !s.box.overlaps(stageRect); });
    return spots;
}

std::optional<FocusSpot> Focus::focused() const { return shown_ ? at_ : std::nullopt; }

std::optional<std::size_t> Focus::resolve(const std::vector<FocusSpot>& spots) {
    if (!at_) return std::nullopt;
    if (auto k = indexOf(spots, at_->path)) return k;
    std::vector<std::string> paths;
    for (const FocusSpot& s : spots) paths.push_back(s.path);
    // A panel that has closed gives the focus back to what opened it.
    for (auto o = openings_.rbegin(); o != openings_.rend(); ++o) {
        const bool closed = std::none_of(o->inside.begin(), o->inside.end(),
                                         [&](const std::string& p) { return contains(paths, p); });
        if (!closed) continue;
        if (auto k = indexOf(spots, o->opener)) {
            openings_.erase(std::next(o).base(), openings_.end());
            pressed_.reset();  // what came back with it was there before the panel
            return k;
        }
    }
    // A new screen forgets the panels of the last one.
    if (std::none_of(seen_.begin(), seen_.end(), [&](const std::string& p) { return contains(paths, p); }))
        openings_.clear();
    // What came new with the focus's thing gone is a panel it opened: the focus goes in.
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (!contains(seen_, spots[i].path)) fresh.push_back(i);
    if (!fresh.empty()) {
        Opening o{at_->path, {}};
        for (std::size_t i : fresh) o.inside.push_back(spots[i].path);
        openings_.push_back(std::move(o));
        if (openings_.size() > kMostOpeners) openings_.erase(openings_.begin());
        return firstOf(spots, fresh);
    }
    return nearestTo(boxesOf(spots), middleOf(at_->box));
}

void Focus::moveTo(const std::vector<FocusSpot>& spots, std::size_t k) {
    if (!at_ || at_->path != spots[k].path) turnedTo_.reset();
    at_ = spots[k];
    seen_.clear();
    for (const FocusSpot& s : spots) seen_.push_back(s.path);
    if (shown_) ring_.showAround(at_->box);
}

void Focus::keyDown(Event& e) {
    // The back key may have brought up the exit dialog (its listener heard it first): the
    // focus goes into it as into a panel a press opened.
    if (e.key == Key::Back && shown_ && at_) {
        watchWhatOpens(at_->path);
        lookAgain();
    }
    if (e.key == Key::Back || e.key == Key::Other) return;
    e.consumed = true;
    pressed_.reset();  // the player has gone on: what the last press opened is theirs to reach
    const std::vector<FocusSpot> spots = spotsNow();
    const bool wasShown = shown_;
    shown_ = true;
    for (const auto& [key, name] : setup_.shortcuts) {
        if (key != e.key) continue;
        for (std::size_t i = 0; i < spots.size(); ++i)
            if (lastName(spots[i].path) == name) {
                moveTo(spots, i);
                press(spots[i]);
                return;
            }
        return;
    }
    // A focus whose thing has gone (a new screen came) first shows where it went.
    const bool lost = at_ && !indexOf(spots, at_->path);
    std::optional<std::size_t> k = resolve(spots);
    if (const int slot = slotOf(e.key)) {
        const std::vector<std::size_t> bar = barOf(spots);
        if (slot > static_cast<int>(bar.size())) {
            if (k) moveTo(spots, *k);
            return;
        }
        const std::size_t item = bar[static_cast<std::size_t>(slot - 1)];
        moveTo(spots, item);
        press(spots[item]);
        return;
    }
    if (e.key == Key::BarNext || e.key == Key::BarPrevious) {
        stepBar(spots, k, e.key == Key::BarNext ? 1 : -1);
        return;
    }
    if (spots.empty()) {
        ring_.hide();
        return;
    }
    // The first key shows where the focus stands; it does not move it yet.
    if (!k || !wasShown || lost) {
        moveTo(spots, k ? *k : readingOrder(boxesOf(spots), setup_.rightToLeft())[0]);
        return;
    }
    const FocusSpot& here = spots[*k];
    if (const auto way = directionOf(e.key)) {
        if (here.kind == FocusSpot::Kind::Turn && (*way == Direction::Left || *way == Direction::Right)) {
            moveTo(spots, *k);
            turn(here, *way == Direction::Right ? kTurnDegrees : -kTurnDegrees);
            return;
        }
        moveTo(spots, nearestToward(boxesOf(spots), *k, *way).value_or(*k));
    } else if (e.key == Key::Next || e.key == Key::Previous) {
        moveTo(spots, stepReading(boxesOf(spots), *k, e.key == Key::Next, setup_.rightToLeft()));
    } else if (e.key == Key::Press) {
        moveTo(spots, *k);
        press(here);
    }
}

void Focus::stepBar(const std::vector<FocusSpot>& spots, std::optional<std::size_t> from, int step) {
    const std::vector<std::size_t> bar = barOf(spots);
    if (bar.empty()) {
        if (from) moveTo(spots, *from);
        return;
    }
    const auto at = from ? std::find(bar.begin(), bar.end(), *from) : bar.end();
    std::size_t next;
    if (at == bar.end()) next = step > 0 ? bar.front() : bar.back();
    else next = bar[(static_cast<std::size_t>(at - bar.begin()) + bar.size() + (step > 0 ? 1 : bar.size() - 1)) % bar.size()];
    moveTo(spots, next);
}

void Focus::watchWhatOpens(const std::string& opener) {
    pressed_ = opener;
    seenAtPress_ = seen_;
    cameSincePress_.clear();
    startFollowing();
}

void Focus::press(const FocusSpot& s) {
    watchWhatOpens(s.path);
    pressing_ = true;
    stage_.pointerMove(s.at.x, s.at.y);
    stage_.pointerDown(s.at.x, s.at.y);
    stage_.pointerUp(s.at.x, s.at.y);
    pressing_ = false;
    lookAgain();
    startFollowing();
}

// A dial turns to follow the pointer's angle round its middle; the first move tells how its
// turn stands to that angle, so the next moves turn it on from where it points now.
void Focus::turn(const FocusSpot& s, double degrees) {
    Clip* disc = const_cast<Clip*>(pressableAt(stage_, s.at));
    if (!disc) return;
    const Point middle = disc->localToGlobal({0, 0});
    const double reach = kTurnReach * std::max(s.box.w, s.box.h) / 2;
    const auto pointAt = [&](double deg) {
        const double r = deg * std::numbers::pi / 180;
        return Point{middle.x + reach * std::cos(r), middle.y + reach * std::sin(r)};
    };
    const double before = disc->rotation;
    pressing_ = true;
    stage_.pointerMove(s.at.x, s.at.y);
    stage_.pointerDown(s.at.x, s.at.y);
    const Point probe = pointAt(0);
    stage_.pointerMove(probe.x, probe.y);
    const double offset = -disc->rotation;  // pointing at angle 0 turns it to -offset
    const double from = turnedTo_.value_or(before + offset);
    const double to = std::round((from + degrees) / kTurnDegrees) * kTurnDegrees;
    for (int i = 1; i <= kTurnSteps; ++i) {
        const Point p = pointAt(from + (to - from) * i / kTurnSteps);
        stage_.pointerMove(p.x, p.y);
    }
    const Point end = pointAt(to);
    stage_.pointerUp(end.x, end.y);
    pressing_ = false;
    turnedTo_ = to;
    lookAgain();
    startFollowing();
}

const Clip* Focus::focusedPart() const { return shown_ && at_ ? partAt(stage_, at_->at) : nullptr; }

std::optional<Key> Focus::nextKeyTo(Point p) {
    const Clip* part = partAt(stage_, p);
    if (!part) return std::nullopt;
    const std::vector<FocusSpot> spots = spotsNow();
    std::optional<std::size_t> goal;
    for (std::size_t i = 0; i < spots.size() && !goal; ++i)
        if (partAt(stage_, spots[i].at) == part) goal = i;
    if (!goal) return std::nullopt;
    const std::optional<std::size_t> from = shown_ ? resolve(spots) : std::nullopt;
    if (!from) return Key::Down;  // a first key shows the focus
    moveTo(spots, *from);
    if (*from == *goal) return Key::Press;
    // The fewest arrows from the focus to the goal, as the arrows move it.
    const std::vector<Rect> boxes = boxesOf(spots);
    constexpr std::pair<Direction, Key> kArrows[] = {
        {Direction::Left, Key::Left}, {Direction::Right, Key::Right}, {Direction::Up, Key::Up}, {Direction::Down, Key::Down}};
    std::vector<std::optional<Key>> firstKey(spots.size());
    std::vector<bool> reached(spots.size());
    std::vector<std::size_t> todo{*from};
    reached[*from] = true;
    for (std::size_t n = 0; n < todo.size(); ++n) {
        const std::size_t at = todo[n];
        for (const auto& [way, key] : kArrows) {
            if (spots[at].kind == FocusSpot::Kind::Turn && (way == Direction::Left || way == Direction::Right)) continue;
            const auto next = nearestToward(boxes, at, way);
            if (!next || reached[*next]) continue;
            reached[*next] = true;
            firstKey[*next] = at == *from ? key : firstKey[at];
            if (*next == *goal) return firstKey[*next];
            todo.push_back(*next);
        }
    }
    return std::nullopt;
}

std::optional<Key> Focus::nextTurnTo(Point p) {
    if (!shown_ || !at_ || at_->kind != FocusSpot::Kind::Turn) return std::nullopt;
    const Clip* disc = pressableAt(stage_, at_->at);
    if (!disc) return std::nullopt;
    if (!turnedTo_) return Key::Right;  // where it points shows once it has turned
    const Point middle = disc->localToGlobal({0, 0});
    const double wanted =
        std::round(std::atan2(p.y - middle.y, p.x - middle.x) * 180 / std::numbers::pi / kTurnDegrees) * kTurnDegrees;
    const double off = std::remainder(wanted - *turnedTo_, 360);
    if (std::abs(off) < 1) return std::nullopt;
    return off > 0 ? Key::Right : Key::Left;
}

void Focus::pointerMoved(Event&) {
    if (pressing_ || !shown_) return;
    shown_ = false;
    ring_.hide();
    stopFollowing();
}

void Focus::startFollowing() {
    followFrames_ = kFollowFrames;
    stage_.on(EventType::Tick, Handler(this, &Focus::follow));
}

void Focus::stopFollowing() {
    followFrames_ = 0;
    stage_.off(EventType::Tick, Handler(this, &Focus::follow));
}

void Focus::follow(Event&) {
    if (--followFrames_ <= 0) stopFollowing();
    if (followFrames_ % kFollowEvery == 0) lookAgain();
}

void Focus::lookAgain() {
    if (!shown_) return;
    const std::vector<FocusSpot> spots = spotsNow();
    if (spots.empty()) {
        ring_.hide();
        return;
    }
    // A focus whose thing has gone (a new screen came) first shows where it went.
    const bool lost = at_ && !indexOf(spots, at_->path);
    std::optional<std::size_t> k = resolve(spots);
    // Until the player presses another key, what the press opened takes the focus, wherever
    // it went meanwhile (while a close-up slides in, its button is veiled already).
    if (k && pressed_) k = intoOpened(spots).value_or(*k);
    moveTo(spots, k ? *k : readingOrder(boxesOf(spots), setup_.rightToLeft())[0]);
}

std::optional<std::size_t> Focus::intoOpened(const std::vector<FocusSpot>& spots) {
    std::vector<std::string> came;
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (!contains(seenAtPress_, spots[i].path)) {
            came.push_back(spots[i].path);
            fresh.push_back(i);
        }
    const bool still = !came.empty() && came == cameSincePress_;
    cameSincePress_ = came;
    if (!still) return std::nullopt;
    openings_.push_back({*pressed_, came});
    if (openings_.size() > kMostOpeners) openings_.erase(openings_.begin());
    pressed_.reset();
    return firstOf(spots, fresh);
}

std::size_t Focus::firstOf(const std::vector<FocusSpot>& spots, const std::vector<std::size_t>& fresh) const {
    for (std::size_t i : fresh)
        if (contains(setup_.opensOn, lastName(spots[i].path))) return i;
    std::vector<Rect> boxes;
    for (std::size_t i : fresh) boxes.push_back(spots[i].box);
    return fresh[readingOrder(boxes, setup_.rightToLeft())[0]];
}

}  // namespace ke
