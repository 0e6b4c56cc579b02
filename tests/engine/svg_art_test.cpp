/*
 * Loads SVG art from files and from text, renders single frames and checks their size, origin,
 * pixels and pointer mask. A frame is the group whose id is f and its number, and its picture is
 * cropped to what the frame contains, rounded out to whole pixels. Local units are the SVG's user
 * units, and the scale passed to rasterize says how many pixels each takes. Loading fails with a
 * null pointer and an error text, rendering with an empty optional, so the tests check each result
 * before reading from it.
 */
#include "engine/svg_art.h"

#include <gtest/gtest.h>

namespace ke {
namespace {

// Built from the source directory, so the art is found whatever directory the tests are started
// in.
const std::filesystem::path kArt = std::filesystem::path(KE_SOURCE_DIR) / "tests/fixtures/art";

struct Rgba {
    int r, g, b, a;
};

Rgba pixelAtLocal(const Raster& raster, double x, double y) {
    // With origin (10, 20) and scale 1, the point (30, 35) becomes pixel (20, 15). Nothing is
    // checked, so the point must lie inside the raster; a negative offset cannot be converted to
    // an unsigned index.
    const auto px = static_cast<std::size_t>((x - raster.originX) * raster.scaleX);
    const auto py = static_cast<std::size_t>((y - raster.originY) * raster.scaleY);
    const std::uint8_t* p = &raster.rgba[(py * raster.width + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class SvgArtFrames : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        art = SvgArt::load(kArt / "frames.svg", &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use art
        // without checking it again.
        ASSERT_NE(art, nullptr) << error;
    }
    std::unique_ptr<SvgArt> art;
};

TEST_F(SvgArtFrames, KnowsWhichFramesExist) {
    EXPECT_TRUE(art->hasFrame(1));
    EXPECT_TRUE(art->hasFrame(5));
    EXPECT_FALSE(art->hasFrame(6));
    EXPECT_FALSE(art->hasFrame(0));
    EXPECT_FALSE(art->hasFrame(-1));
    EXPECT_EQ(art->frameCount(), 5);
}

TEST_F(SvgArtFrames, MissingFrameOrBadScaleGivesNothing) {
    EXPECT_FALSE(art->rasterize(6, 1, 1).has_value());
    EXPECT_FALSE(art->rasterize(0, 1, 1).has_value());
    EXPECT_FALSE(art->frameBounds(6).has_value());
    // The frame exists here, so the scale alone causes the refusal: zero or a negative value on
    // either axis is enough.
    EXPECT_FALSE(art->rasterize(1, 0, 1).has_value());
    EXPECT_FALSE(art->rasterize(1, 1, -2).has_value());
}

TEST_F(SvgArtFrames, RasterCoversTheInkInUserUnits) {
    // The file says 400 x 300 pixels for a 200 x 100 viewBox; user units, not its size, are local units.
    const auto raster = art->rasterize(1, 1, 1);
    ASSERT_TRUE(raster.has_value());
    // The ink is a rectangle from (10, 20) to (50, 50), so the picture is 40 x 30 and not as large
    // as the viewBox. Applying the file's pixel size would have doubled the width.
    EXPECT_EQ(raster->width, 40);
    EXPECT_EQ(raster->height, 30);
    EXPECT_DOUBLE_EQ(raster->originX, 10);
    EXPECT_DOUBLE_EQ(raster->originY, 20);
    EXPECT_EQ(raster->rgba.size(), 40u * 30u * 4u);
    EXPECT_EQ(raster->hit.size(), 40u * 30u);
    EXPECT_NE(raster->id, 0u);

    const auto bounds = art->frameBounds(1);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_DOUBLE_EQ(bounds->x, 10);
    EXPECT_DOUBLE_EQ(bounds->w, 40);
}

TEST_F(SvgArtFrames, PremultipliedPixelsComeOutStraight) {
    const auto raster = art->rasterize(1, 1, 1);
    ASSERT_TRUE(raster.has_value());
    const Rgba centre = pixelAtLocal(*raster, 30, 35);
    EXPECT_EQ(centre.r, 255) << "half-transparent red must stay full red, not darkened";
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    EXPECT_NEAR(centre.a, 128, 1);
    EXPECT_TRUE(raster->hitAt(30, 35)) << "alpha 128 catches the pointer";
}

TEST_F(SvgArtFrames, DrawsOnlyTheAskedFrame) {
    // f5 covers the whole page in black; it must not leak into f1.
    const auto raster = art->rasterize(1, 1, 1);
    ASSERT_TRUE(raster.has_value());
    // Checks the red byte of each pixel. Black drawn over the half-transparent red would pull it
    // below 255 wherever it leaked in.
    for (std::size_t i = 0; i < raster->rgba.size(); i += 4) ASSERT_EQ(raster->rgba[i], 255) << "pixel " << i / 4;
}

TEST_F(SvgArtFrames, ScaleSetsPixelsPerUnitOnEachAxis) {
    const auto raster = art->rasterize(1, 2, 0.5);
    ASSERT_TRUE(raster.has_value());
    // 40 units at 2 pixels each make 80 columns, and 30 units at 0.5 make 15 rows. The origin
    // stays in units and does not change with the scale.
    EXPECT_EQ(raster->width, 80);
    EXPECT_EQ(raster->height, 15);
    EXPECT_DOUBLE_EQ(raster->scaleX, 2);
    EXPECT_DOUBLE_EQ(raster->scaleY, 0.5);
    EXPECT_DOUBLE_EQ(raster->originX, 10);
    EXPECT_TRUE(raster->hitAt(10.1, 20.5));
    // Maps to ((49.9 - 10) * 2, (49.5 - 20) * 0.5) = (79.8, 14.75), the last pixel, while x 50.1
    // gives column 80, just past the edge.
    EXPECT_TRUE(raster->hitAt(49.9, 49.5));
    EXPECT_FALSE(raster->hitAt(50.1, 30));
    EXPECT_FALSE(raster->hitAt(9.9, 30));
}

TEST_F(SvgArtFrames, FractionalInkRoundsOutToWholePixels) {
    // At 0.75 the rect spans 7.5 .. 37.5 by 15 .. 37.5 pixels.
    const auto raster = art->rasterize(1, 0.75, 0.75);
    ASSERT_TRUE(raster.has_value());
    EXPECT_EQ(raster->width, 31);   // pixels 7 .. 38
    EXPECT_EQ(raster->height, 23);  // pixels 15 .. 38
    // The origin is that of the pixel grid and not of the ink: 7 / 0.75 is about 9.33, although
    // the rectangle starts at 10. Using 10 would shift the picture by half a pixel.
    EXPECT_DOUBLE_EQ(raster->originX, 7 / 0.75);
    EXPECT_DOUBLE_EQ(raster->originY, 15 / 0.75);
    // The left column is half covered by the half-transparent fill.
    EXPECT_NEAR(raster->rgba[3], 64, 3);
}

TEST_F(SvgArtFrames, TransformedGroupInNegativeCoordinatesGetsItsOrigin) {
    // rect (-10, 5, 20, 10) scaled by 2 then moved by (-30, -40): (-50, -30) to (-10, -10),
    // reaching past the viewBox's left edge at -40.
    const auto raster = art->rasterize(2, 1, 1);
    ASSERT_TRUE(raster.has_value());
    EXPECT_DOUBLE_EQ(raster->originX, -50);
    EXPECT_DOUBLE_EQ(raster->originY, -30);
    EXPECT_EQ(raster->width, 40);
    EXPECT_EQ(raster->height, 20);
    // Half a unit in from the origin, so this reads the top left pixel. It lies left of the
    // viewBox, which therefore must not crop the frame.
    const Rgba inside = pixelAtLocal(*raster, -49.5, -29.5);
    EXPECT_EQ(inside.b, 255);
    EXPECT_EQ(inside.a, 255);
    EXPECT_TRUE(raster->hitAt(-11, -11));
    EXPECT_FALSE(raster->hitAt(-9, -11));
}

TEST_F(SvgArtFrames, HitZonesCatchThePointerButAreNotDrawn) {
    // Button at (0..20, 0..20); zones at (-20..-5, 0..20) and (30..40, 5..15).
    const auto raster = art->rasterize(3, 1, 1);
    ASSERT_TRUE(raster.has_value());
    EXPECT_DOUBLE_EQ(raster->originX, -20) << "the raster reaches out to the tap zones";
    // From the left zone at -20 to the right zone at 40 makes 60 columns, although the button
    // itself fills only 20 of them.
    EXPECT_EQ(raster->width, 60);
    EXPECT_EQ(raster->height, 20);

    struct Probe {
        double x, y;
        bool drawn, hit;
    };
    const Probe probes[] = {
        {10, 10, true, true},    // the button
        {-12, 10, false, true},  // zone with fill-opacity 0
        {35, 10, false, true},   // zone group with opacity 0 and an unfilled rect
        {-2, 10, false, false},  // gap between zone and button
        {25, 10, false, false},  // gap between button and zone
        {35, 2, false, false},   // above the small zone
    };
    // Drawing and catching are checked separately for each point. The gaps show that the mask
    // follows the shapes of the zones and does not fill the box around them.
    for (const Probe& p : probes) {
        EXPECT_EQ(pixelAtLocal(*raster, p.x, p.y).a > 0, p.drawn) << "drawn at (" << p.x << ", " << p.y << ")";
        EXPECT_EQ(raster->hitAt(p.x, p.y), p.hit) << "hit at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(SvgArtFrames, EmptyFrameGivesEmptyRaster) {
    const auto raster = art->rasterize(4, 1, 1);
    // An existing frame without ink gives a raster with no pixels, while a missing frame gives no
    // raster at all. A caller has to tell the two apart.
    ASSERT_TRUE(raster.has_value());
    EXPECT_TRUE(raster->empty());
    EXPECT_FALSE(raster->hitAt(0, 0));
}

TEST_F(SvgArtFrames, EachRasterHasItsOwnId) {
    const auto first = art->rasterize(1, 1, 1);
    const auto again = art->rasterize(1, 1, 1);
    ASSERT_TRUE(first && again);
    // The id names one rendering and not its content: the same frame at the same scale gets a new
    // id although the pixels are equal. Anything keyed by id will treat the second picture as a
    // different one.
    EXPECT_NE(first->id, again->id);
    EXPECT_EQ(first->rgba, again->rgba);
}

TEST(SvgArtLoad, ReportsFilesThatCannotBeRead) {
    struct Case {
        const char* file;
    };
    // Covers a path that does not exist and a file that is there but is not SVG. Both must return
    // null and name the file in the error.
    for (const Case c : {Case{"no_such_file.svg"}, Case{"not_svg.svg"}}) {
        std::string error;
        EXPECT_EQ(SvgArt::load(kArt / c.file, &error), nullptr) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << "error names the file: " << error;
    }
}

TEST(SvgArtLoad, ParsesTextInMemory) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-5 -5 10 10">)"
                            R"(<g id="f1"><circle r="2" fill="#fff"/></g></svg>)";
    std::string error;
    const auto art = SvgArt::fromText(svg, "circle", &error);
    ASSERT_NE(art, nullptr) << error;
    const auto raster = art->rasterize(1, 10, 10);
    ASSERT_TRUE(raster.has_value());
    // Radius 2 around (0, 0) spans -2 to 2, which at 10 pixels a unit is 40 columns.
    EXPECT_DOUBLE_EQ(raster->originX, -2);
    EXPECT_EQ(raster->width, 40);
    EXPECT_TRUE(raster->hitAt(0, 0));
    // The point is inside the raster but about 2.69 from the centre, beyond the radius of 2, so
    // the mask has to follow the circle and not its box.
    EXPECT_FALSE(raster->hitAt(-1.9, -1.9)) << "the corner is outside the circle";
}

TEST(SvgArtLoad, WithoutViewBoxUserUnitsArePixels) {
    // The raw strings need their own delimiter because the transform attribute contains a closing
    // bracket followed by a quote, which would end a plain raw string early.
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)svg"
                            R"svg(<g id="f1" transform="translate(5 6)"><rect width="10" height="4"/></g></svg>)svg";
    std::string error;
    const auto art = SvgArt::fromText(svg, "plain", &error);
    ASSERT_NE(art, nullptr) << error;
    const auto raster = art->rasterize(1, 1, 1);
    ASSERT_TRUE(raster.has_value());
    // The translation puts the 10 x 4 rectangle at (5, 6), one pixel per unit, regardless of the
    // 100 x 50 page.
    EXPECT_DOUBLE_EQ(raster->originX, 5);
    EXPECT_DOUBLE_EQ(raster->originY, 6);
    EXPECT_EQ(raster->width, 10);
    EXPECT_EQ(raster->height, 4);
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

TEST(SvgArtOpacity, TranslucentArtIsMeasuredWhereItIs) {
    // A halo drawn with an opacity, wider than the opaque part it surrounds.
    const auto art = SvgArt::fromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -60 120 120"><g id="f1">)"
        R"(<circle cx="0" cy="0" r="55" fill="#ff0" opacity="0.6"/><rect x="-5" y="-20" width="10" height="30"/></g></svg>)",
        "halo");
    ASSERT_NE(art, nullptr);
    const auto raster = art->rasterize(1, 1, 1);
    ASSERT_TRUE(raster.has_value());
    // The halo of radius 55 sets the box, from -55 to 55. Measuring only the opaque bar would give
    // an origin of -5 and a width of 10, and the halo would be cut off.
    EXPECT_NEAR(raster->originX, -55, 1);
    EXPECT_NEAR(raster->originY, -55, 1);
    EXPECT_NEAR(raster->width, 110, 2);
    EXPECT_TRUE(raster->hitAt(-50, 0)) << "the halo is drawn and catches the pointer";
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

TEST(SvgArtText, TextIsNotCutAtTheRastersEdge) {
    const auto art = SvgArt::fromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-70 -24 140 48"><g id="f1">)"
        R"(<text x="0" y="8" text-anchor="middle" font-family="Noto Sans" font-weight="bold" font-size="22" )"
        R"(fill="#f4e9d8" stroke="#2a1d12" stroke-width="4" paint-order="stroke">rate this game</text></g></svg>)",
        "badge");
    ASSERT_NE(art, nullptr);
    // The stroke of width 4 reaches 2 units beyond the outlines of the letters, so a box measured
    // from the letters alone would cut it. The scale 1.389 adds edges that do not fall on whole
    // pixels.
    for (const double s : {1.0, 1.389, 2.0}) {
        const double sx = s, sy = s;
        const auto r = art->rasterize(1, sx, sy);
        ASSERT_TRUE(r.has_value());
        // Counts pixels with alpha above 40 in the top and bottom rows and then in the left and
        // right columns; fainter ones pass as soft edges. Corners are counted twice, which does
        // not matter when the expected count is 0.
        int onEdge = 0;
        for (int x = 0; x < r->width; ++x)
            onEdge += r->rgba[static_cast<std::size_t>(x) * 4 + 3] > 40 ||
                      r->rgba[(static_cast<std::size_t>(r->height - 1) * r->width + x) * 4 + 3] > 40;
        for (int y = 0; y < r->height; ++y)
            onEdge += r->rgba[static_cast<std::size_t>(y) * r->width * 4 + 3] > 40 ||
                      r->rgba[(static_cast<std::size_t>(y) * r->width + r->width - 1) * 4 + 3] > 40;
        EXPECT_EQ(onEdge, 0) << "scale " << sx << " x " << sy;
    }
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

// A huge shape at a modest scale must not make a picture of gigabytes.
TEST(SvgArtLoad, RefusesPicturesOfRunawaySize) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-100 -50 200 100">)"
                            R"(<g id="f1"><circle r="20"/></g><g id="f2"><circle r="28050"/></g></svg>)";
    std::string error;
    const auto art = SvgArt::fromText(svg, "huge", &error);
    // Loading succeeds even with the huge frame inside; the limit is applied per frame when a
    // picture is asked for, so f1 of the same art still renders.
    ASSERT_NE(art, nullptr) << error;
    EXPECT_TRUE(art->rasterize(1, 0.25, 0.25).has_value());
    // The diameter of 56100 units times 0.25 is 14025 pixels, and 14025 * 14025 * 4 is about 787
    // million bytes for the pixels alone.
    EXPECT_FALSE(art->rasterize(2, 0.25, 0.25).has_value()) << "14025 pixels a side";
}

}  // namespace
}  // namespace ke
