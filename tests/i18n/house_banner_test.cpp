// The house banner stays on the stage from launch: its words are in the language chosen at
// launch and follow a pick on the start page at once.
#include <gtest/gtest.h>

#include "i18n/language.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

TEST(HouseBanner, SpeaksTheLanguagePickedOnTheStartPage) {
    test::HeadlessGame g;
    g.show("start_page");
    auto text = [&](const char* path) {
        auto* field = dynamic_cast<TextField*>(g.stage().overlay().find(path));
        return field ? field->text : std::string("(none)");
    };
    EXPECT_EQ(text("house_banner/line_lbl/txt"), "New rooms to escape — free");
    EXPECT_EQ(text("house_banner/get_lbl/txt"), "GET");

    Clip* german = g.root().find("langbox/lb5");
    ASSERT_TRUE(german);
    Event pick{.type = EventType::Down, .target = german, .currentTarget = german};
    g.stage().get<Language>().click_fun(pick);
    g.stage().advance(50);
    EXPECT_EQ(text("house_banner/line_lbl/txt"), "Neue Fluchträume — gratis");
    EXPECT_EQ(text("house_banner/get_lbl/txt"), "LADEN");
}

}  // namespace
}  // namespace ke
