#include "guide/focus_moves.h"

#include <gtest/gtest.h>

namespace ke {
namespace {

// A screen like the door list: two rows of three buttons, a wide button under them and a
// small one in the top corner.
const std::vector<Rect> kScreen = {
    {100, 100, 80, 80},  // 0 top row
    {300, 100, 80, 80},  // 1
    {500, 100, 80, 80},  // 2
    {100, 300, 80, 80},  // 3 second row
    {300, 300, 80, 80},  // 4
    {500, 300, 80, 80},  // 5
    {100, 500, 480, 60}, // 6 wide, under both rows
    {1180, 20, 60, 60},  // 7 corner button, above and far right
};

TEST(FocusMoves, ArrowsGoToTheNearestBoxThatWayOnTheScreen) {
    struct Case {
        std::size_t from;
        Direction way;
        std::optional<std::size_t> to;
    };
    const Case cases[] = {
        {0, Direction::Right, 1},          {1, Direction::Right, 2},
        {2, Direction::Left, 1},           {0, Direction::Down, 3},
        {4, Direction::Up, 1},             {4, Direction::Down, 6},
        {6, Direction::Up, 4},  // the box straight above the wide one's middle
        {0, Direction::Left, std::nullopt}, {6, Direction::Down, std::nullopt},
        // Along the top row, then on to the corner button rather than down a row.
        {2, Direction::Right, 7},          {7, Direction::Left, 2},
        // From the second row's end, right finds nothing level and takes the corner above.
        {5, Direction::Right, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestToward(kScreen, c.from, c.way), c.to)
            << "from " << c.from << " way " << static_cast<int>(c.way);
}

TEST(FocusMoves, WhatLiesFarOffToTheSideIsTakenOnlyWhenNothingElseLiesThatWay) {
    // Right from the first of a row: a box far below and to the right, and one level with it
    // further away.
    std::vector<Rect> boxes = {{100, 100, 80, 80}, {250, 400, 80, 80}, {100, 400, 80, 80}, {1000, 90, 80, 80}};
    EXPECT_EQ(nearestToward(boxes, 0, Direction::Right), 3u);
    EXPECT_EQ(nearestToward(boxes, 0, Direction::Down), 2u);
    boxes.pop_back();
    EXPECT_EQ(nearestToward(boxes, 0, Direction::Right), 1u);
}

TEST(FocusMoves, ABoxStraightAheadBeatsANearerOneOffToTheSide) {
    // Right from 0: 1 lies diagonally close, 2 far but level.
    const std::vector<Rect> boxes = {{0, 0, 50, 50}, {80, 120, 50, 50}, {225, 0, 50, 50}};
    EXPECT_EQ(nearestToward(boxes, 0, Direction::Right), 2u);
    // Down from the first of a list of rooms: the room under it, not the back button that
    // stands half beside the first room, a little nearer.
    const std::vector<Rect> rooms = {{155, 195, 170, 130}, {155, 395, 170, 130}, {50, 320, 100, 100}};
    EXPECT_EQ(nearestToward(rooms, 0, Direction::Down), 1u);
    EXPECT_EQ(nearestToward(rooms, 1, Direction::Left), 2u);
    // A part drawn inside a bigger one is still reached from it by its middle.
    const std::vector<Rect> nested = {{0, 0, 400, 400}, {300, 180, 40, 40}};
    EXPECT_EQ(nearestToward(nested, 0, Direction::Right), 1u);
    EXPECT_EQ(nearestToward(nested, 1, Direction::Left), 0u);
}

TEST(FocusMoves, ReadingOrderFollowsTheLanguagesDirection) {
    EXPECT_EQ(readingOrder(kScreen, false), (std::vector<std::size_t>{7, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(readingOrder(kScreen, true), (std::vector<std::size_t>{7, 2, 1, 0, 5, 4, 3, 6}));
    // Boxes of one line that are not quite level stay one line.
    const std::vector<Rect> ragged = {{300, 110, 60, 60}, {100, 100, 60, 60}, {200, 130, 60, 30}};
    EXPECT_EQ(readingOrder(ragged, false), (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(readingOrder(ragged, true), (std::vector<std::size_t>{0, 2, 1}));
}

TEST(FocusMoves, TabWalksOnAndGoesRound) {
    EXPECT_EQ(stepReading(kScreen, 2, true, false), 3u);
    EXPECT_EQ(stepReading(kScreen, 3, false, false), 2u);
    EXPECT_EQ(stepReading(kScreen, 6, true, false), 7u);
    EXPECT_EQ(stepReading(kScreen, 7, false, false), 6u);
    EXPECT_EQ(stepReading(kScreen, 0, true, true), 5u);
    // From nowhere (no box had the focus) the walk starts at either end.
    EXPECT_EQ(stepReading(kScreen, 99, true, false), 7u);
    EXPECT_EQ(stepReading(kScreen, 99, false, false), 6u);
}

TEST(FocusMoves, NearestToAPointAndNothingToChooseFrom) {
    EXPECT_EQ(nearestTo(kScreen, {330, 330}), 4u);
    EXPECT_EQ(nearestTo({}, {0, 0}), std::nullopt);
    EXPECT_EQ(nearestToward({}, 0, Direction::Up), std::nullopt);
    EXPECT_EQ(nearestToward(kScreen, 42, Direction::Up), std::nullopt);
}

}  // namespace
}  // namespace ke
