/*
 * Each tick moves loadedval at most one step towards the rounded share of prepared art; once both
 * reach 100 the tick handler is dropped and Main::loadCompleteFun runs a second later.
 */
#include "app/preloader.h"

#include <cmath>

#include "app/main_root.h"
#include "engine/stage.h"

namespace ke {

void PreloaderClass::onCreate() { stage().on(EventType::Tick, Handler(this, &PreloaderClass::loadSwf)); }

void PreloaderClass::loadSwf(Event&) {
    // Rounds to the nearest whole percent: a share of 0.996 gives 100, 0.994 gives 99.
    txtPerct = static_cast<int>(std::floor(stage().art().preparedShare() * 100 + 0.5));
    if (txtPerct > loadedval) ++loadedval;
    if (loadedval >= 100 && txtPerct >= 100 && !loadingVar) {
        loadingVar = true;
        stage().off(EventType::Tick, Handler(this, &PreloaderClass::loadSwf));
        after(1000, [this] {
            if (Main* root = stage().find<Main>()) root->loadCompleteFun();
        });
    }
}

}  // namespace ke
