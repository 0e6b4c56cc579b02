// A symbol's named run of frames: instances placed across it take its first and last frame.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/symbol.h"

namespace ke {
namespace {

TEST(FrameSpans, AnInstanceAcrossASpanTakesItsFirstAndLastFrame) {
    Library library;
    library.loadDirectory(std::filesystem::path(KE_SOURCE_DIR) / "tests/fixtures/spans");
    const Symbol* root = library.find("root");
    ASSERT_TRUE(root);
    struct Case {
        const char* name;
        int from, to;
    };
    for (const Case& c : {Case{"across", 2, 4}, Case{"from_menu", 1, 4}, Case{"one", 3, 3}}) {
        const auto p = std::find_if(root->placements.begin(), root->placements.end(),
                                    [&](const Placement& pl) { return pl.name == c.name; });
        ASSERT_NE(p, root->placements.end()) << c.name;
        EXPECT_EQ(p->fromFrame, c.from) << c.name;
        EXPECT_EQ(p->toFrame, c.to) << c.name;
    }
}

}  // namespace
}  // namespace ke
