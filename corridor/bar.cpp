/*
 * Keeps the corridor's inventory as numbers: refid maps an item to its slot, slotObject a slot to
 * its item, and dummy is the selected item, 0 for none. A pick-up enters through addinv, which
 * sets flags, removes close-up items those flags retire, and then places the new icon in the first
 * free slot. A press goes through selectobj, and fixed or resetMc ends the selection. Items and
 * slots count from 1, so element 0 of each array stays unused.
 */
#include "corridor/bar.h"

#include <algorithm>

#include "corridor/corridor_tables.h"
#include "engine/instance_names.h"
#include "engine/slot_fit.h"
#include "engine/stage.h"

namespace ke {

using namespace corridor;

namespace {
constexpr double kPanelOpenX = 551.55, kPanelOpenY = 303.15;
const Glow kSelectGlow{0xFFFFFF, 1, 5, 5, 4};
}  // namespace

Clip* Bar::icon(int item) const { return screen_.find("inv_box/obj" + std::to_string(item)); }

void Bar::startplay() {
    dummy = 0;
    takenHere_.clear();
    for (const char* overlay : {"panel_stop_mc", "stop_action_mc"})
        if (Clip* c = screen_.child(overlay)) c->visible = false;
    // In slotFree, 0 means the slot is free and 1 that it is taken.
    slotFree.fill(0);
    slotObject.fill(0);
    for (int item = 1; item <= kItems; ++item) {
        Clip* i = icon(item);
        if (!i) continue;
        i->buttonMode = true;
        i->on(EventType::Down, Handler(this, &Bar::selectobj));
        i->on(EventType::Over, Handler(this, &Bar::zoomin));
    }
}

bool Bar::takenHere(int item) const {
    return std::find(takenHere_.begin(), takenHere_.end(), item) != takenHere_.end();
}

void Bar::addinv(Event& ev) {
    Clip* object = ev.currentTarget;
    const int item = numberAfter(object->name(), "object");
    // The item number indexes refid, so anything outside 1..38 is turned away before it gets
    // there.
    if (item < 1 || item > kItems) return;
    const std::string scene = screen_.currentLabel();
    auto matches = [&](const PickupFlag& f) { return f.item == item && (f.scene.empty() || f.scene == scene); };
    // A full bar refuses the pick-up, unless taking it makes a close-up item leave.
    const bool frees = std::any_of(kPickupFlags.begin(), kPickupFlags.end(), [&](const PickupFlag& f) {
        return matches(f) && f.sets == Sets::Removal && !removedMarks[static_cast<std::size_t>(f.removal)];
    });
    // With four slots taken, item 4 still goes in while e1 is unset: its flag n1 retires item 3,
    // which gives up its slot. An item with no such flag is left lying in the scene.
    if (!frees && std::count(slotFree.begin() + 1, slotFree.end(), 0) == 0) return;

    object->visible = false;
    takenHere_.push_back(item);
    for (const PickupFlag& f : kPickupFlags) {
        if (!matches(f)) continue;
        if (f.sets == Sets::SetV) setV = true;
        else if (f.sets == Sets::T3) t3 = true;
        else pickFlags[static_cast<std::size_t>(f.removal)] = true;
    }
    // Removal runs before the new item is placed, so that the slot it frees can be used at once.
    // The mark limits each flag to one removal; a repeat would clear the slot again after another
    // item had moved in.
    for (int k = 1; k <= kRemovalFlags; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!pickFlags[i] || removedMarks[i]) continue;
        consume(itemRemovedBy(k));
        removedMarks[i] = true;
    }
    Clip* added = icon(item);
    if (!added) return;
    added->visible = true;
    added->alpha = 1;
    added->glow.reset();
    addinventory(item);
}

void Bar::addinventory(int item) {
    if (const int slot = getfreespace()) placeobj(item, slot);
}

// Claims the slot it returns, so a caller has to place something there; 0 means the bar is full.
int Bar::getfreespace() {
    for (int s = 1; s <= kSlots; ++s)
        if (slotFree[static_cast<std::size_t>(s)] == 0) {
            slotFree[static_cast<std::size_t>(s)] = 1;
            return s;
        }
    return 0;
}

void Bar::placeobj(int item, int slot) {
    refid[static_cast<std::size_t>(item)] = slot;
    slotObject[static_cast<std::size_t>(slot)] = item;
    Clip* i = icon(item);
    if (const Clip* marker = screen_.find("inv_box/pos" + std::to_string(slot)); i && marker) {
        i->x = marker->x;
        i->y = marker->y;
        putAtRest(*i);
    }
    if (Clip* c = screen_.child("stop_action_mc")) c->visible = false;
}

void Bar::consume(int item) {
    if (Clip* i = icon(item)) i->visible = false;
    // A refid of 0 means the item was never given a slot, so there is none to free.
    if (const int slot = refid[static_cast<std::size_t>(item)]) slotFree[static_cast<std::size_t>(slot)] = 0;
}

void Bar::giveBack(int item) {
    if (Clip* i = icon(item)) {
        i->alpha = 1;
        i->glow.reset();
    }
}

void Bar::selectobj(Event& ev) {
    Clip* pressed = ev.currentTarget;
    const int item = numberAfter(pressed->name(), "obj");
    if (dummy) {
        if (Clip* previous = icon(dummy)) {
            previous->alpha = 1;
            previous->glow.reset();
        }
    } else {
        pressed->glow = kSelectGlow;
    }
    pressed->alpha = 0.4;
    dummy = item;
    const int panel = closeUpOf(item);
    // While its panel is open a close-up item's icon is hidden, and CloseUpPanel::closeFun brings
    // it back. With pc already set, the item is selected but no second panel opens.
    if (panel && !pc) {
        pc = true;
        pressed->visible = false;
        if (Clip* stop = screen_.child("panel_stop_mc")) stop->visible = true;
        if (Clip* p = screen_.child("panel" + std::to_string(panel))) {
            p->x = kPanelOpenX;
            p->y = kPanelOpenY;
        }
    }
}

// A used item only stops being selected, its icon's look left alone; an unused one goes through
// resetMc, which restores the icon and hides stop_action_mc.
void Bar::fixed(bool used) {
    if (!dummy) return;
    if (used) {
        dummy = 0;
        return;
    }
    resetMc(icon(dummy));
}

void Bar::resetMc(Clip* selected) {
    if (selected) {
        selected->alpha = 1;
        selected->glow.reset();
    }
    if (Clip* c = screen_.child("stop_action_mc")) c->visible = false;
    dummy = 0;
}

void Bar::zoomin(Event& ev) {
    // Works from the resting scale, not the current one, so hovering again in mid-tween cannot
    // compound: a rest of 0.5 zooms to 0.55 each time.
    const double zoomed = 1.1 * restScaleInSlot(*ev.currentTarget);
    screen_.stage().tween(*ev.currentTarget, {.durationMs = 250, .scaleX = zoomed, .scaleY = zoomed});
    ev.currentTarget->on(EventType::Out, Handler(this, &Bar::zoomout));
}

void Bar::zoomout(Event& ev) {
    const double rest = restScaleInSlot(*ev.currentTarget);
    screen_.stage().tween(*ev.currentTarget, {.durationMs = 850, .scaleX = rest, .scaleY = rest});
    ev.currentTarget->off(EventType::Out, Handler(this, &Bar::zoomout));
}

// Without this a replayed stage would find its removal marks still set, and its pick-ups would no
// longer retire close-up items.
void Bar::forgetFlags() {
    setV = t3 = false;
    pickFlags.fill(false);
    removedMarks.fill(false);
}

// Exposes the flag arrays as named fields: "n7" reads pickFlags[7] and "e7" removedMarks[7], while
// a number outside 1..20 yields nothing.
std::optional<std::string> Bar::moreField(std::string_view name) const {
    if (name.size() < 2 || (name[0] != 'n' && name[0] != 'e')) return std::nullopt;
    const int k = numberAfter(std::string(name), std::string(1, name[0]));
    if (k < 1 || k > kRemovalFlags) return std::nullopt;
    return fieldText((name[0] == 'n' ? pickFlags : removedMarks)[static_cast<std::size_t>(k)]);
}

std::vector<std::string> Bar::moreFieldNames() const {
    std::vector<std::string> names;
    for (int k = 1; k <= kRemovalFlags; ++k)
        for (const char* mark : {"n", "e"}) names.push_back(mark + std::to_string(k));
    return names;
}

}  // namespace ke
