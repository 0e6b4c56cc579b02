/*
 * Ties the class names used by the layouts to the C++ types that stand behind them, by filling the
 * registry it is handed. Game takes this function as its default registration step and runs it
 * before building the stage, so the names are known by the time the root is created.
 */
#include "app/confetti.h"
#include "app/game.h"
#include "app/list_entry.h"
#include "app/main_root.h"
#include "app/options_panel.h"
#include "app/preloader.h"
#include "corridor/close_up_panel.h"
#include "corridor/door_lock.h"
#include "corridor/gadget.h"
#include "corridor/keypad.h"
#include "i18n/localised_label.h"
#include "i18n/numbered_label.h"
#include "promo/more_games_panel.h"
#include "rooms/room_classes.h"

namespace ke {

void registerGameClasses(ClassRegistry& classes) {
    classes.add<Main>("Main");
    classes.add<PreloaderClass>("PreloaderClass");
    classes.add<ListEntry>("ListEntry");
    classes.add<ConfettiPiece>("ConfettiPiece");
    classes.add<OptionsPanel>("OptionsPanel");
    classes.add<LocalisedLabel>("LocalisedLabel");
    classes.add<NumberedLabel>("NumberedLabel");
    classes.add<MoreGamesPanel>("MoreGamesPanel");
    classes.add<SeriesTile>("SeriesTile");
    classes.add<SeriesLink>("SeriesLink");
    classes.add<DoorLockClip>("DoorLockClip");
    // The gadget families are one machinery; the layout's settings make each member.
    classes.add<FrameGadget>("DrawerClip");
    classes.add<FrameGadget>("ItemTargetClip");
    classes.add<FrameGadget>("PickupHolder");
    classes.add<BlinkClip>("BlinkClip");
    classes.add<BackdropSwitch>("BackdropSwitch");
    classes.add<KeypadPanel>("KeypadPanel");
    classes.add<KeypadLock>("KeypadLock");
    classes.add<CloseUpPanel>("CloseUpPanel");
    // The rooms add their own classes to the same registry, so a new room class needs no line
    // here.
    registerRoomClasses(classes);
}

}  // namespace ke
