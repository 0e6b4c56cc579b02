/*
 * Moves clips along their timelines, keeps their children matched to the current frame, and
 * answers where they are and what they show. Each jump ends in moveTo, which rebuilds the
 * children, then runs the scripts of new clips and last the frame's own script. Clips that leave
 * are discarded first and then handed to the stage. Scripts can move or discard the very clip that
 * is running them, so state is checked again after they return. Geometry and hit tests read the
 * same tree through parent_ and children_.
 */
#include "engine/clip.h"

#include <algorithm>
#include <cstdio>

#include "engine/stage.h"

namespace ke {

// Expires once discard() resets life_, so a holder can tell that the clip is finished without
// keeping it alive.
std::weak_ptr<void> lifeOf(const Clip* clip) { return clip->life_; }

Clip::Clip() = default;
Clip::~Clip() = default;

int Clip::totalFrames() const { return symbol_ ? symbol_->frameCount() : 1; }

std::string Clip::currentLabel() const {
    if (!symbol_ || frame_ < 1 || frame_ > symbol_->frameCount()) return {};
    return symbol_->frames[static_cast<std::size_t>(frame_ - 1)].label;
}

int Clip::frameOf(const std::string& label) const { return symbol_ ? symbol_->frameOf(label) : 0; }

bool Clip::gotoAndStop(int frame) {
    if (frame < 1 || frame > totalFrames()) return false;
    playing_ = false;
    return moveTo(frame);
}

// Without a symbol frameOf gives 0, which the range check refuses, so the clip stays where it is.
bool Clip::gotoAndStop(const std::string& label) { return gotoAndStop(frameOf(label)); }

bool Clip::gotoAndPlay(int frame) {
    if (frame < 1 || frame > totalFrames()) return false;
    // Set before moving, because arriving on a stop frame must be able to clear it again.
    playing_ = true;
    return moveTo(frame);
}

bool Clip::gotoAndPlay(const std::string& label) { return gotoAndPlay(frameOf(label)); }

bool Clip::gotoAndStopAfresh(int frame) {
    if (frame < 1 || frame > totalFrames() || discarded()) return false;
    Stage::Busy busy(*stage_);
    // Only children made by code survive; placed ones go even if the target frame places them
    // again.
    std::vector<std::unique_ptr<Clip>> byCode;
    for (auto& c : children_) {
        if (!c->placement_) {
            byCode.push_back(std::move(c));
            continue;
        }
        c->discard();
        stage_->bury(std::move(c));
    }
    children_ = std::move(byCode);
    playing_ = false;
    // No real frame is 0, so moveTo cannot take its early return, even for the frame the clip was
    // already on.
    frame_ = 0;
    return moveTo(frame);
}

void Clip::nextFrame() {
    if (totalFrames() <= 1) return;
    // With 3 frames, 2 goes to 3 and 3 goes back to 1.
    moveTo(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

bool Clip::moveTo(int frame) {
    if (discarded()) return false;
    if (frame == frame_) return true;  // staying on a frame neither rebuilds it nor reruns its script
    Stage::Busy busy(*stage_);
    frame_ = frame;
    arrivedInStep_ = stage_->currentStep();
    syncChildren();
    stage_->markChanged();
    if (symbol_ && symbol_->frames[static_cast<std::size_t>(frame - 1)].stop) playing_ = false;
    runScriptsOfNew();
    // A new child's script may already have sent this clip elsewhere. If a move to 3 is diverted
    // to 5, the inner moveTo has run script 5, and script 3 must not follow it.
    if (!discarded() && frame_ == frame) frameScript(frame);
    return true;
}

// Makes the children match the current frame's placements: those placed again under
// the same name and symbol stay as they are, the others go, new ones are made.
void Clip::syncChildren() {
    // Example: with A and B placed and C added by code, a frame placing B and D gives B, D, C, and
    // A is discarded. Kept clips follow the order of the placements, not their former order.
    std::vector<std::unique_ptr<Clip>> kept;
    std::vector<std::unique_ptr<Clip>> added;  // children made by code stay on top
    std::vector<std::unique_ptr<Clip>> old = std::move(children_);
    children_.clear();
    for (auto& c : old)
        if (!c->placement_) added.push_back(std::move(c));
    if (symbol_) {
        for (const Placement& p : symbol_->placements) {
            if (!p.onFrame(frame_)) continue;
            // Clips already taken are null in `old`, hence the test of c; two placements with the
            // same name and symbol therefore never share one clip.
            auto same = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<Clip>& c) {
                return c && c->name_ == p.name && c->placement_->symbol == p.symbol &&
                       c->placement_->isText == p.isText;
            });
            if (same != old.end()) {
                // Kept with its state; a placement of another keyframe moves it to its new place.
                if ((*same)->placement_ != &p) (*same)->place(p);
                kept.push_back(std::move(*same));
                continue;
            }
            const Symbol* s = p.isText ? nullptr : stage_->library().find(p.symbol);
            if (!p.isText && !s) continue;  // the validator reports unknown symbols
            kept.push_back(stage_->instantiate(s, &p, this));
        }
    }
    // What is still here was neither matched nor made by code.
    for (auto& c : old)
        if (c) {
            c->discard();
            stage_->bury(std::move(c));
        }
    children_ = std::move(kept);
    for (auto& c : added) children_.push_back(std::move(c));
}

// Overwrites position, scale, rotation, alpha, visibility and clip rectangle, including values the
// game wrote. It is skipped while the same placement goes on, so such values last until another
// placement takes over.
void Clip::place(const Placement& p) {
    placement_ = &p;
    x = p.x;
    y = p.y;
    scaleX = p.scaleX;
    scaleY = p.scaleY;
    rotation = p.rotation;
    alpha = p.alpha;
    visible = p.visible;
    clipRect = p.clip;
}

void Clip::runScriptsOfNew() {
    // children() returns a copy of the list, so a script may add or remove siblings during the
    // loop.
    for (Clip* c : children())
        if (!c->discarded() && !c->created_) c->completeCreation();
}

// Children first, then this clip's own creation and its first frame's script.
void Clip::completeCreation() {
    runScriptsOfNew();
    // Set before onCreate, so a nested runScriptsOfNew in the parent cannot create this clip
    // twice.
    created_ = true;
    onCreate();
    // If onCreate moved to another frame, moveTo has already run that frame's script.
    if (!discarded() && frame_ == 1) frameScript(1);
}

// Marks the whole subtree as finished but frees no clip; the children stay owned by their parent.
void Clip::discard() {
    life_.reset();
    listeners_.clear();
    for (auto& c : children_) c->discard();
}

Clip* Clip::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// An empty path gives this clip itself.
Clip* Clip::find(std::string_view path) const {
    const Clip* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        at = at->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Clip*>(at);
}

std::vector<Clip*> Clip::children() const {
    std::vector<Clip*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

Clip* Clip::addChild(std::unique_ptr<Clip> c) {
    Clip* raw = c.get();
    raw->parent_ = this;
    // A null placement is what lets syncChildren keep this clip across frames.
    raw->placement_ = nullptr;
    children_.push_back(std::move(c));
    if (stage_) stage_->markChanged();
    return raw;
}

// Takes direct children only; any other pointer is ignored.
void Clip::removeChild(Clip* c) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [c](const std::unique_ptr<Clip>& p) { return p.get() == c; });
    if (it == children_.end()) return;
    Stage::Busy busy(*stage_);
    std::unique_ptr<Clip> gone = std::move(*it);
    children_.erase(it);
    gone->discard();
    stage_->bury(std::move(gone));
    stage_->markChanged();
}

void Clip::on(EventType type, Handler h) { listeners_.add(type, std::move(h)); }

void Clip::off(EventType type, const Handler& h) { listeners_.remove(type, h); }

bool Clip::hasListener(EventType type) const { return listeners_.has(type); }

void Clip::after(double ms, std::function<void()> call) { stage_->schedule(*this, ms, std::move(call)); }

Affine Clip::worldTransform() const {
    Affine m = localTransform();
    // Parents multiply on the left, so a point passes through the innermost clip first. A clip at
    // x 10 in a parent at x 100 with scaleX 2 has its origin at 100 + 2 * 10 = 120.
    for (const Clip* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Rect Clip::stageBounds() const {
    Rect out;
    const Affine world = worldTransform();
    if (const auto box = artBox(stage_->displayScaleX(), stage_->displayScaleY()); box && !box->empty())
        out = world.bounds(*box);
    for (const auto& c : children_)
        if (c->visible) out = out.united(c->stageBounds());
    // The rectangle is in the parent's coordinates, so the parent's transform maps it, not this
    // clip's.
    if (clipRect && parent_) out = out.intersected(parent_->worldTransform().bounds(*clipRect));
    return out;
}

bool Clip::hitsOwnArt(Point stagePoint) const {
    // Measured before drawn: a picture away from the point is not drawn to learn so.
    const auto box = artBox(stage_->displayScaleX(), stage_->displayScaleY());
    if (!box || box->empty()) return false;
    const Point local = globalToLocal(stagePoint);
    // Right and bottom edges are outside: a box with x 0 and w 10 takes 0 but not 10.
    if (!(local.x >= box->x && local.y >= box->y && local.x < box->x + box->w && local.y < box->y + box->h))
        return false;
    const Raster* r = raster(stage_->displayScaleX(), stage_->displayScaleY());
    return r && r->hitAt(local.x, local.y);
}

const Raster* Clip::raster(double sx, double sy) const {
    if (!symbol_ || symbol_->art.empty()) return nullptr;
    return stage_->art().frame(*symbol_, frame_, sx, sy);
}

std::optional<Rect> Clip::artBox(double sx, double sy) const {
    if (!symbol_ || symbol_->art.empty()) return std::nullopt;
    return stage_->art().box(*symbol_, frame_, sx, sy);
}

bool Clip::shownInTree() const {
    const Clip* c = this;
    for (; c->parent_; c = c->parent_)
        if (!c->visible) return false;
    // The top of the chain must be the stage's root or overlay; a detached tree is not shown.
    return c->visible && (c == stage_->root() || c == &stage_->overlay());
}

// The pointer leads to the field's own cache, whose picture is replaced when text, style or scale
// changes.
const Raster* TextField::raster(double sx, double sy) const {
    if (cache_.empty() || cachedStyle_ != style || cachedText_ != text || cachedScaleX_ != sx || cachedScaleY_ != sy) {
        // Shaped at one scale and stretched by the display, like the art.
        cache_ = renderText(text, style, std::max(sx, sy), std::max(sx, sy));
        cachedText_ = text;
        cachedStyle_ = style;
        cachedScaleX_ = sx;
        cachedScaleY_ = sy;
    }
    return &cache_;
}

std::optional<Rect> TextField::artBox(double sx, double sy) const {
    // Must be the same scale raster() draws at, or box and picture would disagree.
    const double s = std::max(sx, sy);
    const std::optional<Rect> box = textBox(style, s, s);
    return box;
}

}  // namespace ke
