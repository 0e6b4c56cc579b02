/*
 * Runs a lock of four wheels whose presses also turn the copies under self2. A press steps countu
 * and compares it with the combination, which counts only while the room's a2 is set. Solving
 * disarms the wheels and marks the panel solved at once; recfun, 200 ms later, sets a3 and closes
 * the panel for good.
 */
#include "engine/instance_names.h"
#include "engine/stage.h"
#include "rooms/puzzles.h"
#include "rooms/room.h"

namespace ke {

namespace {
constexpr int kWheels = 4, kValues = 10;
// Entry 0 is a filler that must equal countu[0], since the whole arrays are compared.
constexpr std::array<int, 5> kCombination{0, 5, 7, 10, 9};
}  // namespace

const std::array<int, 5>& NumberWheels::combination() { return kCombination; }

ClassNeeds NumberWheels::needs() {
    ClassNeeds n;
    for (int k = 1; k <= kWheels; ++k) n.children.push_back({"n" + std::to_string(k), "1"});
    return n;
}

void NumberWheels::onCreate() {
    after(100, [this] { startfun(); });
}

void NumberWheels::startfun() {
    Room* room = roomOf(*this);
    if (!room || room->flag("a3")) return;
    for (int k = 1; k <= kWheels; ++k)
        makeButton(child("n" + std::to_string(k)), Handler(this, &NumberWheels::clik_fun));
}

void NumberWheels::clik_fun(Event& ev) {
    Room* room = roomOf(*this);
    const int k = numberAfter(ev.currentTarget->name(), "n");
    if (!room || k < 1 || k > kWheels) return;
    int& value = countu[static_cast<std::size_t>(k)];
    // Values run 1 to 10: a press on 10 gives 11, which wraps to 1.
    if (++value > kValues) value = 1;
    ev.currentTarget->gotoAndStop(value);
    if (Clip* twin = room->find("self2/n" + std::to_string(k))) twin->gotoAndStop(value);
    // The wheels count only once the colour board is painted.
    if (!room->flag("a2") || countu != kCombination) return;
    for (int w = 1; w <= kWheels; ++w)
        takeButton(child("n" + std::to_string(w)), Handler(this, &NumberWheels::clik_fun));
    // Marked before the delay, so closing the panel meanwhile skips its reset steps.
    room->puzzleSolved(*this);
    after(200, [this] { recfun(); });
    room->interAdFun();
}

void NumberWheels::recfun() {
    Room* room = roomOf(*this);
    if (!room) return;
    room->setFlag("a3");
    // The shelf that opened the wheels' panel opens for good.
    for (const PanelRow& row : room->table().panels)
        if (row.trigger == "self2") room->closeForGood(row);
    if (Clip* shelf = room->find("self2")) shelf->gotoAndStop(2);
}

}  // namespace ke
