// Every caption and label of every screen, in each of the 33 languages, set in its box:
// the ink stays inside the box, and what a player must read is large enough at phone size.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/text_raster.h"
#include "i18n/language.h"
#include "i18n/localised_label.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

// Cap heights on the 1280 by 720 stage.
constexpr double kReadableCapHeight = 18;
// Text anywhere under a clip named house_banner is held to this lower minimum.
constexpr double kBannerCapHeight = 8;

// Builds the path from the clip upwards and leaves out the root's name, as the loop stops at the
// clip without a parent. A field "caption" in mute_mc in panel gives "panel/mute_mc/caption".
std::string pathOf(const Clip& c) {
    std::string path = c.name();
    for (const Clip* p = c.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool insideBanner(const Clip& c) {
    for (const Clip* p = &c; p; p = p->parent())
        if (p->name() == "house_banner") return true;
    return false;
}

// The key the text came from: the label's, or the caption's field when code filled it.
std::string keyOf(const TextField& field) {
    for (const Clip* p = field.parent(); p; p = p->parent())
        if (dynamic_cast<const LocalisedLabel*>(p)) {
            const auto& s = p->settings();
            if (s.contains("keys")) return s["keys"][static_cast<std::size_t>(p->currentFrame() - 1)];
            if (s.contains("key")) return s["key"];
            break;
        }
    return "text of " + pathOf(field);
}

// A hidden clip ends the walk for its whole subtree, so text inside it is not checked even if its
// own field is visible. Empty fields are passed over, but their children are still visited.
void collect(Clip& c, std::vector<const TextField*>& out) {
    if (!c.visible) return;
    if (const auto* t = dynamic_cast<const TextField*>(&c); t && !t->text.empty()) out.push_back(t);
    for (Clip* child : c.children()) collect(*child, out);
}

struct TextFits : ::testing::Test, test::HeadlessGame {
    std::ostringstream faults;
    int checked = 0;

    // The house interstitial, as it comes up a moment after a success asked for one.
    void showInterstitial() {
        ads.loadInterstitial("unit");
        game->stage().advance(1300);
        ads.showInterstitial();
        game->stage().advance(50);
        ASSERT_TRUE(game->stage().overlay().child("house_interstitial"));
    }
    void closeInterstitial() {
        Clip* close = game->stage().overlay().find("house_interstitial/close_btn");
        ASSERT_TRUE(close);
        const Point p = close->localToGlobal({0, 0});
        game->stage().pointerDown(p.x, p.y);
        game->stage().pointerUp(p.x, p.y);
        ASSERT_FALSE(game->stage().overlay().child("house_interstitial"));
    }

    // As a player picks a language on the start page: what stays up over the screens (the
    // house banner) takes its words at once.
    void pick(Language& language, int n) {
        show("start_page");
        Clip* entry = game->root().find("langbox/lb" + std::to_string(n));
        ASSERT_TRUE(entry);
        Event press{.type = EventType::Down, .target = entry, .currentTarget = entry};
        language.click_fun(press);
        game->stage().advance(50);
    }

    void check(const char* language, const std::string& screen) {
        std::vector<const TextField*> fields;
        collect(game->root(), fields);
        collect(game->stage().overlay(), fields);
        for (const TextField* field : fields) {
            ++checked;
            const TextSetting s = setText(field->text, field->style);
            const Affine world = field->worldTransform();
            // The two lengths are how far the transform stretches the x and y axes; the smaller
            // one counts. A field stretched by 2 and 0.5 has scale 0.5, so a cap height of 30
            // counts as 15 and falls under the minimum of 18.
            const double scale = std::min(std::hypot(world.a, world.b), std::hypot(world.c, world.d));
            const double least = insideBanner(*field) ? kBannerCapHeight : kReadableCapHeight;
            // Overflowing ink is reported ahead of small size, one fault per text. The 0.01 keeps
            // rounding in the transform from failing a text that is exactly at the limit.
            const char* fault = !s.fits                              ? "ink leaves its box"
                                : s.capHeight * scale < least - 0.01 ? "under the minimum size"
                                                                     : nullptr;
            if (!fault) continue;
            faults << language << " " << keyOf(*field) << " on " << screen << ": " << fault << " (\"" << field->text
                   << "\", " << pathOf(*field) << ", size " << s.size << ", cap " << s.capHeight * scale << ", ink "
                   << s.ink.x << "," << s.ink.y << " " << s.ink.w << "x" << s.ink.h << " in " << field->style.width
                   << "x" << field->style.height << ")\n";
        }
    }
};

TEST_F(TextFits, EveryTextStaysInItsBoxAtAReadableSize) {
    Language& language = game->stage().get<Language>();
    const char* const screens[] = {"start_page", "skip_page", "level_page", "level_page2", "play_again_bg"};
    game->stage().advance(50);
    check("main_EN", "the loading screen");  // its title is the same in every language
    for (int n = 1; n <= kLanguageCount; ++n) {
        const LanguageInfo& info = kLanguages[static_cast<std::size_t>(n)];
        pick(language, n);
        for (const char* screen : screens) {
            show(screen);
            if (Clip* list = game->root().child("langbox")) list->visible = true;  // the open picker
            check(info.file, screen);
        }
        for (int door = 1; door <= 25; ++door) {
            show("level" + std::to_string(door));
            check(info.file, "level" + std::to_string(door));
        }
        showInterstitial();
        check(info.file, "the house interstitial");
        closeInterstitial();
        show("gamepage2");
        check(info.file, "gamepage2");
        // The sound toggle's other caption.
        if (Clip* toggle = game->root().find("panel/mute_mc")) {
            toggle->gotoAndStop(2);
            game->stage().advance(50);
            check(info.file, "gamepage2, muted");
        }
    }
    EXPECT_GT(checked, 33 * 30) << "the screens have their captions";
    if (!faults.str().empty()) ADD_FAILURE() << faults.str();
}

// The banner is measured in the language the player picked: its German caption as it
// once was runs past the box that ends at the banner's button.
TEST_F(TextFits, NamesABannerCaptionThatRunsPastItsBox) {
    Language& language = game->stage().get<Language>();
    pick(language, 5);
    auto* caption = dynamic_cast<TextField*>(game->stage().overlay().find("house_banner/line_lbl/txt"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Neue Fluchträume — gratis");
    check("main_RM", "start_page");
    EXPECT_EQ(faults.str(), "");
    caption->text = "Neue Räume zum Entkommen — gratis";
    check("main_RM", "start_page");
    EXPECT_NE(faults.str().find("main_RM IDS_TR_HOUSE_AD_LINE= on start_page: ink leaves its box"), std::string::npos)
        << faults.str();
}

}  // namespace
}  // namespace ke
