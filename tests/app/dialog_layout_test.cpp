// The exit dialog and the options panel, where the game puts them, stand in the middle of the
// stage, with their buttons on the centre line or level with each other, and the captions of
// a row of buttons on one baseline: in every language, either way the language runs.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/text_raster.h"
#include "i18n/language.h"
#include "tests/support/headless_game.h"
#include "tests/support/painted.h"

namespace ke {
namespace {

constexpr double kStageMiddle = 640, kNear = 1;

// The middle of a clip's own art (children left out), across the stage.
double artMiddle(const Clip& c) {
    const auto box = c.artBox(1, 1);
    if (!box) return -1;
    const Rect r = c.worldTransform().bounds(*box);
    return r.x + r.w / 2;
}

struct Caption {
    double baseline, inkMiddle, size;
};

Caption captionOf(const Clip& button) {
    const auto* field = dynamic_cast<const TextField*>(button.find("txt"));
    if (!field) return {-1, -1, 0};
    const TextSetting s = setText(field->text, field->style);
    const Point origin = field->localToGlobal({0, 0});
    return {origin.y + s.baseline, origin.x + s.ink.x + s.ink.w / 2, s.size};
}

TEST(DialogLayout, DialogAndOptionsPanelStandInTheMiddleInEveryLanguage) {
    test::HeadlessGame g;
    Language& language = g.stage().get<Language>();
    std::ostringstream faults;
    for (int n = 1; n <= kLanguageCount; ++n) {
        const LanguageInfo& info = kLanguages[static_cast<std::size_t>(n)];
        language.strloc = n;
        language.loc1 = info.name;
        g.show("gamepage2");
        language.getLanguage();  // the dialog stays across screens: a lookup refreshes it
        g.stage().keyDown(Key::Back);
        const Point options = g.root().find("option_btn")->localToGlobal({0, 0});
        g.stage().pointerDown(options.x, options.y);
        g.stage().pointerUp(options.x, options.y);
        g.stage().advance(50);
        auto near = [&](double found, double want, const std::string& what) {
            if (std::abs(found - want) > kNear) faults << info.file << ": " << what << " at " << found << ", not " << want << "\n";
        };

        const Clip& dialog = *g.root().find("gamesClose_mc");
        near(artMiddle(dialog), kStageMiddle, "the exit dialog's middle");
        const Clip& yes = *dialog.find("yes_btn");
        const Clip& no = *dialog.find("no_btn");
        near((yes.localToGlobal({0, 0}).x + no.localToGlobal({0, 0}).x) / 2, kStageMiddle, "the middle of yes and no");
        near(yes.localToGlobal({0, 0}).y, no.localToGlobal({0, 0}).y, "yes's height beside no's");
        const Caption yesText = captionOf(yes), noText = captionOf(no);
        near(yesText.inkMiddle, yes.localToGlobal({0, 0}).x, "yes's caption across its button");
        near(noText.inkMiddle, no.localToGlobal({0, 0}).x, "no's caption across its button");
        if (yesText.size == noText.size) near(yesText.baseline, noText.baseline, "yes's baseline beside no's");

        const Clip& panel = *g.root().find("panel");
        near(artMiddle(panel), kStageMiddle, "the options panel's middle");
        for (const char* button : {"walk_btn", "mute_mc", "menu_btn", "level_btn"})
            near(panel.find(button)->localToGlobal({0, 0}).x, kStageMiddle, std::string("the options panel's ") + button);
    }
    EXPECT_EQ(faults.str(), "");
    EXPECT_NE(captionOf(*g.root().find("gamesClose_mc/yes_btn")).size, 0) << "the last language's yes has a caption";
}

// The dialog stands over the options panel when the back key is pressed there: what it paints
// stays below the letters of the panel's title, so no ornament of its frame sits on the word.
TEST(DialogLayout, DialogOverTheOptionsPanelLeavesItsTitleReadable) {
    test::HeadlessGame g;
    g.show("level2");
    const Point options = g.root().find("option_btn")->localToGlobal({0, 0});
    g.stage().pointerDown(options.x, options.y);
    g.stage().pointerUp(options.x, options.y);
    g.stage().advance(1000);
    g.stage().keyDown(Key::Back);
    g.stage().advance(1000);

    const Clip& dialog = *g.root().find("gamesClose_mc");
    const Rect painted = test::paintedBounds(dialog, dialog.worldTransform(), 128);
    const auto* title = dynamic_cast<const TextField*>(g.root().find("panel/option_lbl/txt"));
    ASSERT_NE(title, nullptr);
    const TextSetting s = setText(title->text, title->style);
    const double baseline = title->localToGlobal({0, 0}).y + s.baseline;
    ASSERT_FALSE(painted.empty());
    EXPECT_GE(painted.y, baseline - 1) << "the dialog reaches up to " << painted.y << " over the title's letters, whose baseline is at " << baseline << "; dialog at " << dialog.y;
}

}  // namespace
}  // namespace ke
