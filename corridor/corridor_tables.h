#pragma once
// The corridor's tables: close-up items, pick-up flags, item-use rules, scene wiring.
// One row per entry, in the game's order, each read by one piece of machinery.
#include <array>
#include <string_view>
#include <vector>

namespace ke::corridor {

inline constexpr int kItems = 38;
inline constexpr int kSlots = 4;
inline constexpr int kCloseUps = 21;
inline constexpr int kRemovalFlags = 20;

// Close-up item at place k (1..21) is shown by panel k; entry 0 is empty.
extern const std::array<int, kCloseUps + 1> kCloseUpItems;
// The place of an item in that list, 0 when it is an ordinary item.
int closeUpOf(int item);

// What taking an item sets: setV, t3, or the removal flag nK whose close-up item then leaves.
struct PickupFlag {
    int item;
    std::string_view scene;  // empty: any scene
    enum class Kind { SetV, T3, Removal } kind;
    int removal = 0;  // K of nK
};
extern const std::vector<PickupFlag> kPickupFlags;
// The close-up item that removal flag K (1..20) takes out of the bar.
int itemRemovedBy(int k);
// The removal flag of panel k, 0 when it has none (panel 18).
int removalFlagOfPanel(int k);

struct UseRule {
    int item;
    std::string_view scene;         // empty: any scene
    std::vector<int> targets;       // empty: any target
    bool closeUpOpen;               // the overlay must be shown (true) or hidden (false)
    enum class Effect { OpenDoor, Consume, ConsumeOrLend } effect;
    std::string_view clip;          // the clip the rule drives; "gril" takes the target number
    int frame;
    bool play;                      // play from the frame, or show it
    bool repairsLamp = false;       // sets t1
};
extern const std::vector<UseRule> kUseRules;

// Scene objects lying on the root that a scene's entry makes pressable.
struct SceneWiring {
    std::string_view scene;
    std::string_view instance;
    enum class Press { TakeItem, Globe, Keypad } press;
};
extern const std::vector<SceneWiring> kSceneWiring;

// Scenes whose exit door stands in their backdrop `bg`.
bool doorInBackdrop(int scene);

}  // namespace ke::corridor
