/*
 * Holds the corridor's rules as data, with small lookups over them. Bar reads the close-up and
 * pick-up tables together: a pick-up row raises a removal flag, and the close-up row with that
 * flag names the item that leaves the bar. Fields a row omits take the defaults of its struct, so
 * a missing scene or target list means the row is not tied to one.
 */
#include "corridor/corridor_tables.h"

#include <algorithm>

namespace ke::corridor {

// The position in the list is the panel number, so rows cannot be reordered or inserted freely.
// Place and flag agree up to 17; item 32 at place 18 has no flag, which shifts the rest by one:
// panel 19 shows item 33, retired by flag 18.
const std::array<CloseUp, kCloseUpCount + 1> kCloseUps = {{
    {.item = 0, .removalFlag = 0},   {.item = 3, .removalFlag = 1},   {.item = 5, .removalFlag = 2},
    {.item = 6, .removalFlag = 3},   {.item = 8, .removalFlag = 4},   {.item = 9, .removalFlag = 5},
    {.item = 10, .removalFlag = 6},  {.item = 13, .removalFlag = 7},  {.item = 14, .removalFlag = 8},
    {.item = 17, .removalFlag = 9},  {.item = 18, .removalFlag = 10}, {.item = 20, .removalFlag = 11},
    {.item = 22, .removalFlag = 12}, {.item = 25, .removalFlag = 13}, {.item = 27, .removalFlag = 14},
    {.item = 29, .removalFlag = 15}, {.item = 30, .removalFlag = 16}, {.item = 31, .removalFlag = 17},
    {.item = 32, .removalFlag = 0},  // the photo's key leaves through the keypad instead
    {.item = 33, .removalFlag = 18}, {.item = 35, .removalFlag = 19}, {.item = 38, .removalFlag = 20},
}};

// Item 13 gives 7, and so opens panel7; item 4 is in no row and gives 0.
int closeUpOf(int item) {
    for (int k = 1; k <= kCloseUpCount; ++k)
        if (kCloseUps[static_cast<std::size_t>(k)].item == item) return k;
    return 0;
}

// The search skips the empty entry 0. Flag 2 gives item 5, and a flag found nowhere gives 0. Flag
// 0 would match item 32, so callers pass 1..20.
int itemRemovedBy(int flag) {
    const auto it = std::find_if(kCloseUps.begin() + 1, kCloseUps.end(),
                                 [flag](const CloseUp& c) { return c.removalFlag == flag; });
    return it == kCloseUps.end() ? 0 : it->item;
}

using enum Sets;
// Item 1 turns up in many scenes, and the scene label decides what taking it retires: in "level3"
// it raises n2, which removes item 5, and in "level4" n3, which removes item 6. Each removal flag
// from 1 to 20 is raised by exactly one row.
const std::vector<PickupFlag> kPickupFlags = {
    {.item = 31, .sets = SetV},
    {.item = 20, .sets = T3},
    {.item = 4, .sets = Removal, .removal = 1},
    {.item = 1, .scene = "level3", .sets = Removal, .removal = 2},
    {.item = 1, .scene = "level4", .sets = Removal, .removal = 3},
    {.item = 1, .scene = "level6", .sets = Removal, .removal = 4},
    {.item = 1, .scene = "level7", .sets = Removal, .removal = 5},
    {.item = 1, .scene = "level8", .sets = Removal, .removal = 6},
    {.item = 1, .scene = "level10", .sets = Removal, .removal = 7},
    {.item = 16, .sets = Removal, .removal = 8},
    {.item = 19, .sets = Removal, .removal = 9},
    {.item = 1, .scene = "level12", .sets = Removal, .removal = 10},
    {.item = 1, .scene = "level13", .sets = Removal, .removal = 11},
    {.item = 1, .scene = "level15", .sets = Removal, .removal = 12},
    {.item = 1, .scene = "level17", .sets = Removal, .removal = 13},
    {.item = 28, .sets = Removal, .removal = 14},
    {.item = 1, .scene = "level20", .sets = Removal, .removal = 15},
    {.item = 29, .sets = Removal, .removal = 16},
    {.item = 32, .sets = Removal, .removal = 17},
    {.item = 34, .sets = Removal, .removal = 18},
    {.item = 1, .scene = "level23", .sets = Removal, .removal = 19},
    {.item = 1, .scene = "level25", .sets = Removal, .removal = 20},
};

using enum Overlay;
using enum Effect;
using enum Motion;
// Rows that leave out overlay, effect, frame and motion need the close-up overlay hidden, consume
// the item and show frame 2. Rows with the overlay shown act inside an open panel and name the
// clip by its path, such as panel7/snake. Items 36 and 37 drive the same pframe from different
// frames, 2 and 4, through separate targets.
const std::vector<UseRule> kUseRules = {
    {.item = 1, .effect = OpenDoor},
    {.item = 2, .scene = "level1", .targets = {1}, .clip = "box", .motion = Play},
    // The first grille keeps the item, the second borrows it and gives it back.
    {.item = 4, .scene = "level2", .targets = {1}, .clip = "gril1", .motion = Play},
    {.item = 4, .scene = "level2", .targets = {2}, .effect = Lend, .clip = "gril2", .motion = Play},
    {.item = 7, .scene = "level5", .targets = {1}, .clip = "bg/lights1", .lamp = Lamp::Repaired},
    {.item = 11, .scene = "level9", .targets = {1}, .clip = "wall", .motion = Play},
    {.item = 12, .overlay = Shown, .clip = "panel7/snake", .frame = 3, .motion = Play},
    {.item = 15, .overlay = Shown, .clip = "panel8/stick", .motion = Play},
    {.item = 16, .scene = "level11", .targets = {1}, .clip = "tube", .motion = Play},
    {.item = 19, .overlay = Shown, .clip = "panel10/bucket", .motion = Play},
    {.item = 21, .scene = "level14", .targets = {1}, .clip = "dusbin", .frame = 3},
    {.item = 23, .overlay = Shown, .clip = "panel12/hat", .motion = Play},
    {.item = 24, .scene = "level16", .targets = {1}, .clip = "wash", .motion = Play},
    {.item = 26, .scene = "level18", .targets = {1}, .clip = "table", .motion = Play},
    {.item = 28, .overlay = Shown, .clip = "panel15/ice", .motion = Play},
    {.item = 34, .scene = "level22", .targets = {1}, .clip = "tank", .motion = Play},
    {.item = 36, .scene = "level24", .targets = {1}, .clip = "pframe", .motion = Play},
    {.item = 37, .scene = "level24", .targets = {2}, .clip = "pframe", .frame = 4, .motion = Play},
};

using enum Press;
// TakeItem rows name their instances objectN, the form from which Bar::addinv reads the item
// number.
const std::vector<SceneWiring> kSceneWiring = {
    {.scene = "level12", .instance = "object17", .press = TakeItem},
    {.scene = "level12", .instance = "object18", .press = TakeItem},
    {.scene = "level16", .instance = "object24", .press = TakeItem},
    {.scene = "level19", .instance = "globe", .press = Globe},
    {.scene = "level20", .instance = "object30", .press = TakeItem},
    {.scene = "level21", .instance = "pw2", .press = Keypad},
    {.scene = "level23", .instance = "object35", .press = TakeItem},
    {.scene = "level24", .instance = "object36", .press = TakeItem},
    {.scene = "level25", .instance = "object38", .press = TakeItem},
};

const std::vector<DoorPlace> kDoorPlaces = {
    {.scene = 5, .path = "bg/door"},
    {.scene = 13, .path = "bg/door"},
    {.scene = 15, .path = "bg/door"},
};

// Scene 13 gives "bg/door" and scene 4, which has no row, gives "door". The views point at string
// literals, so they stay valid after the call.
std::string_view doorPathOf(int scene) {
    for (const DoorPlace& d : kDoorPlaces)
        if (d.scene == scene) return d.path;
    return "door";
}

}  // namespace ke::corridor
