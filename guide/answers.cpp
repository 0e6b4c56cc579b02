#include "guide/answers.h"

#include <functional>
#include <string>

#include "corridor/keypad.h"
#include "engine/instance_names.h"
#include "rooms/levels.h"
#include "rooms/puzzles.h"
#include "rooms/room.h"
#include "rooms/room_gadgets.h"

namespace ke {

namespace {

// A keypad: a digit that goes on spelling the code, or clearing an entry that has gone wrong
// (or that was typed before the keypad would take it).
std::optional<bool> keypadStep(const Clip& key, const std::string& entry, std::string_view code) {
    if (key.name() == "clear_mc")
        return !entry.empty() && (entry.size() >= code.size() || code.substr(0, entry.size()) != entry);
    if (key.name().size() != 2 || key.name()[0] != 'n') return std::nullopt;
    const std::string next = entry + key.name().substr(1);
    return next.size() <= code.size() && code.substr(0, next.size()) == next;
}

std::string textOf(const Clip* c) {
    const auto* t = dynamic_cast<const TextField*>(c);
    return t ? t->text : "";
}

// A row of pieces is brought to its answer one piece after another, the first one wrong first:
// any order would do, one order keeps the puzzle's inside from multiplying the level's states.
std::optional<bool> rowStep(const Clip& piece, const std::string& prefix, int k, const std::function<int(int)>& target) {
    const Clip* owner = piece.parent();
    for (int j = 1; j < k; ++j)
        if (const Clip* before = owner->child(prefix + std::to_string(j)); before && before->currentFrame() != target(j))
            return false;
    return piece.currentFrame() != target(k);
}

constexpr Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};

const BlockPuzzle::Member* memberOf(const BlockPuzzle& blocks) {
    const std::string cls = blocks.symbol() ? blocks.symbol()->className : "";
    for (const BlockPuzzle::Member& m : BlockPuzzle::members())
        if (m.className == cls) return &m;
    return nullptr;
}

const BlockPuzzle* paintBoard(const Clip& c) {
    if (const auto* b = dynamic_cast<const BlockPuzzle*>(&c); b && memberOf(*b) &&
                                                               memberOf(*b)->tap == BlockPuzzle::Member::Tap::Paints)
        return b;
    for (const Clip* k : c.children())
        if (const BlockPuzzle* b = paintBoard(*k)) return b;
    return nullptr;
}

// A paint pot of the room whose board is painted: picking the colour the first wrong piece
// needs, while the board is open.
std::optional<bool> potStep(const level1& room, const Clip& pot) {
    const int colour = numberAfter(pot.name(), "paint");
    const BlockPuzzle* board = paintBoard(room);
    if (colour < 1 || !board) return std::nullopt;
    if (!board->shownInTree() || !board->stageBounds().overlaps(kStageRect) || room.str1 == colour) return false;
    const BlockPuzzle::Member& m = *memberOf(*board);
    for (int k = 1; k <= m.pieces; ++k) {
        const Clip* piece = board->child("bo" + std::to_string(k));
        const int target = m.target[static_cast<std::size_t>(k - 1)];
        if (piece && piece->currentFrame() != target) return target == colour && piece->pressable();
    }
    return false;
}

// A hole of a piece board: any piece goes into any empty hole, so only the first empty one is
// offered; it stays a plain press (it needs the piece selected first).
std::optional<bool> holeStep(const Room& room, const Clip& hole) {
    const Clip* board = hole.parent();
    const std::string& prefix = room.table().strPrefix;
    for (int k = 1;; ++k) {
        const Clip* h = board->child(prefix + std::to_string(k));
        if (!h) return false;
        if (h->currentFrame() == 1) return h == &hole ? std::nullopt : std::optional<bool>(false);
    }
}

}  // namespace

std::optional<bool> towardsAnswer(const Stage& stage, const Clip& piece) {
    const Clip* owner = piece.parent();
    if (!owner) return std::nullopt;
    if (const auto* room = dynamic_cast<const level1*>(owner); room && piece.name().rfind("paint", 0) == 0)
        return potStep(*room, piece);
    if (const Room* room = roomOf(*owner); room && owner->name() == room->table().board.panel &&
                                           !room->table().strPrefix.empty() &&
                                           piece.name().rfind(room->table().strPrefix, 0) == 0)
        return holeStep(*room, piece);
    if (const auto* lock = dynamic_cast<const KeypadLock*>(owner)) {
        const Clip* root = stage.root();
        for (const KeypadCode& code : kKeypadCodes)
            if (root && code.scene == root->currentLabel()) {
                const std::string shown = textOf(owner->parent() ? owner->parent()->child("dis_txt") : nullptr);
                return keypadStep(piece, lock->s == 0 ? "" : shown, code.digits);
            }
        return std::nullopt;
    }
    if (const auto* pad = dynamic_cast<const RoomKeypad*>(owner)) {
        const std::string code = pad->settings().value("code", "");
        return keypadStep(piece, textOf(pad->child("dis_txt")), code);
    }
    const int k = numberAfter(piece.name(), piece.name().rfind("bo", 0) == 0 ? "bo" : "n");
    if (k < 1) return std::nullopt;
    const std::string prefix = piece.name().substr(0, piece.name().size() - std::to_string(k).size());
    if (dynamic_cast<const TilePuzzle*>(owner)) return rowStep(piece, prefix, k, [](int) { return 1; });
    if (dynamic_cast<const NumberWheels*>(owner) && k <= 4)
        return rowStep(piece, prefix, k, [](int j) { return j <= 4 ? NumberWheels::combination()[j] : 0; });
    if (const auto* blocks = dynamic_cast<const BlockPuzzle*>(owner)) {
        if (const BlockPuzzle::Member* member = memberOf(*blocks); member && k <= member->pieces) {
            const BlockPuzzle::Member& m = *member;
            const auto target = [&m](int j) { return j <= m.pieces ? m.target[static_cast<std::size_t>(j - 1)] : 0; };
            const auto step = rowStep(piece, prefix, k, target);
            if (m.tap == BlockPuzzle::Member::Tap::Cycles) return step;
            // Painted: only with the answer's colour picked.
            const Room* room = roomOf(*blocks);
            return *step && room && room->str1 == target(k);
        }
    }
    return std::nullopt;
}

}  // namespace ke
