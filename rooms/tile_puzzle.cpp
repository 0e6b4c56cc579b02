/*
 * Runs a nine-tile puzzle where a tap turns a tile to its next face, solved once all nine show
 * face 1. On creation the clip's class name picks a row of the table, and a delayed startfun sets
 * the starting faces and arms the tiles. From then on select_fun handles each tap, copies the new
 * face to the room's puzz_mc, and on solving schedules sedf to record the result.
 */
#include "engine/instance_names.h"
#include "engine/stage.h"
#include "rooms/puzzles.h"
#include "rooms/room.h"

namespace ke {

namespace {
constexpr int kTiles = 9, kFaces = 4;
}  // namespace

const std::vector<TilePuzzle::Member>& TilePuzzle::members() {
    static const std::vector<Member> rows = {
        {.className = "lev7_puzzle1", .solvedFlag = "a1", .operation = "sedf1"},
        {.className = "lev8_puzzle2", .solvedFlag = "a5", .ownFrame2Flag = "a3"},
    };
    return rows;
}

ClassNeeds TilePuzzle::needs() {
    ClassNeeds n;
    for (int k = 1; k <= kTiles; ++k) n.children.push_back({"n" + std::to_string(k), "1"});
    return n;
}

void TilePuzzle::onCreate() {
    const std::string cls = symbol() ? symbol()->className : "";
    // With no matching row member_ is left alone, and startfun then arms nothing if it is null.
    for (const Member& m : members())
        if (m.className == cls) member_ = &m;
    after(1, [this] { startfun(); });
}

void TilePuzzle::frameScript(int frame) {
    stop();
    if (frame == 2 && member_ && !member_->ownFrame2Flag.empty())
        if (Room* room = roomOf(*this)) room->setFlag(member_->ownFrame2Flag);
}

void TilePuzzle::startfun() {
    Room* room = roomOf(*this);
    // select_fun and sedf use member_ unchecked: they run only after this test has passed.
    if (!room || !member_ || room->flag(member_->solvedFlag) || room->ranArray2.size() < 4) return;
    for (int k = 1; k <= kTiles; ++k) {
        Clip* tile = child("n" + std::to_string(k));
        if (!tile) continue;
        tile->gotoAndStop(room->startFace(k));
        makeButton(tile, Handler(this, &TilePuzzle::select_fun));
    }
}

void TilePuzzle::select_fun(Event& ev) {
    Room* room = roomOf(*this);
    if (!room) return;
    str = numberAfter(ev.currentTarget->name(), "n");
    Clip* tile = child("n" + std::to_string(str));
    if (!tile) return;
    // Faces wrap: 3 goes to 4, and 4 back to 1.
    const int to = tile->currentFrame() >= kFaces ? 1 : tile->currentFrame() + 1;
    tile->gotoAndStop(to);
    if (Clip* twin = room->find("puzz_mc/n" + std::to_string(str))) twin->gotoAndStop(to);
    // A missing tile counts as unsolved.
    for (int k = 1; k <= kTiles; ++k)
        if (const Clip* t = child("n" + std::to_string(k)); !t || t->currentFrame() != 1) return;
    // Disarmed first, so no tap can turn a tile or schedule sedf again during the delay.
    for (int k = 1; k <= kTiles; ++k)
        takeButton(child("n" + std::to_string(k)), Handler(this, &TilePuzzle::select_fun));
    room->puzzleSolved(*this);
    if (!member_->operation.empty())
        after(1, [this] {
            if (Room* r = roomOf(*this)) r->solvedOperation(member_->operation);
        });
    after(300, [this] { sedf(); });
    room->interAdFun();
}

void TilePuzzle::sedf() {
    Room* room = roomOf(*this);
    if (!room) return;
    room->setFlag(member_->solvedFlag);
    // Frame 2's script sets the row's second flag.
    if (!member_->ownFrame2Flag.empty()) gotoAndStop(2);
    if (Clip* copy = room->find("puzz_mc")) copy->gotoAndStop(2);
}

}  // namespace ke
