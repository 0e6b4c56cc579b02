#include "corridor/close_up_panel.h"

#include "app/main_root.h"
#include "corridor/corridor_tables.h"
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
    auto* root = dynamic_cast<Main*>(stage().root());
    if (!root) return;
    const int k = numberAfter(name(), "panel");
    root->pc = false;
    const int flag = corridor::removalFlagOfPanel(k);
    Clip* icon = root->icon(corridor::kCloseUpItems[static_cast<std::size_t>(k)]);
    if (icon && (flag == 0 || !root->pickFlags[static_cast<std::size_t>(flag)])) {
        icon->visible = true;
        icon->scaleX = icon->scaleY = 1;
        icon->alpha = 1;
        icon->glow.reset();
    }
    // The basket's icon shows what became of the snake.
    if (Clip* snake = child("snake"); snake && root->icon(13)) {
        if (snake->currentFrame() == 2) root->icon(13)->gotoAndStop(2);
        else if (snake->currentFrame() == 7) root->icon(13)->gotoAndStop(3);
    }
    x = kClosedX;
    y = kClosedY;
    if (Clip* stop = root->child("panel_stop_mc")) stop->visible = false;
    // A selection still open ends with its mark cleared, whatever an earlier attempt left.
    root->fixed(false);
}

}  // namespace ke
