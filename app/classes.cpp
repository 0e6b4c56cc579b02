#include "app/game.h"
#include "app/list_entry.h"
#include "app/main_root.h"
#include "app/options_panel.h"
#include "app/preloader.h"
#include "i18n/localised_label.h"
#include "promo/more_games_panel.h"

namespace ke {

void registerGameClasses(ClassRegistry& classes) {
    classes.add<Main>("Main");
    classes.add<PreloaderClass>("PreloaderClass");
    classes.add<ListEntry>("ListEntry");
    classes.add<OptionsPanel>("OptionsPanel");
    classes.add<LocalisedLabel>("LocalisedLabel");
    classes.add<MoreGamesPanel>("MoreGamesPanel");
    classes.add<SeriesTile>("SeriesTile");
}

}  // namespace ke
