#pragma once
// The services a frontend hands to the game.
#include <functional>

#include "platform/ad_service.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/store.h"
#include "platform/url_opener.h"

namespace ke {

class Stage;
class ArtLibrary;

struct Services {
    StoreProvider& stores;
    Audio& audio;
    UrlOpener& urls;
    AdService& ads;
    Device& device;
};

// Builds a fresh game over the services and returns its stage; any game it built
// before is discarded first.
using StartGame = std::function<Stage&(const Services&, ArtLibrary&)>;

}  // namespace ke
