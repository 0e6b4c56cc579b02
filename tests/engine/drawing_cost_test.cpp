// What drawing a frame costs: pictures away from the window are neither drawn nor
// rasterised, each art file is parsed once, and the cache keeps to its budget.
#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace ke::test {
namespace {

struct DrawingCost : ::testing::Test {
    EngineFixture f{"Pointer"};
    Clip& panel() { return *f.root().child("panel"); }
    Clip& button() { return *f.root().find("panel/button"); }
    bool drawn(const Clip& c) {
        for (const DrawItem& i : f.stage->drawList())
            if (i.raster == c.raster(1, 1)) return true;
        return false;
    }
};

TEST_F(DrawingCost, APictureWhollyOffTheWindowIsNotRasterisedUntilItMovesOn) {
    // The disc is 100 wide around its origin at (100, 100) in the panel, the box beside it 100
    // wide from there: both are off the window at the first four places.
    struct Case {
        double panelX, panelY;
        bool shown;
    };
    for (const Case c : {Case{-201, 0, false}, Case{1231, 0, false}, Case{0, 671, false}, Case{0, -201, false},
                         Case{-149, 0, true}, Case{1229, 0, true}, Case{0, 669, true}}) {
        EngineFixture fresh{"Pointer"};
        Clip& p = *fresh.root().child("panel");
        p.x = p.y = 5000;
        fresh.stage->drawList();  // what stays on the window is drawn once
        p.x = c.panelX;
        p.y = c.panelY;
        const std::size_t before = fresh.art.rendered();
        const auto items = fresh.stage->drawList();
        const bool discDrawn = std::any_of(items.begin(), items.end(), [&](const DrawItem& i) {
            return i.raster && i.raster->width == 100 && i.raster->height == 100 &&
                   std::abs(i.transform.tx - (c.panelX + 50)) < 1e-6;
        });
        EXPECT_EQ(discDrawn, c.shown) << c.panelX << "," << c.panelY;
        if (!c.shown) {
            EXPECT_EQ(fresh.art.rendered(), before) << "nothing off the window is rasterised";
        }
    }
}

TEST_F(DrawingCost, TappingBesideAPictureDoesNotRasteriseIt) {
    panel().x = 2000;  // parked away from the window
    const std::size_t before = f.art.rendered();
    EXPECT_EQ(f.stage->hitTest({100, 100}), nullptr);
    EXPECT_EQ(f.art.rendered(), before);
    panel().x = 0;
    EXPECT_EQ(f.stage->hitTest({100, 100}), &button());
}

TEST_F(DrawingCost, EachArtFileIsParsedOnceForAllItsFramesAndUses) {
    const Symbol& disc = *f.library.find("Disc");
    ArtLibrary art;
    ASSERT_TRUE(art.box(disc, 1, 1, 1));
    for (int frame : {1, 2, 1, 2})
        for (double scale : {1.0, 2.0}) {
            ASSERT_NE(art.frame(disc, frame, scale, scale), nullptr);
            ASSERT_TRUE(art.box(disc, frame, scale, scale));
        }
    EXPECT_EQ(art.parsed(), 1u);
    EXPECT_EQ(art.rendered(), 4u) << "two frames at two scales";
}

TEST_F(DrawingCost, TheBoxOfAPictureIsTheRectangleItsRasterCovers) {
    for (double scale : {1.0, 1.5, 2.25}) {
        ArtLibrary art;
        const Symbol& disc = *f.library.find("Disc");
        const auto box = art.box(disc, 1, scale, scale);
        const Raster* r = art.frame(disc, 1, scale, scale);
        ASSERT_TRUE(box && r);
        EXPECT_DOUBLE_EQ(box->x, r->originX) << scale;
        EXPECT_DOUBLE_EQ(box->y, r->originY) << scale;
        EXPECT_NEAR(box->w * scale, r->width, 1e-9) << scale;
        EXPECT_NEAR(box->h * scale, r->height, 1e-9) << scale;
    }
}

// Once the frontend holds a picture as a texture the library lets its pixels go; whatever
// reads them again (a texture made anew, a glow, a fit in a slot) gets them drawn again.
TEST_F(DrawingCost, APictureWhosePixelsAreDroppedIsDrawnAgainWhenTheyAreNeeded) {
    const Symbol& disc = *f.library.find("Disc");
    const Glow glow{0xFF0000, 1, 4, 4, 2};
    struct Case {
        double scale;
        bool glowFirst;  // the glow made while the pixels are still there
    };
    for (const Case c : {Case{1, false}, Case{1.5, false}, Case{1, true}}) {
        ArtLibrary art;
        const Raster& picture = *art.frame(disc, 2, c.scale, c.scale);
        const std::vector<std::uint8_t> pixels = picture.rgba;
        const std::uint64_t id = picture.id;
        ASSERT_FALSE(pixels.empty());
        const std::vector<std::uint8_t> glowPixels = makeGlow(picture, glow).rgba;
        if (c.glowFirst) art.glowOf(picture, glow);
        const std::size_t full = art.bytesUsed();

        art.dropPixels(picture);
        EXPECT_TRUE(picture.rgba.empty()) << c.scale;
        EXPECT_EQ(art.bytesUsed(), full - pixels.size()) << c.scale;
        EXPECT_TRUE(picture.hitAt(0, 0)) << "the hit mask stays: " << c.scale;
        EXPECT_EQ(art.frame(disc, 2, c.scale, c.scale), &picture) << "the same picture, not a new one";

        const Raster* glowOfDropped = art.glowOf(picture, glow);
        ASSERT_NE(glowOfDropped, nullptr);
        EXPECT_EQ(glowOfDropped->rgba, glowPixels) << c.scale;
        EXPECT_TRUE(picture.rgba.empty()) << "a glow leaves the pixels dropped: " << c.scale;

        const std::size_t renders = art.rendered();
        const Raster& again = art.withPixels(picture);
        EXPECT_EQ(&again, &picture);
        EXPECT_EQ(again.rgba, pixels) << c.scale;
        EXPECT_EQ(again.id, id) << "its texture is still found by its id";
        EXPECT_EQ(art.rendered(), renders + 1);
        EXPECT_EQ(art.bytesUsed(), full);
        art.withPixels(picture);
        EXPECT_EQ(art.rendered(), renders + 1) << "pixels that are there are not drawn again";
    }
}

// What is prepared ahead is handed on as it is made, so the frontend can make its texture
// then and not in the frame that first shows it: the first frames of all that was queued
// first, since a screen opens on them, then the other frames.
TEST_F(DrawingCost, EachPicturePreparedAheadIsHandedOnAsItIsMadeFirstFramesFirst) {
    const Symbol& disc = *f.library.find("Disc");
    const Symbol& box = *f.library.find("Box");
    ArtLibrary art;
    art.queue(disc);
    art.queue(box);
    std::vector<const Raster*> handed;
    while (art.prepareNext(1, 1, [&](const Raster& r) { handed.push_back(&r); })) {}
    EXPECT_EQ(handed, (std::vector<const Raster*>{art.frame(disc, 1, 1, 1), art.frame(box, 1, 1, 1),
                                                  art.frame(disc, 2, 1, 1)}));
    EXPECT_EQ(art.rendered(), 3u);
    EXPECT_DOUBLE_EQ(art.preparedShare(), 1.0);
}

TEST_F(DrawingCost, APictureFromElsewhereKeepsItsPixels) {
    ArtLibrary art;
    Raster own;
    own.width = own.height = 2;
    own.rgba.assign(16, 200);
    own.stamp();
    art.dropPixels(own);
    EXPECT_EQ(own.rgba.size(), 16u);
    EXPECT_EQ(&art.withPixels(own), &own);
}

}  // namespace
}  // namespace ke::test
