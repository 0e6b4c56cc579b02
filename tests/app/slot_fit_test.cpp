// Every item's picture lies inside its slot's well in the corridor's bar and in each room's,
// in every slot and after everything that puts it back at rest; only the hover zoom goes over.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/game.h"
#include "app/main_root.h"
#include "corridor/bar.h"
#include "corridor/close_up_panel.h"
#include "corridor/corridor_tables.h"
#include "platform/fakes.h"
#include "rooms/room.h"
#include "rooms/room_gadgets.h"
#include "rooms/room_host.h"
#include "tests/support/painted.h"

namespace ke {
namespace {

// The inner edge of the well the bars' art draws around each slot marker.
constexpr double kWellHalfWidth = 43, kWellHalfHeight = 42;

struct SlotFitTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ke-slots-" + std::to_string(std::random_device{}()));
    FileStoreProvider stores{dir};
    RecordingAudio audio{{"bgSound", "drawopen"}, "bgSound"};
    RecordingUrlOpener urls{{}};
    RecordingAdService ads;
    RecordingDevice device;
    ArtLibrary art;
    std::unique_ptr<Game> game =
        std::make_unique<Game>(defaultAssetsDir(), Services{stores, audio, urls, ads, device}, 1, art);

    SlotFitTest() { art.skipPreparation(); }
    ~SlotFitTest() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    Main& root() { return game->stage().get<Main>(); }
    // Room N on the room screen, entered from the room list; null if it is not there.
    Room* enter(int number) {
        root().gotoAndStop("level_page2");
        root().rooms().lev = number;
        root().gotoAndStop("gamepage2");
        return dynamic_cast<Room*>(root().bgClip());
    }

    // Every painted pixel of the icon's picture, taken to the stage, against the well of the
    // slot marker it stands on.
    static void expectInWell(const Clip& icon, const Clip& marker, const std::string& what) {
        const Affine bar = marker.parent()->worldTransform();
        const Rect well = bar.bounds(
            {marker.x - kWellHalfWidth, marker.y - kWellHalfHeight, 2 * kWellHalfWidth, 2 * kWellHalfHeight});
        const Rect painted = test::paintedBounds(icon, icon.worldTransform());
        ASSERT_FALSE(painted.empty()) << what;
        EXPECT_TRUE(painted.x >= well.x && painted.y >= well.y && painted.x + painted.w <= well.x + well.w &&
                    painted.y + painted.h <= well.y + well.h)
            << what << ": painted " << painted.w << " by " << painted.h << " at " << painted.x << ", " << painted.y
            << "; the well " << well.w << " by " << well.h << " at " << well.x << ", " << well.y;
    }
};

TEST_F(SlotFitTest, EveryCorridorItemFitsEverySlotAndEveryFrameOfItsIcon) {
    root().nos = root().level = 1;
    root().gotoAndStop("level_page");
    root().gotoAndStop("game_page1");
    Bar& bar = game->stage().get<Bar>();
    for (int item = 1; item <= corridor::kItems; ++item) {
        Clip* icon = bar.icon(item);
        ASSERT_NE(icon, nullptr) << item;
        // The icon is shown by hand, as no item has been picked up in this test.
        icon->visible = true;
        for (int slot = 1; slot <= corridor::kSlots; ++slot) {
            bar.placeobj(item, slot);
            const Clip* marker = root().find("inv_box/pos" + std::to_string(slot));
            ASSERT_NE(marker, nullptr);
            // Each frame of an icon can hold a different picture, so one that fits on frame 1 says
            // nothing about the others.
            for (int frame = 1; frame <= icon->totalFrames(); ++frame) {
                icon->gotoAndStop(frame);
                expectInWell(*icon, *marker, "item " + std::to_string(item) + " in slot " + std::to_string(slot));
            }
            icon->gotoAndStop(1);
        }
        icon->visible = false;
    }
}

// A hover grows an icon and lets it shrink back; a close-up closed shows its item again.
TEST_F(SlotFitTest, CorridorIconsComeBackToRestAfterAHoverAndAClosedCloseUp) {
    root().nos = root().level = 1;
    root().gotoAndStop("level_page");
    root().gotoAndStop("game_page1");
    Bar& bar = game->stage().get<Bar>();
    const Clip* marker = root().find("inv_box/pos1");
    for (int item = 1; item <= corridor::kItems; ++item) {
        Clip* icon = bar.icon(item);
        icon->visible = true;
        bar.placeobj(item, 1);
        // The handlers are called directly with made-up events. The first wait lets the icon grow,
        // and the longer one after zoomout lets it settle before it is measured.
        Event over{EventType::Over, icon, icon};
        bar.zoomin(over);
        game->stage().advance(300);
        Event out{EventType::Out, icon, icon};
        bar.zoomout(out);
        game->stage().advance(900);
        expectInWell(*icon, *marker, "item " + std::to_string(item) + " after a hover");
        // Items without a close-up give 0 and skip this part. For the others, selectobj opens the
        // panel and closeFun has to bring the icon back at its resting size and place.
        if (const int k = corridor::closeUpOf(item)) {
            Event press{EventType::Down, icon, icon};
            bar.selectobj(press);
            auto* panel = dynamic_cast<CloseUpPanel*>(root().child("panel" + std::to_string(k)));
            ASSERT_NE(panel, nullptr) << k;
            Event close{EventType::Down, panel->child("close1"), panel->child("close1")};
            panel->closeFun(close);
            expectInWell(*icon, *marker, "item " + std::to_string(item) + " after its close-up");
        }
        // Takes the item out of the bar before the next one is placed in slot 1.
        bar.consume(item);
    }
}

TEST_F(SlotFitTest, EveryRoomItemFitsEverySlot) {
    for (int number = 1; number <= 10; ++number) {
        Room* room = enter(number);
        ASSERT_NE(room, nullptr) << number;
        // Items go in one after another, each into the next slot, and out together once all
        // slots are taken.
        std::vector<int> held;
        for (int item = 1; item <= room->table().items; ++item) {
            Clip* icon = room->icon(item);
            ASSERT_NE(icon, nullptr) << "room " << number << " item " << item;
            icon->visible = true;
            room->addinventory(icon, item);
            const int slot = room->slotOf(item);
            const Clip* marker = room->find("inventory/block" + std::to_string(slot));
            ASSERT_NE(marker, nullptr) << "room " << number << " slot " << slot;
            const std::string what = "room " + std::to_string(number) + " item " + std::to_string(item);
            expectInWell(*icon, *marker, what + " in slot " + std::to_string(slot));
            Event over{EventType::Over, icon, icon};
            room->zoomin(over);
            game->stage().advance(300);
            Event out{EventType::Out, icon, icon};
            room->zoomout(out);
            game->stage().advance(900);
            expectInWell(*icon, *marker, what + " after a hover");
            // Its close-up, if it has one, closed: the item shows again at rest.
            for (Clip* c : room->children())
                if (auto* panel = dynamic_cast<ItemCloseUpPanel*>(c);
                    panel && panel->settings().value("item", 0) == item) {
                    icon->scaleX = icon->scaleY = 1.2;
                    Event close{EventType::Down, panel, panel};
                    panel->closeFun(close);
                    if (icon->visible) expectInWell(*icon, *marker, what + " after its close-up");
                }
            held.push_back(item);
            if (static_cast<int>(held.size()) == room->table().slots || item == room->table().items) {
                for (int h : held) room->removeItem(h);
                held.clear();
            }
        }
    }
}

// An item stands on the middle of its slot as it is found, its see-through shadow apart: a
// picture drawn off its own centre sits off the slot's. (An opened box may then grow upward.)
TEST_F(SlotFitTest, EveryRoomItemStandsOnTheMiddleOfItsSlot) {
    constexpr double kOffCentre = 4, kOpaque = 200;
    for (int number = 1; number <= 10; ++number) {
        Room* room = enter(number);
        ASSERT_NE(room, nullptr) << number;
        for (int item = 1; item <= room->table().items; ++item) {
            Clip* icon = room->icon(item);
            ASSERT_NE(icon, nullptr) << "room " << number << " item " << item;
            icon->visible = true;
            room->addinventory(icon, item);
            const Clip* marker = room->find("inventory/block" + std::to_string(room->slotOf(item)));
            ASSERT_NE(marker, nullptr) << "room " << number << " item " << item;
            const Point middle = marker->parent()->localToGlobal({marker->x, marker->y});
            const Rect painted = test::paintedBounds(*icon, icon->worldTransform(), kOpaque);
            ASSERT_FALSE(painted.empty()) << "room " << number << " item " << item;
            const double dx = painted.x + painted.w / 2 - middle.x, dy = painted.y + painted.h / 2 - middle.y;
            EXPECT_TRUE(std::abs(dx) <= kOffCentre && std::abs(dy) <= kOffCentre)
                << "room " << number << " item " << item << " stands " << dx << ", " << dy
                << " off the middle of its slot";
            room->removeItem(item);
        }
    }
}

}  // namespace
}  // namespace ke
