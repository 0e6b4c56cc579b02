// A room's stack of alike items (stones, batteries) tells in the bar how many are held: the
// count stands on the stack icon's slot, inside its well, for as long as the icon is in the bar,
// and follows the icon when the bar closes a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/main_root.h"
#include "engine/text_raster.h"
#include "rooms/room.h"
#include "rooms/room_host.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

// The well the bars draw around each slot marker, and the least cap height a player must read.
constexpr double kWellHalfWidth = 43, kWellHalfHeight = 42, kReadableCapHeight = 18;

struct StackCount : ::testing::Test, test::HeadlessGame {

    // Picks up item N of the stack as its pickup in the scene would.
    static void pickUp(Room& room, int item, std::vector<std::unique_ptr<Clip>>& pickups) {
        pickups.push_back(room.stage().create("InvSlot", "object" + std::to_string(item)));
        Event down{EventType::Down, pickups.back().get(), pickups.back().get()};
        room.addinv1(down);
    }

    static void expectOnSlot(Room& room, const Clip& badge, int slot, int held, const std::string& what) {
        const Clip* marker = room.find("inventory/block" + std::to_string(slot));
        ASSERT_NE(marker, nullptr) << what;
        EXPECT_TRUE(badge.visible) << what;
        EXPECT_EQ(badge.x, marker->x) << what;
        EXPECT_EQ(badge.y, marker->y) << what;
        auto* text = dynamic_cast<const TextField*>(badge.child("count_txt"));
        ASSERT_NE(text, nullptr) << what;
        EXPECT_EQ(text->text, std::to_string(held)) << what;
        const TextSetting set = setText(text->text, text->style);
        const Affine world = text->worldTransform();
        EXPECT_TRUE(set.fits) << what;
        EXPECT_GE(set.capHeight * std::min(std::hypot(world.a, world.b), std::hypot(world.c, world.d)),
                  kReadableCapHeight)
            << what;
        const Rect well = marker->parent()->worldTransform().bounds(
            {marker->x - kWellHalfWidth, marker->y - kWellHalfHeight, 2 * kWellHalfWidth, 2 * kWellHalfHeight});
        const Rect drawn = badge.stageBounds();
        EXPECT_FALSE(drawn.empty()) << what;
        EXPECT_TRUE(drawn.x >= well.x && drawn.y >= well.y && drawn.x + drawn.w <= well.x + well.w &&
                    drawn.y + drawn.h <= well.y + well.h)
            << what << ": drawn " << drawn.w << " by " << drawn.h << " at " << drawn.x << ", " << drawn.y;
    }
};

TEST_F(StackCount, TheCountStandsOnTheStackIconFromTheFirstPickupToTheLastDrop) {
    int rooms = 0;
    for (int number = 1; number <= 10; ++number) {
        Room& room = enterRoom(number);
        const ItemStack& stack = room.table().stack;
        if (stack.badge.empty()) continue;
        ++rooms;
        Clip* badge = room.find(stack.badge);
        ASSERT_NE(badge, nullptr) << "room " << number;
        EXPECT_FALSE(badge->visible) << "room " << number << " before any pickup";

        // Another item, one no pickup takes away, holds slot 1 first: the stack starts in slot 2.
        const auto leaves = [&](int item) {
            return std::any_of(room.table().pickupEffects.begin(), room.table().pickupEffects.end(),
                               [&](const PickupEffect& e) { return e.removes == item; });
        };
        int other = 0;
        for (int item = 1; item <= room.table().items && !other; ++item)
            if (std::find(stack.items.begin(), stack.items.end(), item) == stack.items.end() && !leaves(item))
                other = item;
        ASSERT_NE(other, 0) << "room " << number;
        room.addinventory(room.icon(other), other);

        const std::string where = "room " + std::to_string(number);
        std::vector<std::unique_ptr<Clip>> pickups;
        for (int k = 1; k <= stack.full; ++k) {
            pickUp(room, stack.items[static_cast<std::size_t>(k - 1)], pickups);
            expectOnSlot(room, *badge, 2, k, where + ", " + std::to_string(k) + " held");
        }
        // The other item leaves and the bar closes up: the count moves along with its icon.
        room.removeItem(other);
        room.move_inv();
        expectOnSlot(room, *badge, 1, stack.full, where + " after the bar closed up");

        // One by one they go in; the last takes the stack and its count out of the bar.
        std::vector<const UseRule*> drops;
        for (const UseRule& rule : room.table().rules)
            if (rule.kind == UseRule::Kind::Drop) drops.push_back(&rule);
        ASSERT_FALSE(drops.empty()) << where;
        for (int k = 1; k <= stack.full; ++k) {
            Clip* stackIcon = room.icon(room.itemIn(1));
            ASSERT_NE(stackIcon, nullptr) << where;
            Event select{EventType::Down, stackIcon, stackIcon};
            room.addobj(select);
            const UseRule& drop = *drops[std::min(static_cast<std::size_t>(k - 1), drops.size() - 1)];
            Clip* target = room.find(drop.target);
            ASSERT_NE(target, nullptr) << where;
            Event use{EventType::Down, target, target};
            room.hitfunction(use);
            stage().advance(stack.lastDelay + stack.eachDelay + 50);
            if (k < stack.full)
                expectOnSlot(room, *badge, 1, stack.full - k, where + " after drop " + std::to_string(k));
        }
        EXPECT_FALSE(badge->visible) << where << " once all are in";
    }
    EXPECT_GT(rooms, 0) << "a room counts its stack in the bar";
}

}  // namespace
}  // namespace ke
