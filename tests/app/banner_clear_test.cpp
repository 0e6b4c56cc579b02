// The house banner stands over the bottom centre of every screen; nothing a player presses
// and no slot of a bar may lie under it, on any screen, door scene or room.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_root.h"
#include "engine/instance_names.h"
#include "engine/slot_fit.h"
#include "engine/symbol.h"
#include "rooms/room_host.h"
#include "tests/support/headless_game.h"
#include "tests/support/painted.h"

namespace ke {
namespace {

// The size the game asks of the advert service; the banner's art is drawn from its corner.
constexpr double kBannerWidth = 320, kBannerHeight = 50;

std::string pathOf(const Clip& c) {
    std::string path = c.name();
    for (const Clip* p = c.parent(); p && p->parent(); p = p->parent())
        path = (p->name().empty() ? "?" : p->name()) + "/" + path;
    return path;
}

bool shown(const Clip& c) {
    for (const Clip* p = &c; p; p = p->parent())
        if (!p->visible) return false;
    return true;
}

const Clip* pressableAt(const Clip* hit) {
    for (const Clip* c = hit; c; c = c->parent())
        if (c->pressable()) return c;
    return nullptr;
}

// A bar's slot markers ("pos" or "block" with the slot's number) sit in a room's `inventory`
// or beside the corridor bar's item icons.
bool isSlotMarker(const Clip& c) {
    if (!c.parent() || (c.parent()->name() != "inventory" && !c.parent()->child("obj1"))) return false;
    for (const char* prefix : {"pos", "block"})
        if (numberAfter(c.name(), prefix) > 0) return true;
    return false;
}

void slotsOf(const Clip& c, std::vector<const Clip*>& out) {
    if (!c.visible) return;
    if (isSlotMarker(c)) out.push_back(&c);
    for (const Clip* child : c.children()) slotsOf(*child, out);
}

struct BannerClear : ::testing::Test, test::HeadlessGame {
    std::ostringstream faults;
    std::vector<std::string> checked;

    Clip& banner() {
        Clip* b = stage().overlay().child("house_banner");
        if (!b) throw std::runtime_error("no house banner on the stage");
        return *b;
    }

    // Taps anywhere under the banner, with the banner itself set aside, reach nothing that
    // takes presses; no slot's well reaches under it.
    void check(const std::string& screen) {
        Clip& b = banner();
        ASSERT_TRUE(shown(b)) << screen;
        checked.push_back(screen);
        const Point corner = b.parent()->localToGlobal({b.x, b.y});
        const Rect under{corner.x, corner.y, kBannerWidth, kBannerHeight};
        b.visible = false;
        std::vector<std::string> seen;
        for (double y = under.y + 1; y < under.y + under.h; y += 4)
            for (double x = under.x + 1; x < under.x + under.w; x += 4)
                if (const Clip* p = pressableAt(stage().hitTest({x, y}))) {
                    const std::string path = pathOf(*p);
                    if (std::find(seen.begin(), seen.end(), path) != seen.end()) continue;
                    seen.push_back(path);
                    faults << screen << ": " << path << " takes presses at " << x << "," << y << "\n";
                }
        b.visible = true;
        std::vector<const Clip*> slots;
        slotsOf(root(), slots);
        for (const Clip* slot : slots) {
            const Point at = slot->parent()->localToGlobal({slot->x, slot->y});
            const Rect well{at.x - kSlotHalf, at.y - kSlotHalf, 2 * kSlotHalf, 2 * kSlotHalf};
            if (well.overlaps(under)) faults << screen << ": slot " << pathOf(*slot) << " lies under the banner\n";
        }
    }
};

TEST_F(BannerClear, NothingPressableAndNoSlotLiesUnderTheBanner) {
    Main& main = stage().get<Main>();
    // Every labelled frame of the root: the screens and the door scenes. The corridor's
    // opening frame only passes on to a door.
    for (const FrameDef& frame : root().symbol()->frames) {
        const std::string& label = frame.label;
        if (label.empty() || label == "game_page1") continue;
        if (label == "gamepage2") {
            for (int room = 1; room <= 10; ++room) {
                show("level_page2");
                main.rooms().lev = room;
                show("gamepage2");
                ASSERT_NE(main.bgClip(), nullptr) << room;
                check("room " + std::to_string(room));
            }
            // The options panel over a room, then the question whether to leave the game.
            const Rect button = root().child("option_btn")->stageBounds();
            stage().pointerDown(button.x + button.w / 2, button.y + button.h / 2);
            stage().pointerUp(button.x + button.w / 2, button.y + button.h / 2);
            stage().advance(1500);
            check("room 10, options open");
            stage().keyDown(Key::Back);
            stage().advance(1500);
            check("room 10, leaving asked");
            show("level_page2");
            continue;
        }
        show(label);
        check(label);
    }
    EXPECT_EQ(checked.size(), 5u + 25u + 10u + 2u)
        << "the start, stage, two list and end screens, 25 doors, 10 rooms, the options and the exit dialog";
    EXPECT_EQ(faults.str(), "");
}

// The loading screen shows the banner from the first frame: the turning key beside the
// counter stays whole above it.
TEST_F(BannerClear, TheLoadingKeyTurnsAboveTheBanner) {
    ASSERT_NE(root().child("preloader"), nullptr) << "the loading screen is up";
    const Clip* spinner = root().find("preloader/_mc/spinner");
    ASSERT_NE(spinner, nullptr);
    Clip& b = banner();
    ASSERT_TRUE(shown(b));
    const Point corner = b.parent()->localToGlobal({b.x, b.y});
    const Rect painted = test::paintedBounds(*spinner, spinner->worldTransform());
    ASSERT_FALSE(painted.empty());
    EXPECT_LE(painted.y + painted.h, corner.y) << "the loading key reaches down to " << painted.y + painted.h
                                               << ", the banner's top is at " << corner.y;
}

}  // namespace
}  // namespace ke
