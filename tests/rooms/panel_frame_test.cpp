// What a room's close-up shows stays inside the wooden frame the close-up is drawn in: every
// picture in it, in every frame of every clip in it (the opened box, the lifted tray, the nut
// that falls out), only the close button sitting on the frame's corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rooms/room.h"
#include "rooms/room_gadgets.h"
#include "tests/support/headless_game.h"
#include "tests/support/painted.h"

namespace ke {
namespace {

// How far in from the outer edge of a close-up's picture the inside of its wooden frame
// begins; a keypad is a flat pad, whose keys only keep clear of its edge.
constexpr double kFrameWidth = 22, kPadMargin = 12;

// The inside of a close-up's frame, in its local units: its picture without the see-through
// shadow under it, less the frame's width all round.
Rect frameInside(const Raster& r, double frameWidth) {
    int left = r.width, right = -1, top = r.height, bottom = -1;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.rgba[(static_cast<std::size_t>(y * r.width + x)) * 4 + 3] > 200) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return {r.originX + left / r.scaleX + frameWidth, r.originY + top / r.scaleY + frameWidth,
            (right + 1 - left) / r.scaleX - 2 * frameWidth, (bottom + 1 - top) / r.scaleY - 2 * frameWidth};
}

bool inside(const Rect& r, const Rect& well) {
    return r.x >= well.x && r.y >= well.y && r.x + r.w <= well.x + well.w && r.y + r.h <= well.y + well.h;
}

struct PanelFrame : ::testing::Test, test::HeadlessGame {
    std::ostringstream faults;
    std::set<std::string> told;

    // Every shown picture under `clip`, in each frame of each clip that has more than one.
    void checkTree(Clip& clip, const Clip& panel, const Rect& well, const std::string& where) {
        const int frames = clip.totalFrames();
        for (int f = 1; f <= frames; ++f) {
            if (frames > 1) clip.gotoAndStop(f);
            const std::string here = where + "/" + clip.name() + (frames > 1 ? "@" + std::to_string(f) : "");
            if (&clip != &panel) {
                const Rect painted = test::paintedBounds(clip, panel.worldTransform().inverse() * clip.worldTransform());
                if (!painted.empty() && !inside(painted, well) && told.insert(here).second)
                    faults << here << " paints " << painted.x << ".." << painted.x + painted.w << ", "
                           << painted.y << ".." << painted.y + painted.h << " beyond the frame's inside "
                           << well.x << ".." << well.x + well.w << ", " << well.y << ".." << well.y + well.h
                           << "\n";
            }
            for (Clip* child : clip.children())
                if (child->visible && child->name().find("close") == std::string::npos)
                    checkTree(*child, panel, well, here);
        }
    }

    void checkPanel(Clip& panel, int room) {
        const Raster* r = panel.raster(stage().displayScaleX(), stage().displayScaleY());
        ASSERT_TRUE(r && !r->empty()) << "room " << room << " " << panel.name();
        const double frame = dynamic_cast<RoomKeypad*>(&panel) ? kPadMargin : kFrameWidth;
        checkTree(panel, panel, frameInside(*r, frame), "room " + std::to_string(room));
    }
};

TEST_F(PanelFrame, EveryCloseUpKeepsItsPicturesInsideItsFrame) {
    int panels = 0;
    for (int number = 1; number <= 10; ++number) {
        Room* room = &enterRoom(number);
        std::set<Clip*> seen;
        for (const PanelRow& row : room->table().panels)
            if (Clip* panel = room->child(row.panel); panel && seen.insert(panel).second) {
                checkPanel(*panel, number);
                ++panels;
            }
        for (Clip* c : room->children())
            if (dynamic_cast<ItemCloseUpPanel*>(c) && seen.insert(c).second) {
                checkPanel(*c, number);
                ++panels;
            }
    }
    EXPECT_GT(panels, 10);
    EXPECT_EQ(faults.str(), "");
}

}  // namespace
}  // namespace ke
