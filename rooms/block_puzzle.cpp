/*
 * Runs several puzzles of numbered pieces from one table, where a row gives the goal, the
 * conditions and the effects of a solution. onCreate() picks the row by the symbol's class name
 * and startfun() makes the pieces tappable. Each tap may change a piece and its twin in the scene,
 * then tests for a solution. solve() reacts at once, while sedf() follows after a delay to set the
 * room's flag and reveal the result.
 */
#include <algorithm>

#include "engine/instance_names.h"
#include "engine/stage.h"
#include "rooms/puzzles.h"
#include "rooms/room.h"

namespace ke {

namespace {
// The painted colour puzzle glows deep blue once solved, panel and scene copy alike.
const Glow kSolvedGlow{0x0000CC, 1, 5, 5, 4};
}  // namespace

// The rows leave out what Member's defaults cover. The table is static because each puzzle keeps a
// pointer into it.
const std::vector<BlockPuzzle::Member>& BlockPuzzle::members() {
    static const std::vector<Member> rows = {
        {.className = "lev6_puzzle1",
         .target = {1, 2, 3, 4},
         .gate = {"h2"},
         .copy = "puzz_mc",
         .operation = "sedf1",
         .flag = "a1",
         .reveal = "puzz_mc"},
        {.className = "lev7_puzzle2",
         .target = {1, 4, 2, 3},
         .copy = "key_puzz",
         .operation = "sedf2",
         .flag = "a3",
         .reveal = "key_puzz/box_mc"},
        {.className = "lev8_puzzle1",
         .pieces = 3,
         .frames = 3,
         .target = {1, 2, 3},
         .gate = {"a4", "a3", "a7"},
         .copy = "draw_puzz",
         .operation = "sedf1",
         .flag = "a2",
         .reveal = "draw_puzz"},
        {.className = "lev1_puzzle1",
         .tap = Member::Tap::Paints,
         .frames = 6,
         .target = {4, 2, 3, 6},
         .copy = "puzz_mc/board_mc/snile",
         .flag = "a2"},
    };
    return rows;
}

ClassNeeds BlockPuzzle::needs() {
    ClassNeeds n;
    for (int k = 1; k <= 3; ++k) n.children.push_back({"bo" + std::to_string(k), "1"});
    return n;
}

void BlockPuzzle::onCreate() {
    const std::string cls = symbol() ? symbol()->className : "";
    // With no matching row member_ stays null, and startfun() and select_fun() then do nothing.
    for (const Member& m : members())
        if (m.className == cls) member_ = &m;
    after(100, [this] { startfun(); });
}

void BlockPuzzle::startfun() {
    if (!member_) return;
    for (int k = 1; k <= member_->pieces; ++k) makeButton(piece(k), Handler(this, &BlockPuzzle::select_fun));
}

void BlockPuzzle::select_fun(Event& ev) {
    Room* room = roomOf(*this);
    if (!room || !member_) return;
    str = numberAfter(ev.currentTarget->name(), "bo");
    Clip* p = piece(str);
    if (!p) return;
    // 0 means that the tap changes nothing. A cycling piece wraps after its last frame: with 3
    // frames it goes 1, 2, 3, 1. A painted piece takes the frame of the colour number in str1,
    // which level1::paint_fun sets from the pot.
    int to = 0;
    if (member_->tap == Member::Tap::Cycles) to = p->currentFrame() >= member_->frames ? 1 : p->currentFrame() + 1;
    // Painting needs the brush selected and a colour picked.
    else if (room->flag("hi1") && !room->flag("a2") && room->str1 > 0) to = room->str1;
    if (to) {
        p->gotoAndStop(to);
        if (Clip* twin = room->find(member_->copy + "/bo" + std::to_string(str))) twin->gotoAndStop(to);
    }
    if (!solved_ && solvedNow(*room)) solve(*room);
}

// Piece k must show target[k - 1]: for lev7_puzzle2, bo2 must be on frame 4. A missing piece
// counts as unsolved, and an empty gate is already met. The gate is read only on a tap, so if
// lev8_puzzle1 is arranged before its flags are set, one piece has to be tapped round its 3 frames
// again.
bool BlockPuzzle::solvedNow(const Room& room) const {
    for (int k = 1; k <= member_->pieces; ++k)
        if (!piece(k) || piece(k)->currentFrame() != member_->target[static_cast<std::size_t>(k - 1)]) return false;
    return std::all_of(member_->gate.begin(), member_->gate.end(), [&](const std::string& f) { return room.flag(f); });
}

void BlockPuzzle::solve(Room& room) {
    // Set before anything else, because the room's flag comes only with sedf(); a tap in between
    // must not solve the puzzle twice.
    solved_ = true;
    room.puzzleSolved(*this);
    if (member_->tap == Member::Tap::Paints) {
        glow = kSolvedGlow;
        if (Clip* twin = room.find(member_->copy)) twin->glow = kSolvedGlow;
        // The brush is used up; its gap stays until the next pickup closes it.
        room.removeItem(1);
    } else {
        // The room is looked up afresh when the delay ends instead of being captured by reference.
        // This delay is shorter than the one for sedf(), so the operation is due before the flag
        // is set.
        after(1, [this] {
            if (Room* r = roomOf(*this)) r->solvedOperation(member_->operation);
        });
    }
    after(300, [this] { sedf(); });
    room.interAdFun();
}

void BlockPuzzle::sedf() {
    Room* room = roomOf(*this);
    if (!room) return;
    // The handler has to name the same method as in startfun() to be taken off again.
    if (member_->tap == Member::Tap::Paints)
        for (int k = 1; k <= member_->pieces; ++k) takeButton(piece(k), Handler(this, &BlockPuzzle::select_fun));
    room->setFlag(member_->flag);
    if (!member_->reveal.empty())
        if (Clip* c = room->find(member_->reveal)) c->gotoAndStop(2);
    stage().markChanged();
}

}  // namespace ke
