#include "engine/instance_names.h"
#include "engine/stage.h"
#include "rooms/puzzles.h"
#include "rooms/room.h"

namespace ke {

namespace {
constexpr int kWheels = 4, kValues = 10;
constexpr std::array<int, 5> kCombination{0, 5, 7, 10, 9};
}  // namespace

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
        if (Clip* wheel = child("n" + std::to_string(k))) {
            wheel->buttonMode = true;
            wheel->on(EventType::Down, Handler(this, &NumberWheels::clik_fun));
        }
}

void NumberWheels::clik_fun(Event& ev) {
    Room* room = roomOf(*this);
    const int k = numberAfter(ev.currentTarget->name(), "n");
    if (!room || k < 1 || k > kWheels) return;
    int& value = countu[static_cast<std::size_t>(k)];
    if (++value > kValues) value = 1;
    ev.currentTarget->gotoAndStop(value);
    if (Clip* twin = room->find("self2/n" + std::to_string(k))) twin->gotoAndStop(value);
    // The wheels count only once the colour board is painted.
    if (!room->flag("a2") || countu != kCombination) return;
    for (int w = 1; w <= kWheels; ++w)
        if (Clip* wheel = child("n" + std::to_string(w))) {
            wheel->buttonMode = false;
            wheel->off(EventType::Down, Handler(this, &NumberWheels::clik_fun));
        }
    after(200, [this] { recfun(); });
    room->interAdFun();
}

void NumberWheels::recfun() {
    Room* room = roomOf(*this);
    if (!room) return;
    room->setFlag("a3");
    room->showOverlay(false);
    room->panV = false;
    for (const PanelRow& row : room->table().panels) {
        if (row.trigger != "self2") continue;
        room->retireTrigger(row);
        if (Clip* panel = room->find(row.panel))
            stage().tween(*panel, {.durationMs = 1000, .x = row.parked.x, .y = row.parked.y});
    }
    if (Clip* shelf = room->find("self2")) shelf->gotoAndStop(2);
}

}  // namespace ke
