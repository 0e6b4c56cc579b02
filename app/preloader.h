#pragma once
// The loading screen's clip: holds the root until the first screens' pictures are
// prepared and a counter paced at one step a frame has run to 100, then lets it go.
#include "engine/clip.h"

namespace ke {

#define PRELOADER_FIELDS(X) X(int, txtPerct, 0) X(int, loadedval, 0) X(bool, loadingVar, false)

class PreloaderClass : public Clip {
public:
    KE_FIELDS(PRELOADER_FIELDS)
    static ClassNeeds needs() { return {.children = {{"_mc", ""}}}; }
    void loadSwf(Event&);

protected:
    void onCreate() override;
};

}  // namespace ke
