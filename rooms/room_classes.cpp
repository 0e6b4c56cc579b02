/*
 * Maps room numbers to content tables and layout class names to C++ classes. Registration derives
 * a room's required children from the table the room itself runs on, so a step or trigger added to
 * a table becomes a requirement with no second list to edit. Room 1 differs: it has a class of its
 * own, and the paths its code uses are added to those from its table.
 */
#include "rooms/room_classes.h"

#include "rooms/levels.h"
#include "rooms/puzzles.h"
#include "rooms/room_gadgets.h"

namespace ke {

const RoomTable* roomTable(int number) {
    static const RoomTable& (*const kRooms[])() = {level1Table, level2Table, level3Table, level4Table, level5Table,
                                                   level6Table, level7Table, level8Table, level9Table, level10Table};
    // Rooms count from 1 and the array from 0, so room 10 reads entry 9; the check keeps 0 and 11
    // from indexing outside it.
    if (number < 1 || number > 10) return nullptr;
    return &kRooms[number - 1]();
}

namespace {
// Everything a room's table addresses must be placed by its layout.
ClassNeeds roomNeeds(const RoomTable& table) {
    ClassNeeds n = Room::needs();
    auto need = [&n](const std::string& path) {
        // A path with "@target" or "@str1" is settled only by a tap, and a star names no single
        // clip, so neither can be demanded here. Empty optional paths are dropped too.
        if (!path.empty() && path.find('*') == std::string::npos && path.find('@') == std::string::npos)
            n.children.push_back({path, ""});
    };
    auto needSteps = [&need](const std::vector<Step>& steps) {
        for (const Step& step : steps) need(step.path);
    };
    for (int s = 1; s <= table.slots; ++s) need("inventory/block" + std::to_string(s));
    for (int i = 1; i <= table.items; ++i) need("inventory/obj" + std::to_string(i));
    // Panels go by position in `examinable`, not by item number: items 3 and 7 listed there need
    // panel1 and panel2.
    for (std::size_t k = 1; k <= table.examinable.size(); ++k) need("panel" + std::to_string(k));
    for (const auto& t : table.hitTargets) need(t);
    for (const auto& p : table.pickups) need(p);
    for (const auto& rule : table.rules) {
        // "fit_panel/hole*" is any hole of that panel: the panel at least must be there.
        const auto glob = rule.target.find('*');
        // In "fit_panel/hole*" the star is at index 14 and the last slash before it at 9, which
        // leaves "fit_panel".
        need(glob == std::string::npos ? rule.target : rule.target.substr(0, rule.target.rfind('/', glob)));
        needSteps(rule.steps);
    }
    for (const auto& row : table.panels) {
        need(row.panel);
        need(row.trigger);
        need(row.close);
        needSteps(row.onOpen);
        needSteps(row.onClose);
        needSteps(row.reset);
    }
    for (const auto& row : table.taps) {
        need(row.path);
        needSteps(row.steps);
    }
    if (!table.stack.items.empty()) need("name_mc/name_txt");
    if (!table.stack.badge.empty()) need(table.stack.badge + "/count_txt");
    needSteps(table.stack.onLast);
    if (!table.board.panel.empty()) {
        need(table.board.board);
        for (int k = 1; k <= table.board.pieces; ++k) need(table.board.displays + std::to_string(k));
    }
    if (!table.tiles.empty())
        for (int k = 1; k <= 9; ++k) need(table.tiles + "/n" + std::to_string(k));
    return n;
}
}  // namespace

void registerRoomClasses(ClassRegistry& classes) {
    ClassNeeds room1 = roomNeeds(level1Table());
    for (const std::string& path : level1::codeNeeds()) room1.children.push_back({path, ""});
    classes.add<level1>("level1", std::move(room1));
    // The dereference relies on rooms 2 to 10 each having a table.
    for (int n = 2; n <= 10; ++n) classes.add<Room>("level" + std::to_string(n), roomNeeds(*roomTable(n)));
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
