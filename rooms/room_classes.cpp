#include "rooms/room_classes.h"

#include "rooms/levels.h"
#include "rooms/puzzles.h"
#include "rooms/room_gadgets.h"

namespace ke {

const RoomSpec* roomSpec(int number) {
    static const RoomSpec& (*const kRooms[])() = {level1Spec, level2Spec, level3Spec, level4Spec, level5Spec,
                                                  level6Spec, level7Spec, level8Spec, level9Spec, level10Spec};
    if (number < 1 || number > 10) return nullptr;
    return &kRooms[number - 1]();
}

namespace {
// Everything a room's table addresses must be placed by its layout.
ClassNeeds roomNeeds(const RoomSpec& spec) {
    ClassNeeds n = Room::needs();
    auto need = [&n](const std::string& path) {
        if (!path.empty() && path.find('*') == std::string::npos && path.find('@') == std::string::npos)
            n.children.push_back({path, ""});
    };
    for (int s = 1; s <= spec.slots; ++s) need("inventory/block" + std::to_string(s));
    for (int i = 1; i <= spec.items; ++i) need("inventory/obj" + std::to_string(i));
    for (std::size_t k = 1; k <= spec.examinable.size(); ++k) need("panel" + std::to_string(k));
    for (const auto& t : spec.hitTargets) need(t);
    for (const auto& p : spec.pickups) need(p);
    for (const auto& row : spec.panels) {
        need(row.panel);
        need(row.trigger);
        need(row.close);
    }
    for (const auto& row : spec.taps) need(row.path);
    if (!spec.stack.items.empty()) need("name_mc/name_txt");
    if (!spec.tiles.empty())
        for (int k = 1; k <= 9; ++k) need(spec.tiles + "/n" + std::to_string(k));
    return n;
}
}  // namespace

void registerRoomClasses(ClassRegistry& classes) {
    classes.add<level1>("level1", roomNeeds(level1Spec()));
    for (int n = 2; n <= 10; ++n) classes.add<Room>("level" + std::to_string(n), roomNeeds(*roomSpec(n)));
    classes.add<FinalDoorClip>("FinalDoorClip");
    // Reveal and flag clips are one machinery; the layout's settings make each member.
    classes.add<RoomGadget>("RevealClip");
    classes.add<RoomGadget>("FlagClip");
    classes.add<ItemCloseUpPanel>("ItemCloseUpPanel");
    classes.add<RoomKeypad>("RoomKeypad");
    for (const auto& m : BlockPuzzle::members()) classes.add<BlockPuzzle>(m.className);
    for (const auto& m : TilePuzzle::members()) classes.add<TilePuzzle>(m.className);
    classes.add<NumberWheels>("lev2_puzzle2");
    classes.add<DialPuzzle>("lev9_puzzle1");
}

}  // namespace ke
