#include "corridor/corridor_tables.h"

#include <algorithm>

namespace ke::corridor {

const std::array<int, kCloseUps + 1> kCloseUpItems = {0,  3,  5,  6,  8,  9,  10, 13, 14, 17, 18,
                                                      20, 22, 25, 27, 29, 30, 31, 32, 33, 35, 38};

int closeUpOf(int item) {
    for (int k = 1; k <= kCloseUps; ++k)
        if (kCloseUpItems[static_cast<std::size_t>(k)] == item) return k;
    return 0;
}

using K = PickupFlag::Kind;
const std::vector<PickupFlag> kPickupFlags = {
    {31, "", K::SetV},           {20, "", K::T3},
    {4, "", K::Removal, 1},      {1, "level3", K::Removal, 2},  {1, "level4", K::Removal, 3},
    {1, "level6", K::Removal, 4}, {1, "level7", K::Removal, 5}, {1, "level8", K::Removal, 6},
    {1, "level10", K::Removal, 7}, {16, "", K::Removal, 8},     {19, "", K::Removal, 9},
    {1, "level12", K::Removal, 10}, {1, "level13", K::Removal, 11}, {1, "level15", K::Removal, 12},
    {1, "level17", K::Removal, 13}, {28, "", K::Removal, 14},   {1, "level20", K::Removal, 15},
    {29, "", K::Removal, 16},    {32, "", K::Removal, 17},      {34, "", K::Removal, 18},
    {1, "level23", K::Removal, 19}, {1, "level25", K::Removal, 20},
};

// Removal flags K = 1..20 follow the close-up items in order, but for item 32 (place 18),
// which leaves through the keypad instead.
int itemRemovedBy(int k) { return kCloseUpItems[static_cast<std::size_t>(k < 18 ? k : k + 1)]; }

int removalFlagOfPanel(int k) { return k < 18 ? k : k == 18 ? 0 : k - 1; }

using E = UseRule::Effect;
const std::vector<UseRule> kUseRules = {
    {1, "", {}, false, E::OpenDoor, "door", 2, false},
    {2, "level1", {1}, false, E::Consume, "box", 2, true},
    {4, "level2", {1, 2}, false, E::ConsumeOrLend, "gril", 2, true},
    {7, "level5", {1}, false, E::Consume, "bg/lights1", 2, false, true},
    {11, "level9", {1}, false, E::Consume, "wall", 2, true},
    {12, "", {}, true, E::Consume, "panel7/snake", 3, true},
    {15, "", {}, true, E::Consume, "panel8/stick", 2, true},
    {16, "level11", {1}, false, E::Consume, "tube", 2, true},
    {19, "", {}, true, E::Consume, "panel10/bucket", 2, true},
    {21, "level14", {1}, false, E::Consume, "dusbin", 3, false},
    {23, "", {}, true, E::Consume, "panel12/hat", 2, true},
    {24, "level16", {1}, false, E::Consume, "wash", 2, true},
    {26, "level18", {1}, false, E::Consume, "table", 2, true},
    {28, "", {}, true, E::Consume, "panel15/ice", 2, true},
    {34, "level22", {1}, false, E::Consume, "tank", 2, true},
    {36, "level24", {1}, false, E::Consume, "pframe", 2, true},
    {37, "level24", {2}, false, E::Consume, "pframe", 4, true},
};

using P = SceneWiring::Press;
const std::vector<SceneWiring> kSceneWiring = {
    {"level12", "object17", P::TakeItem}, {"level12", "object18", P::TakeItem},
    {"level16", "object24", P::TakeItem}, {"level19", "globe", P::Globe},
    {"level20", "object30", P::TakeItem}, {"level21", "pw2", P::Keypad},
    {"level23", "object35", P::TakeItem}, {"level24", "object36", P::TakeItem},
    {"level25", "object38", P::TakeItem},
};

bool doorInBackdrop(int scene) { return scene == 5 || scene == 13 || scene == 15; }

}  // namespace ke::corridor
