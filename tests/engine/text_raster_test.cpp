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
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    bool any() const { return right >= left; }
    double centreX() const { return (left + right + 1) / 2.0; }
    double centreY() const { return (top + bottom + 1) / 2.0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Ink inkOf(const Raster& r) {
    Ink ink{r.width, r.height, -1, -1};
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4 + 3] == 0) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

TextStyle box(double width, double height, TextStyle::Align align = TextStyle::Align::Left) {
    TextStyle style;
    style.width = width;
    style.height = height;
    style.align = align;
    return style;
}

TEST(TextRaster, IsTheFieldBoxAtTheScale) {
    const Raster r = renderText("Hello", box(200.5, 40), 1.5, 2);
    EXPECT_EQ(r.width, 301);
    EXPECT_EQ(r.height, 80);
    EXPECT_DOUBLE_EQ(r.originX, 0);
    EXPECT_DOUBLE_EQ(r.originY, 0);
    EXPECT_DOUBLE_EQ(r.scaleX, 1.5);
    EXPECT_EQ(r.rgba.size(), 301u * 80u * 4u);
    EXPECT_NE(r.id, 0u);
    // The whole box catches the pointer, ink or not.
    EXPECT_TRUE(r.hitAt(0, 0));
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
        ASSERT_NEAR(r.rgba[i + 0], 0x33, slack) << "pixel " << i / 4;
        ASSERT_NEAR(r.rgba[i + 1], 0x66, slack);
        ASSERT_NEAR(r.rgba[i + 2], 0xCC, slack);
        opaque += r.rgba[i + 3] == 255;
    }
    EXPECT_GT(opaque, 50) << "glyph stems are solid";
}

TEST(TextRaster, EmptyTextStillCatchesThePointer) {
    const Raster r = renderText("", box(50, 20), 1, 1);
    EXPECT_FALSE(inkOf(r).any());
    EXPECT_TRUE(r.hitAt(25, 10));
}

TEST(TextRaster, InvalidUtf8IsDrawnNotRejected) {
    const Raster r = renderText("ab\xC3(cd\xFF", box(200, 40), 1, 1);
    EXPECT_TRUE(inkOf(r).any());
}

TEST(TextRaster, NonPositiveScaleGivesAnEmptyRaster) {
    EXPECT_TRUE(renderText("Hello", box(200, 40), 0, 1).empty());
    EXPECT_TRUE(renderText("Hello", box(0, 40), 1, 1).empty());
}

struct AlignCase {
    const char* name;
    const char* text;
    TextStyle::Align align;
    enum class Where { AtLeft, AtCentre, AtRight } where;
};

class TextRasterAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextRasterAlign, PutsTheInkWhereTheAlignmentSays) {
    const AlignCase c = GetParam();
    const Raster r = renderText(c.text, box(400, 60, c.align), 1, 1);
    const Ink ink = inkOf(r);
    ASSERT_TRUE(ink.any());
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
    int tallLeft = r.width, tallRight = -1;
    for (int x = 0; x < r.width; ++x) {
        if (r.rgba[(static_cast<std::size_t>(ink.top) * r.width + x) * 4 + 3] == 0) continue;
        tallLeft = std::min(tallLeft, x);
        tallRight = std::max(tallRight, x);
    }
    EXPECT_GT(tallLeft, ink.left + ink.width() / 2) << "the lamed is in the right half";
    EXPECT_GT(ink.right, 300 - 8);
}

TEST(TextRaster, ArabicLettersJoin) {
    // Joined letters are narrower than the same letters forced apart with zero-width non-joiners.
    const Raster joined = renderText("ببببب", box(300, 60), 1, 1);
    const Raster apart = renderText("ب\u200Cب\u200Cب\u200Cب\u200Cب", box(300, 60), 1, 1);
    EXPECT_LT(inkOf(joined).width() + 10, inkOf(apart).width());
}

TEST(TextRaster, FontSizeIsInLocalUnits) {
    TextStyle style = box(300, 60);
    style.size = 30;
    const Ink atOne = inkOf(renderText("Keyhole", style, 1, 1));
    const Ink atTwo = inkOf(renderText("Keyhole", style, 2, 2));
    EXPECT_NEAR(atTwo.width(), 2 * atOne.width(), 3);
    EXPECT_NEAR(atTwo.height(), 2 * atOne.height(), 3);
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
    EXPECT_GE(oneLine.right, 118) << "an unwrapped line runs past the box and is cut";
    EXPECT_LE(wrapped.right, 120);
    EXPECT_GT(wrapped.height(), 2 * oneLine.height());
}

TEST(TextRaster, BoldIsHeavier) {
    TextStyle style = box(200, 40);
    auto coverage = [](const Raster& r) {
        long sum = 0;
        for (std::size_t i = 3; i < r.rgba.size(); i += 4) sum += r.rgba[i];
        return sum;
    };
    const long regular = coverage(renderText("Door", style, 1, 1));
    style.bold = true;
    EXPECT_GT(coverage(renderText("Door", style, 1, 1)), regular * 11 / 10);
}

// --- Language names against a reference picture ---

struct LanguageName {
    const char* text;
    const char* lang;
};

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

}  // namespace
}  // namespace ke
