/*
 * Closes a close-up by moving its panel down to y 1200 and undoing what Bar::selectobj did to open
 * it: pc is cleared, the item's icon returns to its slot and the blocking overlay is hidden. The
 * panel learns which item it shows from its own instance name, so it must be called panel1 to
 * panel21.
 */
#include "corridor/close_up_panel.h"

#include "corridor/bar.h"
#include "corridor/corridor_tables.h"
#include "engine/instance_names.h"
#include "engine/slot_fit.h"
#include "engine/stage.h"

namespace ke {

namespace {
constexpr double kClosedX = 551.55, kClosedY = 1200;
}

void CloseUpPanel::onCreate() {
    stop();
    if (Clip* close = child("close1")) {
        close->buttonMode = true;
        close->on(EventType::Down, Handler(this, &CloseUpPanel::closeFun));
    }
}

void CloseUpPanel::closeFun(Event&) {
    Bar* bar = stage().find<Bar>();
    if (!bar) return;
    const int k = numberAfter(name(), "panel");
    bar->pc = false;
    const corridor::CloseUp& place = corridor::kCloseUps[static_cast<std::size_t>(k)];
    Clip* icon = bar->icon(place.item);
    // A raised removal flag means the item has left the bar, so its icon stays hidden; a place
    // with flag 0 gets its icon back regardless.
    if (icon && (place.removalFlag == 0 || !bar->pickFlags[static_cast<std::size_t>(place.removalFlag)])) {
        icon->visible = true;
        putAtRest(*icon);
        icon->alpha = 1;
        icon->glow.reset();
    }
    // The basket's icon shows what became of the snake.
    if (Clip* snake = child("snake"), *basket = bar->icon(13); snake && basket) {
        if (snake->currentFrame() == 2) basket->gotoAndStop(2);
        else if (snake->currentFrame() == 7) basket->gotoAndStop(3);
    }
    x = kClosedX;
    y = kClosedY;
    if (Clip* stop = stage().root()->child("panel_stop_mc")) stop->visible = false;
    // A selection still open ends with its mark cleared, whatever an earlier attempt left.
    bar->fixed(false);
}

}  // namespace ke
