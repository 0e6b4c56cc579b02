#pragma once
// The corridor's tables: close-up items, pick-up flags, item-use rules, scene wiring and
// where each scene's door stands. One row per entry, in the game's order, each read by one
// piece of machinery.
#include <array>
#include <string_view>
#include <vector>

namespace ke::corridor {

inline constexpr int kItems = 38;
inline constexpr int kSlots = 4;
inline constexpr int kCloseUpCount = 21;
inline constexpr int kRemovalFlags = 20;
// How many door scenes the corridor has: the one number the game's code reads it from. The
// layout's root has as many frames "level1".. and entries "lev1".. and its span "doors".
inline constexpr int kDoorScenes = 25;

// Close-up place k (1..21): its item, shown by panel k, and the removal flag nK whose
// pick-up takes it out of the bar (0: it leaves another way). Entry 0 is empty.
struct CloseUp {
    int item;
    int removalFlag;
};
extern const std::array<CloseUp, kCloseUpCount + 1> kCloseUps;
// The place of an item in that list, 0 when it is an ordinary item.
int closeUpOf(int item);
// The close-up item that removal flag K (1..20) takes out of the bar.
int itemRemovedBy(int flag);

// What taking an item sets: setV, t3, or the removal flag nK whose close-up item then leaves.
enum class Sets { SetV, T3, Removal };
struct PickupFlag {
    int item;
    std::string_view scene;  // empty: any scene
    Sets sets;
    int removal = 0;  // K of nK
};
extern const std::vector<PickupFlag> kPickupFlags;

// An item pressed on a target: what must hold, what becomes of the item, which clip moves.
enum class Overlay { Hidden, Shown };           // the close-up overlay at the press
enum class Effect { OpenDoor, Consume, Lend };  // Lend: the icon hides and comes back later
enum class Motion { Show, Play };               // the clip shows the frame, or plays from it
enum class Lamp { AsItWas, Repaired };          // Repaired sets t1
struct UseRule {
    int item;
    std::string_view scene;    // empty: any scene
    std::vector<int> targets;  // empty: any target
    Overlay overlay = Overlay::Hidden;
    Effect effect = Effect::Consume;
    std::string_view clip;  // the clip the rule drives; OpenDoor drives the scene's door
    int frame = 2;
    Motion motion = Motion::Show;
    Lamp lamp = Lamp::AsItWas;
};
extern const std::vector<UseRule> kUseRules;

// Scene objects lying on the root that a scene's entry makes pressable.
enum class Press { TakeItem, Globe, Keypad };
struct SceneWiring {
    std::string_view scene;
    std::string_view instance;
    Press press;
};
extern const std::vector<SceneWiring> kSceneWiring;

// Scenes whose exit door is not the root's "door".
struct DoorPlace {
    int scene;
    std::string_view path;
};
extern const std::vector<DoorPlace> kDoorPlaces;
std::string_view doorPathOf(int scene);

}  // namespace ke::corridor
