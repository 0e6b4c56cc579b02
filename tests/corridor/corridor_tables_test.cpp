// The corridor's tables hold together: each removal flag takes exactly one close-up item out,
// every pick-up names a flag that exists, every rule and code stands in a door scene.
#include <gtest/gtest.h>

#include <set>

#include "corridor/corridor_tables.h"
#include "corridor/keypad.h"
#include "engine/instance_names.h"

namespace ke::corridor {
namespace {

TEST(CorridorTables, EachRemovalFlagBelongsToOneCloseUpAndOnlyThePhotosKeyHasNone) {
    std::set<int> flags;
    std::vector<int> without;
    // Close-ups count from 1, so entry 0 of the table is not checked. closeUpOf must lead from
    // each item back to its own k.
    for (int k = 1; k <= kCloseUpCount; ++k) {
        const CloseUp& c = kCloseUps[static_cast<std::size_t>(k)];
        EXPECT_EQ(closeUpOf(c.item), k);
        // Flag 0 marks an item that no flag takes out. For a flag met before, insert gives false
        // in second.
        if (c.removalFlag == 0) without.push_back(c.item);
        else EXPECT_TRUE(flags.insert(c.removalFlag).second) << "flag " << c.removalFlag << " twice";
    }
    EXPECT_EQ(without, std::vector<int>{32});
    EXPECT_EQ(flags.size(), static_cast<std::size_t>(kRemovalFlags));
    // The walk goes from flag to item to close-up and must end on the flag it began with.
    for (int flag = 1; flag <= kRemovalFlags; ++flag)
        EXPECT_EQ(kCloseUps[closeUpOf(itemRemovedBy(flag))].removalFlag, flag);
    EXPECT_EQ(closeUpOf(1), 0) << "the key is an ordinary item";
}

TEST(CorridorTables, PickupsRulesWiringAndCodesNameThingsThatExist) {
    // An empty scene passes here, so pick-ups and rules may leave it out; the wiring and the codes
    // test for it themselves. A scene named "level7" gives 7.
    auto aDoorScene = [](std::string_view scene) {
        const int n = numberAfter(std::string(scene), "level");
        return scene.empty() || (n >= 1 && n <= kDoorScenes);
    };
    for (const PickupFlag& f : kPickupFlags) {
        EXPECT_TRUE(f.item >= 1 && f.item <= kItems) << f.item;
        EXPECT_TRUE(aDoorScene(f.scene)) << f.scene;
        // The comparison holds both ways: a Removal pick-up needs a flag in range, and a pick-up
        // of another kind must not carry one.
        EXPECT_EQ(f.sets == Sets::Removal, f.removal >= 1 && f.removal <= kRemovalFlags) << f.item;
    }
    for (const UseRule& r : kUseRules) {
        EXPECT_TRUE(r.item >= 1 && r.item <= kItems) << r.item;
        EXPECT_TRUE(aDoorScene(r.scene)) << r.scene;
        // A rule that opens the door names no clip, and a rule with another effect must name one.
        EXPECT_EQ(r.effect == Effect::OpenDoor, r.clip.empty()) << "item " << r.item;
    }
    for (const SceneWiring& w : kSceneWiring) EXPECT_TRUE(!w.scene.empty() && aDoorScene(w.scene)) << w.scene;
    for (const KeypadCode& c : kKeypadCodes) {
        EXPECT_TRUE(!c.scene.empty() && aDoorScene(c.scene)) << c.scene;
        EXPECT_EQ(c.digits.size(), 4u) << "the keypad takes four digits";
    }
    EXPECT_EQ(doorPathOf(5), "bg/door");
    EXPECT_EQ(doorPathOf(6), "door");
}

}  // namespace
}  // namespace ke::corridor
