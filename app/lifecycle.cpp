// The device: display set-up, keep-awake, and the back key's exit dialog.
#include "app/main_root.h"
#include "engine/stage.h"
#include "platform/device.h"

namespace ke {

namespace {
constexpr double kDialogX = 581.75, kDialogY = 329.3, kDialogAwayY = 1500;
}

void Main::initFun2() {
    Device& device = stage().get<Device>();
    device.keepAwake(true);
    device.setFullScreenStretch();
}

void Main::handleKeys(Event& e) {
    if (e.key != Key::Back) return;
    e.consumed = true;
    Clip* dialog = child("gamesClose_mc");
    if (!dialog) return;
    // A back press while the dialog fades away brings it back for good.
    stage().killTweensOf(*dialog);
    dialog->alpha = 1;
    dialog->visible = true;
    dialog->x = kDialogX;
    dialog->y = kDialogY;
    dialog->child("yes_btn")->on(EventType::Down, Handler(this, &Main::yesFunclose1));
    dialog->child("no_btn")->on(EventType::Down, Handler(this, &Main::noFunclose1));
}

void Main::yesFunclose1(Event&) {
    stopAllSound();
    stage().get<Device>().exit();
}

void Main::noFunclose1(Event&) {
    Clip* dialog = child("gamesClose_mc");
    stage().tween(*dialog, {.durationMs = 700, .alpha = 0, .onComplete = [dialog] {
                                dialog->visible = false;
                                dialog->y = kDialogAwayY;
                            }});
}

}  // namespace ke
