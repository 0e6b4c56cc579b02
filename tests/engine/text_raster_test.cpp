#include "engine/text_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/support/png_io.h"
#include "tests/support/reference_image.h"

namespace ke {
namespace {

// Pixel box around every pixel with some alpha.
struct Ink {
    // The default right of -1 lies left of 0, so a fresh box counts as empty. With inclusive edges
    // a single pixel at column 3 has left and right both 3, and width 1.
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    // Checking one axis is enough, because inkOf moves all four edges for the same pixel.
    bool any() const { return right >= left; }
    // The added 1 turns the inclusive right pixel into its far edge: pixels 0 to 3 have their
    // centre at 2.0, comparable with half of a box's width.
    double centreX() const { return (left + right + 1) / 2.0; }
    double centreY() const { return (top + bottom + 1) / 2.0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Ink inkOf(const Raster& r) {
    // The box starts inside out, so the first visible pixel sets all four edges through min and
    // max. If there is none, right stays -1 and any() is false.
    Ink ink{r.width, r.height, -1, -1};
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            // Rows are packed without padding, four bytes to a pixel with alpha last. The cast
            // comes before the multiplication so that the index is computed in size_t rather than
            // int.
            if (r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4 + 3] == 0) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// Fields not set here keep the defaults of TextStyle. CapHeightFollowsTheSize counts on a default
// size of 24.
TextStyle box(double width, double height, TextStyle::Align align = TextStyle::Align::Left) {
    TextStyle style;
    style.width = width;
    style.height = height;
    style.align = align;
    return style;
}

TEST(TextRaster, IsTheFieldBoxAtTheScale) {
    const Raster r = renderText("Hello", box(200.5, 40), 1.5, 2);
    // 200.5 units at scale 1.5 are 300.75 pixels, which become 301 whole ones; 40 units at scale 2
    // are exactly 80.
    EXPECT_EQ(r.width, 301);
    EXPECT_EQ(r.height, 80);
    EXPECT_DOUBLE_EQ(r.originX, 0);
    EXPECT_DOUBLE_EQ(r.originY, 0);
    EXPECT_DOUBLE_EQ(r.scaleX, 1.5);
    EXPECT_EQ(r.rgba.size(), 301u * 80u * 4u);
    EXPECT_NE(r.id, 0u);
    // The whole box catches the pointer, ink or not.
    EXPECT_TRUE(r.hitAt(0, 0));
    // hitAt takes the field's units, not pixels: 200.4 is inside the 200.5 wide box and 201 is
    // outside, although the bitmap has a pixel column 201.
    EXPECT_TRUE(r.hitAt(200.4, 39.9));
    EXPECT_FALSE(r.hitAt(201, 20));
    EXPECT_FALSE(r.hitAt(-0.1, 20));
}

TEST(TextRaster, DrawsInTheStyleColour) {
    TextStyle style = box(200, 40);
    style.color = 0x3366CC;
    style.size = 30;
    const Raster r = renderText("Hello", style, 1, 1);
    int opaque = 0;
    for (std::size_t i = 0; i < r.rgba.size(); i += 4) {
        const int alpha = r.rgba[i + 3];
        if (alpha == 0) continue;
        // Faint edge pixels lose colour precision to premultiplication; no more than that.
        const double slack = 255.0 / alpha;
        // Colour is compared without multiplying by alpha, so the raster must hold straight, not
        // premultiplied, colour. A solid pixel may be off by 1 level, one with alpha 51 by 5.
        // ASSERT ends the test at the first wrong pixel instead of reporting thousands.
        ASSERT_NEAR(r.rgba[i + 0], 0x33, slack) << "pixel " << i / 4;
        ASSERT_NEAR(r.rgba[i + 1], 0x66, slack);
        ASSERT_NEAR(r.rgba[i + 2], 0xCC, slack);
        opaque += r.rgba[i + 3] == 255;
    }
    // A blank raster would pass the loop without one comparison, so enough solid pixels are
    // required too.
    EXPECT_GT(opaque, 50) << "glyph stems are solid";
}

TEST(TextRaster, EmptyTextStillCatchesThePointer) {
    const Raster r = renderText("", box(50, 20), 1, 1);
    EXPECT_FALSE(inkOf(r).any());
    EXPECT_TRUE(r.hitAt(25, 10));
}

TEST(TextRaster, InvalidUtf8IsDrawnNotRejected) {
    // C3 announces a two-byte character but an opening parenthesis follows it, and FF never occurs
    // in UTF-8. This covers a broken sequence in the middle and a stray byte at the end.
    const Raster r = renderText("ab\xC3(cd\xFF", box(200, 40), 1, 1);
    EXPECT_TRUE(inkOf(r).any());
}

TEST(TextRaster, NonPositiveScaleGivesAnEmptyRaster) {
    EXPECT_TRUE(renderText("Hello", box(200, 40), 0, 1).empty());
    // A box without width leads to the same empty raster as a scale of zero.
    EXPECT_TRUE(renderText("Hello", box(0, 40), 1, 1).empty());
}

struct AlignCase {
    const char* name;
    const char* text;
    TextStyle::Align align;
    // The expected side is kept apart from the requested alignment, since the two differ for
    // right-to-left text.
    enum class Where { AtLeft, AtCentre, AtRight } where;
};

class TextRasterAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextRasterAlign, PutsTheInkWhereTheAlignmentSays) {
    const AlignCase c = GetParam();
    const Raster r = renderText(c.text, box(400, 60, c.align), 1, 1);
    const Ink ink = inkOf(r);
    ASSERT_TRUE(ink.any());
    // Ink narrower than half of the 400 unit box cannot lie near both edges, so the side checks
    // below tell the alignments apart.
    ASSERT_LT(ink.width(), 200) << "the text is short";
    switch (c.where) {
    case AlignCase::Where::AtLeft:
        EXPECT_LT(ink.left, 8);
        break;
    case AlignCase::Where::AtRight:
        EXPECT_GT(ink.right, 400 - 8);
        break;
    case AlignCase::Where::AtCentre:
        EXPECT_NEAR(ink.centreX(), 200, 4);
        break;
    }
    // Vertically centred: the line box, so ink sits a little high for Latin text but near the middle.
    EXPECT_NEAR(ink.centreY(), 30, 6);
}

// Left and Right are the start and end of the line: Hebrew and Arabic start at the right.
INSTANTIATE_TEST_SUITE_P(
    TextRaster, TextRasterAlign,
    ::testing::Values(AlignCase{"LatinLeft", "Hello", TextStyle::Align::Left, AlignCase::Where::AtLeft},
                      AlignCase{"LatinCentre", "Hello", TextStyle::Align::Center, AlignCase::Where::AtCentre},
                      AlignCase{"LatinRight", "Hello", TextStyle::Align::Right, AlignCase::Where::AtRight},
                      AlignCase{"HebrewLeft", "שלום", TextStyle::Align::Left, AlignCase::Where::AtRight},
                      AlignCase{"ArabicRight", "مرحبا", TextStyle::Align::Right, AlignCase::Where::AtLeft},
                      AlignCase{"ArabicCentre", "مرحبا", TextStyle::Align::Center, AlignCase::Where::AtCentre}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextRaster, RightToLeftParagraphStartsAtTheRight) {
    // Lamed is the only letter rising above the x-height; in a right-to-left paragraph it comes
    // first, so it is drawn right of the Latin "ooo".
    const Raster r = renderText("ל ooo", box(300, 60), 1, 1);
    const Ink ink = inkOf(r);
    ASSERT_TRUE(ink.any());
    // Collects the inked columns of the topmost inked row only. The lamed alone reaches that high,
    // so these columns give its position without recognising any glyph.
    int tallLeft = r.width, tallRight = -1;
    for (int x = 0; x < r.width; ++x) {
        if (r.rgba[(static_cast<std::size_t>(ink.top) * r.width + x) * 4 + 3] == 0) continue;
        tallLeft = std::min(tallLeft, x);
        tallRight = std::max(tallRight, x);
    }
    EXPECT_GT(tallLeft, ink.left + ink.width() / 2) << "the lamed is in the right half";
    // The box asks for Left, the start of the line, so a right-to-left paragraph has to touch the
    // right edge.
    EXPECT_GT(ink.right, 300 - 8);
}

TEST(TextRaster, ArabicLettersJoin) {
    // Joined letters are narrower than the same letters forced apart with zero-width non-joiners.
    const Raster joined = renderText("ببببب", box(300, 60), 1, 1);
    // U+200C between the letters keeps each in its isolated form and has no width itself, so any
    // extra width comes from the letter shapes.
    const Raster apart = renderText("ب\u200Cب\u200Cب\u200Cب\u200Cب", box(300, 60), 1, 1);
    // The margin of 10 pixels keeps a mere rounding difference from passing as joining.
    EXPECT_LT(inkOf(joined).width() + 10, inkOf(apart).width());
}

TEST(TextRaster, FontSizeIsInLocalUnits) {
    TextStyle style = box(300, 60);
    style.size = 30;
    const Ink atOne = inkOf(renderText("Keyhole", style, 1, 1));
    const Ink atTwo = inkOf(renderText("Keyhole", style, 2, 2));
    // Scale 2 doubles the pixels for the same 30 unit font. The allowance of 3 covers edges that
    // round differently at the two scales.
    EXPECT_NEAR(atTwo.width(), 2 * atOne.width(), 3);
    EXPECT_NEAR(atTwo.height(), 2 * atOne.height(), 3);
    // Now the font size changes instead of the scale: 15 units at scale 1 should give half the
    // width of 30 units.
    style.size = 15;
    EXPECT_NEAR(inkOf(renderText("Keyhole", style, 1, 1)).width(), atOne.width() / 2.0, 3);
}

TEST(TextRaster, WrapsOnlyWhenAsked) {
    const std::string text = "the old brass key turns in the lock";
    TextStyle style = box(120, 120);
    style.size = 16;
    const Ink oneLine = inkOf(renderText(text, style, 1, 1));
    style.wrap = true;
    const Ink wrapped = inkOf(renderText(text, style, 1, 1));
    // The raster is 120 pixels wide, so its last column is 119. Ink at 118 or beyond shows that
    // the line reaches the cut.
    EXPECT_GE(oneLine.right, 118) << "an unwrapped line runs past the box and is cut";
    EXPECT_LE(wrapped.right, 120);
    // A single line cannot be more than twice as high as itself, so the text must have been
    // broken.
    EXPECT_GT(wrapped.height(), 2 * oneLine.height());
}

TEST(TextRaster, BoldIsHeavier) {
    TextStyle style = box(200, 40);
    // Adds up the alpha bytes, which weighs edge pixels by how much of them is covered. That
    // reacts to thicker stems even if the ink box hardly grows.
    auto coverage = [](const Raster& r) {
        long sum = 0;
        for (std::size_t i = 3; i < r.rgba.size(); i += 4) sum += r.rgba[i];
        return sum;
    };
    const long regular = coverage(renderText("Door", style, 1, 1));
    style.bold = true;
    // Bold must add more than a tenth: a regular sum of 20000 needs over 22000. Multiplying before
    // dividing keeps the integer arithmetic from losing the tenth.
    EXPECT_GT(coverage(renderText("Door", style, 1, 1)), regular * 11 / 10);
}

// --- Language names against a reference picture ---

struct LanguageName {
    const char* text;
    const char* lang;
};

// Each name travels with its language tag, and the table mixes many scripts and both writing
// directions. Changing an entry changes the sheet that is compared with the stored picture.
constexpr LanguageName kLanguageNames[] = {
    {"english", "en"},    {"português", "pt"},  {"русский", "ru"},     {"Română", "ro"},     {"Deutsche", "de"},
    {"italiano", "it"},   {"日本語", "ja"},     {"français", "fr"},    {"中文", "zh-cn"},    {"العربية", "ar"},
    {"Indonesian", "id"}, {"Español", "es"},    {"हिंदी", "hi"},        {"Nederlands", "nl"}, {"한국어", "ko"},
    {"čeština", "cs"},    {"Polskie", "pl"},    {"svenska", "sv"},     {"dansk", "da"},      {"עִברִית", "he"},
    {"Türk", "tr"},       {"Tiếng Việt", "vi"}, {"eesti", "et"},       {"Pilipino", "fil"},  {"Ελληνικά", "el"},
    {"Kurdî", "ku"},      {"Latvijas", "lv"},   {"Malay", "ms"},       {"فارسی", "fa"},      {"Српски", "sr"},
    {"slovenský", "sk"},  {"ไทย", "th"},        {"український", "uk"},
};

TEST(TextRasterReference, LanguageNamesMatchTheReferencePicture) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const LanguageName& n : kLanguageNames) rows.emplace_back(n.text, n.lang);
    EXPECT_TRUE(test::matchesReference(test::textSheet(rows, 360, 40), std::filesystem::path(KE_SOURCE_DIR) /
                                                                           "tests/reference/text/language_names.png"));
}

// --- Fitted text: a box with a largest and a smallest size ---

struct FitCase {
    const char* name;
    const char* text;
    double width, height;
    // This is the number of lines allowed, while expectLines is the number used: "More Escape
    // Games" may take 2 but should shrink and stay on 1.
    int lines;
    // A range is given because the exact size depends on the font's metrics. Equal bounds, such as
    // 40 and 40, pin the size where a limit decides it.
    double expectSizeAtLeast, expectSizeAtMost;
    int expectLines;
    bool expectFits;
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, SetsTheLargestSizeThatKeepsTheInkInside) {
    const FitCase c = GetParam();
    TextStyle style = box(c.width, c.height, TextStyle::Align::Center);
    style.size = 40;
    style.minSize = 20;
    style.lines = c.lines;
    style.bold = true;
    const TextSetting s = setText(c.text, style);
    EXPECT_GE(s.size, c.expectSizeAtLeast);
    EXPECT_LE(s.size, c.expectSizeAtMost);
    EXPECT_EQ(s.lines, c.expectLines);
    EXPECT_EQ(s.fits, c.expectFits);
    if (!c.expectFits) return;
    EXPECT_GE(s.ink.x, 0);
    EXPECT_GE(s.ink.y, 0);
    EXPECT_LE(s.ink.x + s.ink.w, c.width + 1e-3);
    EXPECT_LE(s.ink.y + s.ink.h, c.height + 1e-3);
    // Centred across by the ink, not by the line box; lines of a wrapped text down by the ink
    // too (one line stands on its size's baseline: below).
    EXPECT_NEAR(s.ink.x + s.ink.w / 2, c.width / 2, 0.01);
    if (s.lines > 1) {
        EXPECT_NEAR(s.ink.y + s.ink.h / 2, c.height / 2, 0.01);
    }
    // What is drawn is what was measured.
    const Ink drawn = inkOf(renderText(c.text, style, 1, 1));
    EXPECT_NEAR(drawn.left, s.ink.x, 1.5);
    EXPECT_NEAR(drawn.top, s.ink.y, 1.5);
    EXPECT_NEAR(drawn.right + 1, s.ink.x + s.ink.w, 1.5);
    EXPECT_NEAR(drawn.bottom + 1, s.ink.y + s.ink.h, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    TextRaster, TextFit,
    ::testing::Values(
        // Short text keeps the largest size.
        FitCase{"ShortAtLargest", "play", 300, 60, 1, 40, 40, 1, true},
        // Longer text shrinks, on one line, rather than wrap.
        FitCase{"ShrinksOnOneLine", "More Escape Games", 300, 60, 2, 20, 39, 1, true},
        // Too long for one line at the smallest size: two lines where the box has room.
        FitCase{"TwoLinesWhereThereIsRoom", "Lebih Banyak Permainan Melarikan Diri", 300, 70, 2, 20, 40, 2, true},
        // No room for a second line: one line at the smallest size, and it does not fit.
        FitCase{"OverflowsWithoutRoom", "Lebih Banyak Permainan Melarikan Diri", 300, 40, 1, 20, 20, 1, false},
        // A descender counts as ink: the box must hold it.
        FitCase{"DescendersStayInside", "gjpqy", 200, 30, 1, 20, 40, 1, true},
        FitCase{"RightToLeft", "المزيد من ألعاب الهروب", 240, 60, 1, 20, 39, 1, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Captions of one size side by side (two buttons of a dialog) stand on one baseline whatever
// letters they hold, and the band from a capital's top to a descender's foot is centred.
TEST(TextFit, OneLineOfOneSizeStandsOnOneBaseline) {
    TextStyle style = box(168, 60, TextStyle::Align::Center);
    style.size = 32;
    style.minSize = 25.5;
    style.bold = true;
    const TextSetting band = setText("Hp", style);
    EXPECT_NEAR(band.ink.y + band.ink.h / 2, 30, 0.5);
    const char* const rows[][2] = {{"yes", "no"}, {"oui", "non"}, {"Ja", "Nein"}, {"Ναι", "Όχι"}, {"да", "нет"},
                                   {"gjpqy", "mmm"}, {"نعم", "لا"}};
    for (const auto& row : rows)
        for (const char* text : row) {
            const TextSetting s = setText(text, style);
            EXPECT_EQ(s.size, band.size) << text;
            EXPECT_NEAR(s.baseline, band.baseline, 0.01) << text;
            EXPECT_TRUE(s.fits) << text;
        }
    // Ink above the band (a ring over a capital) that would leave a tight box moves the line
    // just as far as keeps it in, at the same size.
    style.height = 40;
    const TextSetting ring = setText("Åp", style);
    EXPECT_EQ(ring.size, 32);
    EXPECT_TRUE(ring.fits);
    EXPECT_NEAR(ring.ink.y, 0, 0.01);
    EXPECT_GT(ring.baseline, setText("Hp", style).baseline);
}

TEST(TextFit, CapHeightFollowsTheSize) {
    TextStyle style = box(400, 80);
    style.size = 30;
    const double at30 = setText("H", style).capHeight;
    style.size = 60;
    EXPECT_NEAR(setText("H", style).capHeight, 2 * at30, 0.01);
    // The H has a flat top and bottom, so its ink height stands for the cap height. It is drawn at
    // the default size of 24 and scaled by 30/24: 16 pixels would predict 20.
    EXPECT_NEAR(at30, inkOf(renderText("H", box(400, 80), 1, 1)).height() * 30.0 / 24, 1.5);
}

}  // namespace
}  // namespace ke
