/*
 * Cross-checks what a bar records with what its clips show, and returns one sentence for each
 * disagreement. Both checks first walk the slots and gather the items found there in a set, then
 * use that set to judge the selection and each item's icon. When the clip that holds the icons is
 * absent, they return early with the faults found in the records alone. Nothing is changed on the
 * way, so a check can run between two inputs without affecting the game.
 */
#include "tools/attacks/monkey/bar_checks.h"

#include <cmath>
#include <set>

#include "corridor/bar.h"
#include "corridor/corridor_tables.h"
#include "rooms/room.h"

namespace ke {

namespace {

using corridor::closeUpOf;

std::string str(int n) { return std::to_string(n); }

// Positions and alphas are computed doubles, so they are compared with a tolerance: 0.405 counts
// as 0.4, 0.42 does not.
bool near(double a, double b) { return std::fabs(a - b) < 0.01; }
bool standsOn(const Clip& icon, const Clip& marker) { return near(icon.x, marker.x) && near(icon.y, marker.y); }
// A lent icon (transparent) shows no mark, whatever it still carries.
bool marked(const Clip& icon) { return icon.alpha > 0 && (near(icon.alpha, 0.4) || icon.glow.has_value()); }

// A corridor close-up stands open at the place the bar moves it to.
bool closeUpStandsOpen(const Clip& screen, int place) {
    // A panel that is absent counts as closed, and so does one that is still on its way to the
    // open position.
    const Clip* panel = screen.child("panel" + str(place));
    return panel && near(panel->x, 551.55) && near(panel->y, 303.15);
}

// Close-ups are numbered from 1, which leaves 0 free to mean that an item has no close-up.
bool anyCloseUpOpen(const Clip& screen) {
    for (int k = 1; k <= corridor::kCloseUpCount; ++k)
        if (closeUpStandsOpen(screen, k)) return true;
    return false;
}

}  // namespace

std::vector<std::string> corridorBarFaults(const Bar& bar, const Clip& screen) {
    std::vector<std::string> faults;
    std::set<int> held;  // items in taken slots
    // Slots and items both count from 1, so index 0 of the bar's arrays is not looked at here.
    for (int s = 1; s <= corridor::kSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (bar.slotFree[i] != 0 && bar.slotFree[i] != 1)
            faults.push_back("corridor slot " + str(s) + " is marked " + str(bar.slotFree[i]));
        // Despite the array's name, 1 is the value for a taken slot; the slot's object is read
        // only then.
        if (bar.slotFree[i] != 1) continue;
        const int item = bar.slotObject[i];
        // The range test must come before the lookup in refid below, which uses the item as an
        // index.
        if (item < 1 || item > corridor::kItems) {
            faults.push_back("corridor slot " + str(s) + " is taken by item " + str(item));
            continue;
        }
        if (!held.insert(item).second) faults.push_back("corridor item " + str(item) + " is in two slots");
        // The slot names its item and the item names its slot; the two must agree. If slot 2 holds
        // item 5, refid[5] has to be 2.
        if (bar.refid[static_cast<std::size_t>(item)] != s)
            faults.push_back("corridor slot " + str(s) + " holds item " + str(item) + ", whose icon is for slot " +
                             str(bar.refid[static_cast<std::size_t>(item)]));
    }
    // 0 passes as a selection, since it is the value for nothing selected.
    if (bar.dummy < 0 || bar.dummy > corridor::kItems) faults.push_back("corridor selection is item " + str(bar.dummy));
    const Clip* box = screen.child("inv_box");
    if (!box) return faults;
    // A close-up item may leave the bar while its close-up is open; it stays selected, unseen,
    // until the close-up closes. A selection the player sees must be in the bar.
    if (const Clip* selected = box->child("obj" + str(bar.dummy));
        selected && selected->visible && !held.count(bar.dummy) && !(closeUpOf(bar.dummy) && anyCloseUpOpen(screen)))
        faults.push_back("corridor selection is item " + str(bar.dummy) + ", which is in no slot");

    for (int item = 1; item <= corridor::kItems; ++item) {
        const Clip* icon = box->child("obj" + str(item));
        if (!icon) continue;
        const bool inBar = held.count(item) > 0;
        if (inBar) {
            // An item that sits in two slots was reported above; its icon is judged only against
            // the slot refid gives.
            const int s = bar.refid[static_cast<std::size_t>(item)];
            if (const Clip* marker = box->child("pos" + str(s)); marker && !standsOn(*icon, *marker))
                faults.push_back("corridor icon " + str(item) + " is not on its slot " + str(s));
            // A close-up item's icon is away while its close-up stands open.
            const int place = closeUpOf(item);
            // Only the item's own close-up excuses a hidden icon, whereas the selection test above
            // accepts any open one.
            if (!icon->visible && !(place && closeUpStandsOpen(screen, place)))
                faults.push_back("corridor icon " + str(item) + " is hidden although its item is in slot " + str(s));
        } else if (icon->visible) {
            faults.push_back("corridor icon " + str(item) + " is shown although its item is in no slot");
        }
        if (icon->visible && marked(*icon) && item != bar.dummy)
            faults.push_back("corridor icon " + str(item) + " carries the selection mark, the selection is " +
                             str(bar.dummy));
    }
    return faults;
}

std::vector<std::string> roomBarFaults(const Room& room) {
    std::vector<std::string> faults;
    const RoomTable& table = room.table();
    const std::string where = "room " + str(table.number) + " ";
    std::set<int> held;
    // The last taken slot seen so far, 0 before the first. With slots 1, 2 and 4 taken, slot 4
    // finds 2 here instead of 3 and is reported; a slot 5 taken after it is not reported again.
    int lastTaken = 0;
    for (int s = 1; s <= table.slots; ++s) {
        const int item = room.itemIn(s);
        if (!item) continue;
        if (lastTaken != s - 1) faults.push_back(where + "slot " + str(s) + " is taken after an empty slot");
        lastTaken = s;
        if (item < 1 || item > table.items) faults.push_back(where + "slot " + str(s) + " holds item " + str(item));
        if (!held.insert(item).second) faults.push_back(where + "item " + str(item) + " is in two slots");
        if (room.slotOf(item) != s)
            faults.push_back(where + "slot " + str(s) + " holds item " + str(item) + ", whose icon is for slot " +
                             str(room.slotOf(item)));
    }
    // The same link from the other side: an item may still name a slot that is empty or holds
    // something else, which the walk over the slots cannot notice. Slot 0 means the item is in
    // none.
    for (int item = 1; item <= table.items; ++item)
        if (const int s = room.slotOf(item); s && room.itemIn(s) != item)
            faults.push_back(where + "item " + str(item) + " names slot " + str(s) + ", which holds " +
                             str(room.itemIn(s)));
    // A full count of 0 sets no upper limit, so then only a negative count is a fault.
    if (room.rcout < 0 || (table.stack.full && room.rcout > table.stack.full))
        faults.push_back(where + "holds " + str(room.rcout) + " of a stack of " + str(table.stack.full));

    const Clip* bar = room.child("inventory");
    if (!bar) return faults;
    // An item used up by a puzzle, or taken away while examined, stays selected unseen until the
    // next selection (no rule can use it then). A selection the player sees must be in the bar.
    if (const Clip* selected = bar->child("obj" + str(room.dummy()));
        selected && selected->visible && !held.count(room.dummy()))
        faults.push_back(where + "selection is item " + str(room.dummy()) + ", which is in no slot");
    const auto& stack = table.stack.items;
    for (int item = 1; item <= table.items; ++item) {
        const Clip* icon = bar->child("obj" + str(item));
        if (!icon) continue;
        if (held.count(item)) {
            const int s = room.slotOf(item);
            if (const Clip* marker = bar->child("block" + str(s)); marker && !standsOn(*icon, *marker))
                faults.push_back(where + "icon " + str(item) + " is not on its slot " + str(s));
            // An examined item's icon is away while its close-up is open; a stack's while a drop settles.
            const bool away = room.pc || std::find(stack.begin(), stack.end(), item) != stack.end();
            if (!icon->visible && !away)
                faults.push_back(where + "icon " + str(item) + " is hidden although its item is in slot " + str(s));
        } else if (icon->visible) {
            // A room's icon may be visible outside the bar's slots without being in the bar, so it
            // is a fault only when it stands exactly on a slot's marker. The corridor check is
            // stricter and reports any visible icon whose item is not held.
            for (int s = 1; s <= table.slots; ++s)
                if (const Clip* marker = bar->child("block" + str(s)); marker && standsOn(*icon, *marker))
                    faults.push_back(where + "icon " + str(item) + " is shown on slot " + str(s) +
                                     " although its item is in no slot");
        }
        // Here the mark is the alpha of 0.4 alone; a glow is not considered, unlike in the
        // corridor.
        if (icon->visible && near(icon->alpha, 0.4) && item != room.dummy())
            faults.push_back(where + "icon " + str(item) + " is marked selected, the selection is " +
                             str(room.dummy()));
    }
    return faults;
}

}  // namespace ke
