// Handlers of parts that are not clips: they die with their part, so a replaced root that
// owned such parts leaves no live listener behind on the stage or on clips that stay.
#include <gtest/gtest.h>

#include <memory>

#include "engine/stage.h"

namespace ke::test {
namespace {

int heard = 0;

struct Part : Lifetime {
    void hear(Event&) { ++heard; }
};

// A root that owns a part listening on the stage and on a clip of the overlay.
class PartOwner : public Clip {
public:
    Part part;

protected:
    void onCreate() override {
        stage().on(EventType::KeyDown, Handler(&part, &Part::hear));
        stage().overlay().on(EventType::Down, Handler(&part, &Part::hear));
    }
};

struct LifetimeTest : ::testing::Test {
    Library library;
    ClassRegistry classes;
    ArtLibrary art;
    std::unique_ptr<Stage> stage;
    LifetimeTest() {
        heard = 0;
        library.loadFile(std::string(KE_SOURCE_DIR) + "/tests/fixtures/engine/layout.json");
        classes.add<PartOwner>("Probe");
        stage = std::make_unique<Stage>(library, classes, art);
    }
};

TEST_F(LifetimeTest, APartsHandlerRunsWhileThePartLivesAndIsInertAfter) {
    auto part = std::make_unique<Part>();
    const Handler h(part.get(), &Part::hear);
    Event e{EventType::Down};
    h(e);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(h.alive());
    part.reset();
    EXPECT_FALSE(h.alive());
    h(e);
    EXPECT_EQ(heard, 1);
}

TEST_F(LifetimeTest, AReplacedRootLeavesNoListenerOfItsPartsBehind) {
    stage->createRoot("Probe");
    stage->keyDown(Key::Back);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(stage->hasListener(EventType::KeyDown));
    stage->createRoot("Box");
    EXPECT_FALSE(stage->hasListener(EventType::KeyDown));
    EXPECT_FALSE(stage->overlay().hasListener(EventType::Down));
    stage->keyDown(Key::Back);
    EXPECT_EQ(heard, 1);
}

TEST(FieldSources, TheFirstPartThatKnowsANameAnswersAndSharedNamesAreFound) {
    struct A : FieldSource{
#define A_FIELDS(X) X(int, dummy, 7) X(bool, pc, true)
                   KE_FIELDS(A_FIELDS)} a;
    struct B : FieldSource{
#define B_FIELDS(X) X(int, strloc, 3) X(int, dummy, 9)
                   KE_FIELDS(B_FIELDS)} b;
    FieldSources all;
    all.add(a);
    all.add(b);
    EXPECT_EQ(all.field("strloc"), "3");
    EXPECT_EQ(all.field("pc"), "true");
    EXPECT_EQ(all.field("dummy"), "7");
    EXPECT_EQ(all.field("nos"), std::nullopt);
    EXPECT_EQ(all.sharedNames(), std::vector<std::string>{"dummy"});
}

}  // namespace
}  // namespace ke::test
