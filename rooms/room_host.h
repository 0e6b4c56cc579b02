#pragma once
// The room host: builds the current room inside the room screen's container, shows its
// number, and after the exit door builds the next room or hands over to the end screen.
#include <functional>
#include <memory>
#include <string>

#include "engine/field_source.h"

namespace ke {

class Clip;
class Room;
class Stage;

#define ROOM_HOST_FIELDS(X) X(int, lev, 1)

class RoomHost : public FieldSource {
public:
    KE_FIELDS(ROOM_HOST_FIELDS)
    // What the host asks of the game around it.
    struct Links {
        std::function<void(int room)> roomFinished;  // an exit door has opened: record room N
        std::function<void()> stageFinished;         // room 10 has been left
        std::function<void()> interstitial;          // a solved puzzle's advert
        std::function<void(Clip& field, int n)> showNumber;
        std::function<void(int room)> roomShown;  // room N has been built (its next can be prepared)
    };
    RoomHost(Stage& stage, Links links) : stage_(stage), links_(std::move(links)) {}

    // lev: the room being played, 1 to 10.

    // Builds room `lev` in `screen`'s cont_mc and shows its number in level_txt.
    void init(Clip& screen);
    void removefun();
    // The current room; null when there is none or its screen has been left.
    Room* bgClip() const;

    void roomFinished(int room) { links_.roomFinished(room); }
    void interAdFun() { links_.interstitial(); }

private:
    Stage& stage_;
    Links links_;
    Clip* screen_ = nullptr;
    Room* room_ = nullptr;
    std::weak_ptr<void> roomLife_;
};

}  // namespace ke
