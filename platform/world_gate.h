#pragma once
// Everything the game says to the world outside it (records on disk, sound, addresses, adverts,
// the device) passes one gate. A copy of the game made to look ahead (a forked process that
// tries the player's actions) shuts it: its records stay in its memory, and nothing it does is
// heard, seen, opened or saved.
#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

namespace ke {

class WorldGate {
public:
    explicit WorldGate(const Services& world);
    ~WorldGate();
    WorldGate(const WorldGate&) = delete;
    WorldGate& operator=(const WorldGate&) = delete;

    // The services the game is built over: the world's, through the gate.
    const Services& services() const { return gated_; }
    void shut() { shut_ = true; }
    bool isShut() const { return shut_; }

private:
    class Stores;
    class Sound;
    class Addresses;
    class Adverts;
    class Hardware;

    bool shut_ = false;
    std::unique_ptr<Stores> stores_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<Addresses> urls_;
    std::unique_ptr<Adverts> ads_;
    std::unique_ptr<Hardware> device_;
    Services gated_;
};

}  // namespace ke
