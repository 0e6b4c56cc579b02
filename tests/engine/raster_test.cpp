/*
 * Checks pixel pictures built by hand: finding the mask bit under a point, counting memory, giving
 * out ids, converting premultiplied pixels and making a glow from a source picture. The tests
 * share one geometry, in which a local point becomes a pixel by subtracting the origin and
 * multiplying by the scale. The glow tests use it backwards, reading from the shifted origin how
 * many pixels the glow adds on each side. Small helpers supply the sources, so no art file or SVG
 * renderer takes part.
 */
#include "engine/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <thread>

namespace ke {
namespace {

// A 4 x 2 pixel mask at two pixels per unit, placed at (-1, 3):
//   row 0: 1 0 0 1
//   row 1: 0 1 1 0
Raster smallMask() {
    Raster r;
    r.width = 4;
    r.height = 2;
    r.originX = -1;
    r.originY = 3;
    r.scaleX = 2;
    r.scaleY = 2;
    // The pixels stay fully transparent, so a hit can come only from the mask. The mask is stored
    // row by row: the entry for (x, y) is at y * width + x.
    r.rgba.assign(4 * 2 * 4, 0);
    r.hit = {true, false, false, true, false, true, true, false};
    return r;
}

struct HitCase {
    double x, y;
    bool hit;
};

class RasterHitAt : public ::testing::TestWithParam<HitCase> {};

TEST_P(RasterHitAt, MapsLocalPointThroughOriginAndScale) {
    // For example, (0.75, 3.25) gives ((0.75 + 1) * 2, (3.25 - 3) * 2) = (3.5, 0.5), which is
    // pixel (3, 0), a set bit.
    const HitCase c = GetParam();
    EXPECT_EQ(smallMask().hitAt(c.x, c.y), c.hit) << "at (" << c.x << ", " << c.y << ")";
}

// The points just outside guard the rounding: -1.01 maps to column -0.02, which plain truncation
// would turn into column 0, where the bit is set. At y 4.0 the row is 2, so the index 2 * 4 + 3 =
// 11 would lie past the 8 entries. NaN fails every ordered comparison, so a check that only
// rejects too small or too large values would let it through.
INSTANTIATE_TEST_SUITE_P(Raster, RasterHitAt,
                         ::testing::Values(HitCase{-1.0, 3.0, true},    // top-left corner of pixel (0, 0)
                                           HitCase{-0.51, 3.49, true},  // still pixel (0, 0)
                                           HitCase{-0.5, 3.0, false},   // pixel (1, 0)
                                           HitCase{0.75, 3.25, true},   // pixel (3, 0)
                                           HitCase{0.99, 3.99, false},  // pixel (3, 1)
                                           HitCase{-0.25, 3.75, true},  // pixel (1, 1)
                                           HitCase{1.0, 3.0, false},    // right edge is outside
                                           HitCase{-1.01, 3.0, false},  // left of the raster
                                           HitCase{-1.0, 2.99, false},  // above
                                           HitCase{0.5, 4.0, false},    // bottom edge is outside
                                           HitCase{std::numeric_limits<double>::quiet_NaN(), 3.0, false}));

TEST(RasterHitAtGuards, MaskOfWrongSizeOrEmptyRasterNeverHits) {
    Raster noMask = smallMask();
    // The size still says 4 x 2 while the mask has no entries, so the lookup must compare the
    // mask's length with the size before indexing.
    noMask.hit.clear();
    EXPECT_FALSE(noMask.hitAt(-1, 3));

    Raster empty;
    empty.hit = {true};
    EXPECT_FALSE(empty.hitAt(0, 0));
}

// A picture costs its pixels and a bit a pixel for where it catches the pointer.
TEST(RasterBytes, TheHitMaskCostsABitAPixel) {
    struct Case {
        int width, height;
        bool withPixels;
        std::size_t bytes;
    };
    // Pixels cost 4 bytes each, so 4 x 2 takes 32. The mask is rounded up to whole bytes: 8 pixels
    // fit in 1, while 9 pixels need 2.
    for (const Case c : {Case{4, 2, true, 32 + 1}, Case{4, 2, false, 1}, Case{3, 3, false, 2},
                         Case{100, 100, false, 1250}, Case{100, 100, true, 40000 + 1250}}) {
        Raster r;
        r.width = c.width;
        r.height = c.height;
        if (c.withPixels) r.rgba.assign(static_cast<std::size_t>(c.width * c.height * 4), 0);
        r.hit.assign(static_cast<std::size_t>(c.width * c.height), true);
        EXPECT_EQ(r.bytes(), c.bytes) << c.width << "x" << c.height;
    }
}

TEST(RasterStamp, GivesDistinctIdsAcrossThreads) {
    constexpr int perThread = 1000;
    std::vector<std::vector<std::uint64_t>> ids(4);
    std::vector<std::thread> threads;
    for (auto& bucket : ids) {
        // Each thread appends only to its own bucket, and the outer vector is not resized while
        // they run, so the id source is the only thing they contend for. The buckets are read
        // after the joins.
        threads.emplace_back([&bucket] {
            for (int i = 0; i < perThread; ++i) {
                Raster r;
                r.stamp();
                bucket.push_back(r.id);
            }
        });
    }
    for (auto& t : threads) t.join();
    std::set<std::uint64_t> all;
    for (const auto& bucket : ids) all.insert(bucket.begin(), bucket.end());
    // A set drops repeats, so reaching 4 * 1000 entries proves that no id was given twice.
    EXPECT_EQ(all.size(), ids.size() * perThread);
    EXPECT_EQ(all.count(0), 0u) << "0 means never stamped";
}

TEST(RasterPremultiplied, ArgbPixelsBecomeStraightRgba) {
    Raster r;
    r.width = 3;
    r.height = 1;
    // Half-transparent red, transparent, opaque grey; stride wider than the row.
    const std::uint32_t pixels[4] = {0x80800000u, 0x00000000u, 0xFF404040u, 0xDEADBEEFu};
    // The stride of 16 bytes is four pixels for a width of three, so the last value is padding and
    // must not appear in the result. For the first pixel, red 128 at alpha 128 becomes 128 * 255 /
    // 128 = 255. The transparent pixel has no alpha to divide by and must come out as zeros.
    setRgbaFromPremultipliedArgb(r, reinterpret_cast<const unsigned char*>(pixels), 16);
    const std::vector<std::uint8_t> expected = {255, 0, 0, 128, 0, 0, 0, 0, 64, 64, 64, 255};
    EXPECT_EQ(r.rgba, expected);
}

// --- Glow ---

Raster opaqueSquare(int side, double scale, double originX, double originY) {
    // The side is in pixels, so the square measures side / scale local units: 24 pixels at scale 3
    // are 8 units.
    Raster r;
    r.width = side;
    r.height = side;
    r.scaleX = scale;
    r.scaleY = scale;
    r.originX = originX;
    r.originY = originY;
    r.rgba.assign(static_cast<std::size_t>(side) * side * 4, 255);
    r.hit.assign(static_cast<std::size_t>(side) * side, true);
    return r;
}

std::uint8_t alphaAt(const Raster& r, int x, int y) {
    // Alpha is the fourth byte of a pixel. There is no range check, so x and y must lie inside the
    // raster.
    return r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4 + 3];
}

// Pixel columns of `glow` by which it extends past `source` on each side.
double marginPixelsX(const Raster& source, const Raster& glow) {
    // The origins are in local units, so the scale turns their distance into pixels. This holds
    // only because the glow keeps the source's scale.
    return (source.originX - glow.originX) * source.scaleX;
}

TEST(RasterGlow, GrowsByTheBlurAndLinesUpUnderTheSource) {
    const Raster source = opaqueSquare(10, 1, 5, 7);
    const Raster glow = makeGlow(source, Glow{0x00FF80, 1.0, 5, 5, 4});

    const double margin = marginPixelsX(source, glow);
    ASSERT_GT(margin, 0);
    // The casts to int in the size checks below are exact only if the margin is a whole number.
    EXPECT_DOUBLE_EQ(margin, std::round(margin)) << "glow pixels must line up with source pixels";
    EXPECT_EQ(glow.width, source.width + 2 * static_cast<int>(margin));
    EXPECT_EQ(glow.height, source.height + 2 * static_cast<int>(margin));
    EXPECT_DOUBLE_EQ((source.originY - glow.originY) * source.scaleY, margin);
    EXPECT_EQ(glow.scaleX, source.scaleX);
    EXPECT_NE(glow.id, 0u);
    EXPECT_NE(glow.id, source.id);
}

TEST(RasterGlow, IsTheGlowColourWithBlurredStrengthenedAlpha) {
    const Raster source = opaqueSquare(10, 1, 0, 0);
    const Raster glow = makeGlow(source, Glow{0x00FF80, 0.5, 5, 5, 4});
    // Even fully transparent pixels must carry the glow colour; only alpha varies across the
    // picture.
    for (std::size_t i = 0; i < glow.rgba.size(); i += 4) {
        ASSERT_EQ(glow.rgba[i + 0], 0x00);
        ASSERT_EQ(glow.rgba[i + 1], 0xFF);
        ASSERT_EQ(glow.rgba[i + 2], 0x80);
    }
    const int mid = glow.height / 2;
    // In the middle the blurred alpha is still 1; times strength 4 it clamps to 1, and times 0.5
    // it gives about 128 of 255.
    EXPECT_NEAR(alphaAt(glow, glow.width / 2, mid), 128, 1) << "strength clamps to 1, then times glow alpha";
    EXPECT_EQ(alphaAt(glow, 0, 0), 0) << "corner is beyond the blur";
    // Fading outward from the source edge.
    const int edge = static_cast<int>(marginPixelsX(source, glow));
    EXPECT_GT(alphaAt(glow, edge - 1, mid), 0);
    // Walks outward from the last column before the source. Neighbours may be equal, so the check
    // after the loop makes sure that the alpha really falls over the whole distance.
    for (int x = edge - 1; x > 0; --x) EXPECT_LE(alphaAt(glow, x - 1, mid), alphaAt(glow, x, mid));
    EXPECT_LT(alphaAt(glow, 1, mid), alphaAt(glow, edge - 1, mid));
    // A glow only decorates; it never catches the pointer.
    EXPECT_FALSE(glow.hitAt(glow.originX + 0.5 * glow.width, glow.originY + 0.5 * glow.height));
}

TEST(RasterGlow, BlurIsMeasuredAtTheRasterScale) {
    const Glow glow{0xFFFFFF, 1.0, 6, 2, 1};
    const Raster atOne = makeGlow(opaqueSquare(8, 1, 0, 0), glow);
    // 24 pixels at scale 3 cover the same 8 units as the other square, so the margin should be
    // about three times as many pixels. The slack is there because margins are whole pixels.
    const Raster atThree = makeGlow(opaqueSquare(24, 3, 0, 0), glow);
    const double marginOne = marginPixelsX(opaqueSquare(8, 1, 0, 0), atOne);
    const double marginThree = marginPixelsX(opaqueSquare(24, 3, 0, 0), atThree);
    EXPECT_NEAR(marginThree / marginOne, 3.0, 0.75);
    // Same reach in local units, so the glow looks the same at any scale.
    EXPECT_NEAR(atThree.originX, atOne.originX, 1.0);
    // blurX and blurY are independent.
    EXPECT_GT(atOne.width - 8, atOne.height - 8);
}

TEST(RasterGlow, WithoutBlurIsTheStrengthenedSourceAlpha) {
    Raster source = opaqueSquare(2, 1, 0, 0);
    source.rgba[3] = 40;  // first pixel faint
    // With no blur there is no margin and the size stays 2 x 2. Strength 2 turns alpha 40 into 80,
    // while 255 doubled is held at 255.
    const Raster glow = makeGlow(source, Glow{0x000000, 1.0, 0, 0, 2});
    ASSERT_EQ(glow.width, 2);
    ASSERT_EQ(glow.height, 2);
    EXPECT_EQ(alphaAt(glow, 0, 0), 80);
    EXPECT_EQ(alphaAt(glow, 1, 0), 255);
}

TEST(RasterGlow, OfAnEmptyRasterIsEmpty) {
    Raster source;
    source.originX = 3;
    // With no source pixels there is nothing to spread, so the result has to be empty too, not a
    // picture made of margin alone.
    const Raster glow = makeGlow(source, Glow{});
    EXPECT_TRUE(glow.empty());
    EXPECT_TRUE(glow.rgba.empty());
}

}  // namespace
}  // namespace ke
