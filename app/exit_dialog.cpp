/*
 * Sets up the display and runs the dialog that the back key opens. start() subscribes to key
 * presses; handleKeys shows the dialog and connects its two buttons. One button stops the sound
 * and exits, the other fades the dialog out and parks it.
 */
#include "app/exit_dialog.h"

#include "app/sound.h"
#include "engine/stage.h"
#include "platform/device.h"

namespace ke {

namespace {
constexpr double kDialogX = 581.75, kDialogY = 329.3, kDialogAwayY = 1500;
}

void ExitDialog::start() {
    initFun2();
    screen_.stage().get<Device>().keepAwake(true);
    screen_.stage().on(EventType::KeyDown, Handler(this, &ExitDialog::handleKeys));
}

void ExitDialog::initFun2() {
    Device& device = screen_.stage().get<Device>();
    device.keepAwake(true);
    device.setFullScreenStretch();
}

void ExitDialog::handleKeys(Event& e) {
    if (e.key != Key::Back) return;
    // Claimed before the look-up, so a back press counts as handled even on a screen without the
    // dialog.
    e.consumed = true;
    Clip* dialog = screen_.child("gamesClose_mc");
    if (!dialog) return;
    // A back press while the dialog fades away brings it back for good.
    screen_.stage().killTweensOf(*dialog);
    // Undoes what a finished fade leaves behind: alpha 0, hidden, and y at 1500.
    dialog->alpha = 1;
    dialog->visible = true;
    dialog->x = kDialogX;
    dialog->y = kDialogY;
    dialog->child("yes_btn")->on(EventType::Down, Handler(this, &ExitDialog::yesFunclose1));
    dialog->child("no_btn")->on(EventType::Down, Handler(this, &ExitDialog::noFunclose1));
}

void ExitDialog::yesFunclose1(Event&) {
    sound_.stopAllSound();
    screen_.stage().get<Device>().exit();
}

void ExitDialog::noFunclose1(Event&) {
    Clip* dialog = screen_.child("gamesClose_mc");
    screen_.stage().tween(*dialog, {.durationMs = 700, .alpha = 0, .onComplete = [dialog] {
                                        dialog->visible = false;
                                        dialog->y = kDialogAwayY;
                                    }});
}

}  // namespace ke
