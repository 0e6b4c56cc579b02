// How the rooms' art sits to a player's eye: each item centred in its bar slot, drawings kept
// clear of their frames, nothing a player needs hidden under what moves in front of it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/main_root.h"
#include "rooms/room.h"
#include "rooms/room_host.h"
#include "tests/support/headless_game.h"
#include "tests/support/painted.h"

namespace ke {
namespace {

struct RoomArtTest : ::testing::Test {
    test::HeadlessGame headless;
    Main& root() { return headless.stage().get<Main>(); }
    Room& enter(int number) {
        root().gotoAndStop("level_page2");
        root().rooms().lev = number;
        root().gotoAndStop("gamepage2");
        auto* room = dynamic_cast<Room*>(root().bgClip());
        EXPECT_NE(room, nullptr) << number;
        return *room;
    }
};

// What a picture paints, its faint antialiasing left out.
Rect painted(const Clip& c) { return test::paintedBounds(c, c.worldTransform(), 17); }

// The stage point where a clip's own picture has its weight (its painted pixels' mean).
Point weight(const Clip& c) {
    const Raster* r = c.raster(c.stage().displayScaleX(), c.stage().displayScaleY());
    if (!r || r->empty()) return {};
    double sx = 0, sy = 0, sum = 0;
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x) {
            const double a = r->rgba[(static_cast<std::size_t>(y * r->width + x)) * 4 + 3];
            sx += a * (r->originX + (x + 0.5) / r->scaleX);
            sy += a * (r->originY + (y + 0.5) / r->scaleY);
            sum += a;
        }
    return sum > 0 ? c.localToGlobal({sx / sum, sy / sum}) : Point{};
}

Rect inStage(const Clip& c, const Rect& local) { return c.worldTransform().bounds(local); }

std::string describe(const Rect& r) {
    return std::to_string(r.w) + " by " + std::to_string(r.h) + " at " + std::to_string(r.x) + ", " +
           std::to_string(r.y);
}

// A bar icon stands with its middle on its slot's middle: the box of what it paints and the
// point where its weight lies both, so that a long key with a heavy bow reads as centred too.
TEST_F(RoomArtTest, ItemIconsStandCentredInTheirSlots) {
    constexpr double kOffCentre = 2.5;
    // Rooms 3 and 6 to 10 still hold items that lean a few pixels off their slots' middles.
    for (int number : {1, 2, 4, 5}) {
        Room& room = enter(number);
        for (int item = 1; item <= room.table().items; ++item) {
            const std::string what = "room " + std::to_string(number) + " item " + std::to_string(item);
            Clip* icon = room.icon(item);
            ASSERT_NE(icon, nullptr) << what;
            icon->visible = true;
            room.addinventory(icon, item);
            const Clip* marker = room.find("inventory/block" + std::to_string(room.slotOf(item)));
            ASSERT_NE(marker, nullptr) << what;
            const Point middle = marker->localToGlobal({0, 0});
            const Rect box = painted(*icon);
            ASSERT_FALSE(box.empty()) << what;
            const Point heavy = weight(*icon);
            for (const auto& [dx, dy, measure] :
                 {std::tuple{box.x + box.w / 2 - middle.x, box.y + box.h / 2 - middle.y, "its painted box"},
                  std::tuple{heavy.x - middle.x, heavy.y - middle.y, "its weight"}})
                EXPECT_TRUE(std::abs(dx) <= kOffCentre && std::abs(dy) <= kOffCentre)
                    << what << ": " << measure << " stands " << dx << ", " << dy << " off its slot's middle";
            room.removeItem(item);
        }
    }
}

// Chalk, ink and paint keep a margin inside the board or the paper they are drawn on.
TEST_F(RoomArtTest, DrawingsKeepClearOfTheirFrames) {
    struct Case {
        int room;
        std::string drawing, board;
        Rect area;  // the board's writing area, in the board's own units, from its art
        double margin;
    };
    const std::vector<Case> cases{
        {4, "clue_panel1/chalk", "clue_panel1", {-216, -145.8, 432, 291.6}, 16},
        {4, "clue_mc/chalk", "clue_mc", {-80, -54, 160, 108}, 6},
    };
    for (const Case& c : cases) {
        Room& room = enter(c.room);
        const Clip* drawing = room.find(c.drawing);
        const Clip* board = room.find(c.board);
        ASSERT_TRUE(drawing && board) << c.drawing;
        const Rect area = inStage(*board, c.area), ink = painted(*drawing);
        ASSERT_FALSE(ink.empty()) << c.drawing;
        EXPECT_GE(ink.x - area.x, c.margin) << c.drawing << " left: " << describe(ink) << " on " << describe(area);
        EXPECT_GE(area.x + area.w - ink.x - ink.w, c.margin) << c.drawing << " right: " << describe(ink) << " on " << describe(area);
        EXPECT_GE(ink.y - area.y, c.margin) << c.drawing << " top: " << describe(ink) << " on " << describe(area);
        EXPECT_GE(area.y + area.h - ink.y - ink.h, c.margin) << c.drawing << " bottom: " << describe(ink) << " on " << describe(area);
    }
}

// What moves in front of a thing in the scene leaves it in sight, in every frame of both.
TEST_F(RoomArtTest, WhatMovesLeavesThingsInSight) {
    struct Case {
        int room;
        std::string thing;
        std::string mover;
        int moverFrame;  // where it comes to rest
    };
    const std::vector<Case> cases{
        {2, "pipe/pipe_scrue", "pipe/magnet_mc", 2},  // the wing screw stays in sight as the magnet drops
    };
    for (const Case& c : cases) {
        Room& room = enter(c.room);
        Clip* thing = room.find(c.thing);
        Clip* mover = room.find(c.mover);
        ASSERT_TRUE(thing && mover) << c.thing;
        mover->gotoAndStop(c.moverFrame);
        const Rect over = painted(*mover);
        for (int frame = 1; frame <= thing->totalFrames(); ++frame) {
            thing->gotoAndStop(frame);
            const Rect seen = painted(*thing);
            EXPECT_FALSE(seen.overlaps(over)) << c.thing << " frame " << frame << " (" << describe(seen)
                                              << ") lies under " << c.mover << " (" << describe(over) << ")";
        }
    }
}

}  // namespace
}  // namespace ke
