// The level plate: the label and the door's number read as one line in the language's
// direction, close together and on the plate, in the language's own digits.
#include <gtest/gtest.h>

#include "engine/text_raster.h"
#include "i18n/language.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

struct PlateCase {
    const char* name;
    int strloc;
    int door;
    const char* number;
    bool numberFirst;  // the number is left of the label: a right-to-left language
};

class LevelPlate : public ::testing::TestWithParam<PlateCase> {};

// A field's ink on the stage: left, right and baseline.
struct StageInk {
    double left, right, baseline;
};

StageInk inkOn(const TextField& field) {
    const TextSetting s = setText(field.text, field.style);
    const Point origin = field.localToGlobal({0, 0});
    return {origin.x + s.ink.x, origin.x + s.ink.x + s.ink.w, origin.y + s.baseline};
}

TEST_P(LevelPlate, LabelAndNumberAreOneLineOnThePlate) {
    const PlateCase c = GetParam();
    test::HeadlessGame g;
    g.stage().get<Language>().strloc = c.strloc;
    for (const std::string& screen : {"level" + std::to_string(c.door), std::string("gamepage2")}) {
        g.show(screen);
        auto* label = dynamic_cast<TextField*>(g.root().find("level_lbl/txt"));
        auto* number = g.root().childAs<TextField>("level_txt");
        ASSERT_TRUE(label && number) << screen;
        if (screen == "gamepage2") {
            EXPECT_EQ(number->text, c.strloc == 29 ? "\u06F1" : "1") << "room 1";
        } else {
            EXPECT_EQ(number->text, c.number);
        }
        const StageInk l = inkOn(*label), n = inkOn(*number);
        const double gap = c.numberFirst ? l.left - n.right : n.left - l.right;
        EXPECT_GT(gap, 4) << screen << ": the two do not touch";
        EXPECT_LT(gap, 16) << screen << ": the number stands next to the text";
        EXPECT_NEAR(l.baseline, n.baseline, 0.5) << screen;
        // On the plate's face (16 to 276 across the stage).
        EXPECT_GE(std::min(l.left, n.left), 16) << screen;
        EXPECT_LE(std::max(l.right, n.right), 276) << screen;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelPlate,
                         ::testing::Values(PlateCase{"English", 1, 9, "9", false},
                                           PlateCase{"German", 5, 25, "25", false},
                                           PlateCase{"Arabic", 10, 9, "9", true},
                                           PlateCase{"Hebrew", 20, 12, "12", true},
                                           PlateCase{"Persian", 29, 14, "\u06F1\u06F4", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ke
