// The search over small levels of its own: one that can always be finished, and two with a
// dead end planted (an item used up by a wrong rule, a panel that cannot be opened again).
#include <gtest/gtest.h>

#include "engine/stage.h"
#include "guide/level_search.h"

namespace ke {

namespace {

// A key to take (in the scene, or inside a panel), a door it opens, a bin.
class GuideRoom : public Clip {
public:
    void take(Event&) {
        Clip* key = find("key") ? find("key") : find("panel/key");
        key->visible = false;
        icon()->visible = true;
    }
    void select(Event&) { icon()->alpha = icon()->alpha < 1 ? 1 : 0.5; }
    void useOnDoor(Event&) {
        if (selected()) gotoAndStop("won");
    }
    void useOnBin(Event&) {
        const Clip* key = child("key");
        if (selected() && key && key->settings().value("usedUpBy", "") == "bin") icon()->visible = false;
    }
    void open(Event&) {
        child("veil")->visible = child("panel")->visible = true;
        if (child("box")->settings().value("opensOnce", false)) child("box")->off(EventType::Down, Handler(this, &GuideRoom::open));
    }
    void close(Event&) { child("veil")->visible = child("panel")->visible = false; }

protected:
    void frameScript(int frame) override {
        stop();
        if (frame != 1) return;
        wire("key", &GuideRoom::take);
        wire("panel/key", &GuideRoom::take);
        wire("panel/close", &GuideRoom::close);
        wire("bar/icon", &GuideRoom::select);
        wire("door", &GuideRoom::useOnDoor);
        wire("bin", &GuideRoom::useOnBin);
        wire("box", &GuideRoom::open);
    }

private:
    Clip* icon() const { return find("bar/icon"); }
    bool selected() const { return icon()->visible && icon()->alpha < 1; }
    void wire(const char* path, void (GuideRoom::*h)(Event&)) {
        if (Clip* c = find(path)) c->on(EventType::Down, Handler(this, h));
    }
};

struct Planted {
    Library library;
    ClassRegistry classes;
    ArtLibrary art;
    std::unique_ptr<Stage> stage;
    explicit Planted(const std::string& symbol) {
        library.loadFile(std::string(KE_SOURCE_DIR) + "/tests/fixtures/guide/layout.json");
        classes.add<GuideRoom>("GuideRoom");
        stage = std::make_unique<Stage>(library, classes, art);
        start = [this, symbol] { stage->createRoot(symbol); };
    }
    std::function<void()> start;
    LevelMap search() {
        return searchLevel({.stage = stage.get(), .freshStart = start, .area = [this] { return PlayArea{stage->root(), {}}; }});
    }
};

std::string deadEndWay(const LevelMap& map) {
    const auto dead = map.deadEnds();
    return dead.empty() ? "" : wayText(map.states[static_cast<std::size_t>(dead.front())].way);
}

}  // namespace

TEST(PlantedDeadEnds, ALevelWithoutOneIsFinishedFromEveryState) {
    Planted level("Sound");
    const LevelMap map = level.search();
    EXPECT_EQ(map.fault, "");
    EXPECT_EQ(map.states.size(), 3u);  // the key in the scene, held, selected (the bin changes nothing)
    EXPECT_TRUE(map.deadEnds().empty()) << deadEndWay(map);
    EXPECT_EQ(map.states[0].toFinish, 3);  // take, select, the door
}

TEST(PlantedDeadEnds, AnItemUsedUpByAWrongRuleIsFoundWithItsWay) {
    Planted level("WrongRule");
    const LevelMap map = level.search();
    EXPECT_EQ(map.fault, "");
    ASSERT_EQ(map.deadEnds().size(), 1u);
    EXPECT_EQ(deadEndWay(map), "tap key\ntap bar/icon\ntap bin\n");
    EXPECT_EQ(map.states[0].toFinish, 3);
}

TEST(PlantedDeadEnds, APanelThatCannotOpenAgainIsFoundWithItsWay) {
    Planted level("LockedPanel");
    const LevelMap map = level.search();
    EXPECT_EQ(map.fault, "");
    ASSERT_FALSE(map.deadEnds().empty());
    EXPECT_EQ(deadEndWay(map), "tap box\ntap panel/close\n");
    EXPECT_EQ(map.states[0].toFinish, 5);  // open, take, close, select, the door
}

}  // namespace ke
