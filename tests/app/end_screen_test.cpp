// The end screen's confetti: every piece keeps drifting and turning while the screen is shown.
#include <gtest/gtest.h>

#include "app/confetti.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

struct Pose {
    double x, y, scaleX;
};

std::vector<Clip*> confettiOf(const Clip& screen) {
    std::vector<Clip*> pieces;
    for (Clip* c : screen.children())
        if (dynamic_cast<ConfettiPiece*>(c)) pieces.push_back(c);
    return pieces;
}

TEST(EndScreen, EveryPieceOfConfettiKeepsMoving) {
    test::HeadlessGame g;
    g.show("play_again_bg");
    const std::vector<Clip*> pieces = confettiOf(g.root());
    ASSERT_GE(pieces.size(), 4u);
    // Sampled at moments no piece's drift or turn has a rest in, early on and much later.
    for (double later : {0.0, 60000.0}) {
        g.stage().advance(later);
        std::vector<Pose> before;
        for (const Clip* c : pieces) before.push_back({c->x, c->y, c->scaleX});
        g.stage().advance(250);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            SCOPED_TRACE(pieces[k]->name() + " after " + std::to_string(later) + " ms");
            EXPECT_TRUE(pieces[k]->visible);
            EXPECT_NE(pieces[k]->y, before[k].y);
            EXPECT_NE(pieces[k]->scaleX, before[k].scaleX);
        }
    }
}

}  // namespace
}  // namespace ke
