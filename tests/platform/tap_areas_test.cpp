// The desktop's debug view over the engine's test layout: the boxes that take presses and
// the path under the pointer.
#include <gtest/gtest.h>

#include "engine/stage.h"
#include "platform/sdl/tap_areas.h"

namespace ke {
namespace {

struct Ear : Lifetime {
    void hear(Event&) {}
};

TEST(TapAreas, OnlyShownPressablePartsAreOutlinedAndThePathUnderThePointerIsNamed) {
    Library library;
    library.loadFile(std::string(KE_SOURCE_DIR) + "/tests/fixtures/engine/layout.json");
    ClassRegistry classes;
    ArtLibrary art;
    art.skipPreparation();
    Stage stage(library, classes, art);
    stage.createRoot("Pointer");
    EXPECT_TRUE(tapAreas(stage).empty());
    Ear ear;
    Clip* button = stage.root()->find("panel/button");
    ASSERT_NE(button, nullptr);
    button->on(EventType::Down, Handler(&ear, &Ear::hear));
    ASSERT_EQ(tapAreas(stage).size(), 1u);
    const Rect box = tapAreas(stage)[0];
    EXPECT_EQ(pathAt(stage, {box.x + box.w / 2, box.y + box.h / 2}), "panel/button");
    EXPECT_EQ(pathAt(stage, {-50, -50}), "");
    button->visible = false;
    EXPECT_TRUE(tapAreas(stage).empty());
}

}  // namespace
}  // namespace ke
