#pragma once
// A room's content as tables: its items, the use rules, the panels, the taps it wires at
// set-up and what its pickups do to the bar. The one room machinery reads them.
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace ke {

// Something the room does to one of its clips. Paths run from the room; "@target" is the
// clip just tapped and "@str1" in a path is replaced by the room's str1.
struct Step {
    enum class Do { Show, ShowAfresh, Hide, Opaque, EmptyText, Untarget };
    Do what = Do::Show;
    std::string path;
    int frame = 0;
    std::string when;  // a room condition ("a1", "!a2", "count=4"); empty: always
};

struct UseRule {
    enum class Kind {
        Plain,  // the item leaves the bar and the steps run
        Piece,  // a piece set into an empty hole of the piece board: hole and display show `frame`
        Drop,   // one of the stack goes in; the stack leaves the bar with the last one
    };
    enum class Overlay { Ignored, MustBeHidden };
    enum class Repeat { Once, EveryTime };
    std::string done;     // the done flag (h1 ...)
    int item = 0;         // its usable-item flag is the one for this item in `usable`
    std::string target;   // path from the room; "fit_panel/hole*" is any hole of that panel
    int targetFrame = 0;  // the target must show this frame; 0: any
    Overlay overlay = Overlay::Ignored;
    Kind kind = Kind::Plain;
    int frame = 0;  // Piece: the frame the hole and its display show
    Repeat repeat = Repeat::Once;
    std::vector<Step> steps;
};

struct PanelRow {
    enum class Guard {
        Free,       // opens whatever is open, and leaves panV alone
        PanV,       // opens only while no room panel is open; sets panV
        PanVAndPc,  // also not while an item close-up is open
    };
    enum class Veil { Shown, NotShown };
    enum class Trigger { AtSetUp, ArmedByGadget };
    std::string panel;
    std::string trigger;  // pressing it opens the panel
    std::string close;    // pressing it closes the panel
    Point open, parked;
    Guard guard = Guard::PanV;
    Veil veil = Veil::Shown;
    std::string flag;  // set on opening
    std::vector<Step> onOpen, onClose;
    // On closing, after onClose: the player is handed a fresh puzzle. Skipped once the puzzle
    // in the panel is solved, so a solve whose last steps are still to come is kept.
    std::vector<Step> reset;
    Trigger armed = Trigger::AtSetUp;
};

// Something tapped in the room that runs steps of its own (a shelf slid open, a photograph).
struct TapRow {
    std::string path;
    std::vector<Step> steps;
};

// A room operation a puzzle calls once it is solved: it closes its panel for good.
struct SolvedRow {
    std::string name;   // sedf1, sedf2
    std::string panel;  // the panel row it closes; its trigger stops opening it
    int removesItem = 0;
};

struct PickupEffect {
    int picked = 0;     // picking this item up ...
    int removes = 0;    // ... takes this one out of the bar,
    std::string guard;  // once: this flag records it
};

// Items that stack into one icon with a count label (stones, batteries).
struct ItemStack {
    std::vector<int> items;  // empty: the room has no stack
    int icon = 0;            // the icon that carries the stack; 0: the first one picked up
    int full = 0;            // rvar is set once this many are held
    std::string one, many;   // the label's word after the count
    // A clip of the bar holding `count_txt`: how many are held, on the stack icon's slot
    // whenever the icon is in the bar (the label above only tells it under the pointer).
    std::string badge;
    enum class Selection { Any, OnlyWhenFull };
    Selection selection = Selection::Any;
    double eachDelay = 0, lastDelay = 0;  // after a drop: the icon comes back / leaves
    std::vector<Step> onLast;
};

// The piece board of the collecting rooms: four holes in a panel, four displays in the scene.
struct PieceBoard {
    std::string panel;     // its panel row
    std::string board;     // the scene board: it opens to frame 2 with the key
    std::string displays;  // display path prefix in the scene board, the hole number follows
    int pieces = 4;
};

struct RoomTable {
    int number = 0;
    int slots = 4;
    int items = 0;                // icons obj1 .. objN
    std::vector<int> examinable;  // arr1: the K-th opens panelK
    std::vector<int> usable;      // arr2: the K-th sets hiK
    std::vector<std::string> hitTargets;
    std::vector<std::string> pickups;  // placed straight in the room
    std::vector<UseRule> rules;
    std::vector<PanelRow> panels;
    std::vector<TapRow> taps;
    std::vector<SolvedRow> solved;
    std::vector<PickupEffect> pickupEffects;
    std::string strPrefix;  // a tapped target's number after this goes to str1
    ItemStack stack;
    PieceBoard board;
    std::string tiles;  // the scene copy of a shuffled nine-tile puzzle
};

// The table of room N (1 to 10); null for any other number.
const RoomTable* roomTable(int number);

}  // namespace ke

namespace ke::steps {
// Short ways to write a table's steps.
inline Step show(std::string path, int frame, std::string when = {}) {
    return {.what = Step::Do::Show, .path = std::move(path), .frame = frame, .when = std::move(when)};
}
inline Step showAfresh(std::string path, int frame) {
    return {.what = Step::Do::ShowAfresh, .path = std::move(path), .frame = frame};
}
inline Step hide(std::string path, std::string when = {}) {
    return {.what = Step::Do::Hide, .path = std::move(path), .when = std::move(when)};
}
inline Step opaque(std::string path, std::string when = {}) {
    return {.what = Step::Do::Opaque, .path = std::move(path), .when = std::move(when)};
}
inline Step emptyText(std::string path) { return {.what = Step::Do::EmptyText, .path = std::move(path)}; }
inline Step untarget(std::string path) { return {.what = Step::Do::Untarget, .path = std::move(path)}; }
// The keypad panel of a code room: closing it empties both displays.
inline PanelRow keypadPanel(PanelRow::Guard guard = PanelRow::Guard::PanV) {
    return {.panel = "pw6_pan",
            .trigger = "pw6_mc",
            .close = "pw6_pan/close2",
            .open = {651.35, 845.45},
            .parked = {651.35, 1670},
            .guard = guard,
            .onClose = {emptyText("pw6_pan/dis_txt"), emptyText("pw6_mc/dis_txt")}};
}
// A piece of the board set into any empty hole of its panel: hole and display show `frame`.
inline UseRule pieceRule(std::string done, int item, int frame) {
    return {.done = std::move(done),
            .item = item,
            .target = "fit_panel/hole*",
            .targetFrame = 1,
            .kind = UseRule::Kind::Piece,
            .frame = frame};
}
}  // namespace ke::steps
