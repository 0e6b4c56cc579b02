/*
 * Lets the player turn a disc by dragging and solves the puzzle when it is released with its
 * marker on the target. A press starts listening for moves on the stage, so the drag goes on
 * outside the disc, and the release ends it and tests the position. Frame 1 is the unsolved dial;
 * frame 2 holds the key.
 */
#include <cmath>
#include <numbers>

#include "engine/stage.h"
#include "rooms/puzzles.h"
#include "rooms/room.h"

namespace ke {

namespace {
// The disc's art points its marker 55 degrees round from the pointer's direction.
constexpr double kMarkerOffset = 55;
}  // namespace

void DialPuzzle::onCreate() {
    after(100, [this] { startfun(); });
}

void DialPuzzle::startfun() {
    // A dial already on frame 2 gets no drag handler.
    if (currentFrame() == 1) makeButton(child("round_mc"), Handler(this, &DialPuzzle::rot_fun));
}

void DialPuzzle::rot_fun(Event&) { stage().on(EventType::Move, Handler(this, &DialPuzzle::Movefun)); }

void DialPuzzle::Movefun(Event& ev) {
    Clip* disc = child("round_mc");
    if (!disc) return;
    const Point p = globalToLocal({ev.stageX, ev.stageY});
    // The angle runs from the disc's centre to the pointer, in the panel's own coordinates. A
    // pointer at the same y and a larger x gives 0, so the rotation is -55; at the same x and a
    // larger y it gives 90, so 35.
    const double degrees = std::atan2(p.y - disc->y, p.x - disc->x) * 180 / std::numbers::pi;
    disc->rotation = std::floor(degrees + 0.5) - kMarkerOffset;
    stage().markChanged();
    stage().on(EventType::Up, Handler(this, &DialPuzzle::Upfun));
}

void DialPuzzle::Upfun(Event&) {
    // Both listeners go before any test, so a miss also ends the drag; the disc stays where it was
    // left and can be turned again.
    stage().off(EventType::Move, Handler(this, &DialPuzzle::Movefun));
    stage().off(EventType::Up, Handler(this, &DialPuzzle::Upfun));
    Clip* disc = child("round_mc");
    const Clip* marker = disc ? disc->child("hit") : nullptr;
    const Clip* mark = child("hit1");
    if (!marker || !mark || !mark->hitTestObject(*marker)) return;
    takeButton(disc, Handler(this, &DialPuzzle::rot_fun));
    Room* room = roomOf(*this);
    if (room) room->puzzleSolved(*this);
    gotoAndStop(2);
    if (room) room->setFlag("a2");
}

void DialPuzzle::frameScript(int frame) {
    stop();
    if (frame != 2) return;
    Room* room = roomOf(*this);
    Clip* key = child("object2");
    if (!room || !key) return;
    // The handler belongs to the room, not to the dial, so a press on the key goes straight to
    // Room::addinv. With flag "n2" set, the key is hidden whenever this frame is entered.
    makeButton(key, Handler(room, &Room::addinv));
    if (room->flag("n2")) key->visible = false;
}

}  // namespace ke
