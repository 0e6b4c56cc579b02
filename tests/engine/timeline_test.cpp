// Frames, labels, children across frames, frame scripts, play and stop, class binding.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/engine_fixture.h"

namespace ke::test {
namespace {

TEST(Timeline, FramesByNumberAndLabel) {
    EngineFixture f("Timeline");
    Clip& r = f.root();
    EXPECT_EQ(r.currentFrame(), 1);
    EXPECT_EQ(r.currentLabel(), "one");
    EXPECT_EQ(r.totalFrames(), 4);
    EXPECT_TRUE(r.gotoAndStop("three"));
    EXPECT_EQ(r.currentFrame(), 3);
    EXPECT_TRUE(r.gotoAndStop(2));
    EXPECT_EQ(r.currentLabel(), "two");
    // Unknown frames leave the clip where it is.
    EXPECT_FALSE(r.gotoAndStop("nowhere"));
    // The clip has frames 1 to 4, so 5 and 0 are the nearest numbers outside at either end.
    EXPECT_FALSE(r.gotoAndStop(5));
    EXPECT_FALSE(r.gotoAndStop(0));
    EXPECT_EQ(r.currentFrame(), 2);
}

TEST(Timeline, ChildrenKeptByNameAcrossFramesAndMadeAfreshAfterLeaving) {
    EngineFixture f("Timeline");
    Clip& r = f.root();
    Clip* keep = r.child("keep");
    Clip* only1 = r.child("only1");
    ASSERT_TRUE(keep && only1);
    EXPECT_EQ(r.child("only2"), nullptr);
    // A value no placement sets, to show later whether this instance was kept or rebuilt.
    keep->x = 42;
    // The raw pointer dangles once the clip is discarded. The weak pointer can be asked about the
    // clip's life without touching it.
    std::weak_ptr<void> only1Life = lifeOf(only1);

    r.gotoAndStop(2);
    EXPECT_EQ(r.child("keep"), keep) << "placed on both frames: the same instance";
    EXPECT_EQ(keep->x, 42) << "and its state is untouched";
    EXPECT_EQ(r.child("only1"), nullptr);
    EXPECT_TRUE(only1Life.expired()) << "a child the new frame does not place is discarded";
    ASSERT_NE(r.child("only2"), nullptr);
    EXPECT_EQ(r.child("only2")->x, 300) << "new children take their placement";

    Clip* moved = r.child("moved");
    // Set by code so that the next keyframe has something to overwrite.
    moved->alpha = 0.5;
    r.gotoAndStop(3);
    EXPECT_EQ(r.child("keep"), nullptr);
    EXPECT_EQ(r.child("moved"), moved) << "placed again on another keyframe: still the same instance";
    EXPECT_EQ(moved->x, 900) << "moved to the new keyframe's place";
    // The keyframe on frame 3 places this clip again, so its values replace the 0.5. The clip
    // named keep retained its 42 because one placement covers both of its frames.
    EXPECT_EQ(moved->alpha, 1);
    r.gotoAndStop(1);
    ASSERT_NE(r.child("keep"), nullptr);
    // The value is checked rather than the pointer, since a new clip may be allocated at the
    // address of the old one.
    EXPECT_EQ(r.child("keep")->x, 0) << "a frame left and entered again creates its children afresh";
}

TEST(Timeline, AFrameShownAfreshRemakesWhatItPlacesEvenWhenAlreadyThere) {
    EngineFixture f("Timeline");
    Clip& r = f.root();
    Clip* added = r.addChild(f.stage->create("Disc", "extra"));
    r.gotoAndStop(2);
    r.child("keep")->x = 42;
    // Comparing addresses could not prove the replacement, as the new clip may reuse the memory,
    // so the old one's life is watched instead.
    std::weak_ptr<void> oldKeep = lifeOf(r.child("keep"));
    // The clip already stands on frame 2, where gotoAndStop would leave the children alone. The
    // afresh variant rebuilds those that the timeline placed.
    EXPECT_TRUE(r.gotoAndStopAfresh(2));
    EXPECT_TRUE(oldKeep.expired()) << "the old instance is discarded";
    ASSERT_NE(r.child("keep"), nullptr);
    EXPECT_EQ(r.child("keep")->x, 0) << "and a new one takes its placement";
    EXPECT_EQ(r.child("extra"), added) << "children made by code stay";
    EXPECT_EQ(r.currentFrame(), 2);
    // An unknown frame is refused here as well, just as with gotoAndStop.
    EXPECT_FALSE(r.gotoAndStopAfresh(9));
}

TEST(Timeline, ChildrenAddedByCodeStayAcrossFrames) {
    EngineFixture f("Timeline");
    Clip& r = f.root();
    Clip* added = r.addChild(f.stage->create("Disc", "extra"));
    r.gotoAndStop(3);
    EXPECT_EQ(r.child("extra"), added);
    // The children are listed from bottom to top, so the last one is drawn over the others.
    EXPECT_EQ(r.children().back(), added) << "kept on top of the timeline's children";
}

TEST(Timeline, FrameScriptsRunSynchronouslyAfterChildrenExist) {
    EngineFixture f("Timeline");
    // Children run their creation before the parent; the parent's frame 1 script sees them.
    EXPECT_EQ(log(), (std::vector<std::string>{"probe item 7", "create 1", "frame 1 probe"}));
    // The log gathers entries across calls, so it is emptied to leave only what the next call
    // writes.
    log().clear();
    f.root().gotoAndStop("two");
    // The size is asserted first because the next line indexes the entry. No step runs in between,
    // so the script cannot have been put off to a later frame.
    ASSERT_EQ(log().size(), 1u) << "the script ran inside the call";
    EXPECT_EQ(log()[0], "frame 2 probe only2");
    log().clear();
    f.root().gotoAndStop("two");
    EXPECT_TRUE(log().empty()) << "staying on a frame does not rerun its script";
}

TEST(Timeline, PlayAdvancesOneFramePerDisplayFrameUntilAStop) {
    EngineFixture f("Timeline");
    Clip* player = f.root().addChild(f.stage->create("Player"));
    EXPECT_TRUE(player->isPlaying()) << "the layout says this symbol plays";
    f.stage->stepFrame();
    EXPECT_EQ(player->currentFrame(), 2);
    f.stage->stepFrame();
    EXPECT_EQ(player->currentFrame(), 3);
    EXPECT_FALSE(player->isPlaying()) << "frame 3 stops the timeline";
    // Further time must not move a stopped clip.
    f.stage->advance(500);
    EXPECT_EQ(player->currentFrame(), 3);

    // Play resumes from frame 3 and does not run that frame's stop again, otherwise the clip would
    // never reach frame 4.
    player->play();
    f.stage->stepFrame();
    EXPECT_EQ(player->currentFrame(), 4);
    f.stage->stepFrame();
    EXPECT_EQ(player->currentFrame(), 1) << "a playing timeline wraps after its last frame";
    player->stop();
    f.stage->advance(100);
    EXPECT_EQ(player->currentFrame(), 1);

    // One call both moves the stopped clip and sets it playing, so the next step goes on from 2 to
    // 3.
    EXPECT_TRUE(player->gotoAndPlay(2));
    f.stage->stepFrame();
    EXPECT_EQ(player->currentFrame(), 3);
}

TEST(Timeline, ClassesBindByNameWithPerInstanceSettings) {
    EngineFixture f("Timeline");
    auto* probe = f.root().childAs<Probe>("probe");
    ASSERT_NE(probe, nullptr) << "the symbol's class is the registered C++ class";
    // The second argument is what comes back for a missing key. It differs from the expected
    // value, so an absent setting fails the check.
    EXPECT_EQ(probe->settings().value("sound", ""), "drawopen");
    EXPECT_EQ(probe->settings().value("item", 0), 7);
    EXPECT_EQ(dynamic_cast<Probe*>(f.root().child("keep")), nullptr) << "symbols without a class are plain clips";
    auto* text = f.root().childAs<TextField>("label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
}

TEST(Timeline, FindFollowsPaths) {
    EngineFixture f("Pointer");
    EXPECT_EQ(f.root().find("panel/button"), f.root().child("panel")->child("button"));
    // The first miss is at the last part of the path, the next at its first part. Both give null,
    // so the search must not go on through a missing clip.
    EXPECT_EQ(f.root().find("panel/nothing"), nullptr);
    EXPECT_EQ(f.root().find("nothing/button"), nullptr);
}

TEST(Timeline, LayoutErrorsNameTheFileAndSymbol) {
    Library lib;
    const auto dir = std::filesystem::temp_directory_path() / "ke-layout-test";
    std::filesystem::create_directories(dir);
    // The braces around the stream below close it, so the text is on disk before loadFile reads
    // it.
    const auto file = dir / "bad.json";
    { std::ofstream(file) << R"({"symbols": {"Broken": {"children": [{"name": "x"}]}}})"; }
    try {
        lib.loadFile(file);
        // Reached only if loadFile returns normally, which makes a silently accepted layout a
        // failure.
        FAIL() << "an instance without a symbol is an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ke::test

namespace ke::test {
namespace {

TEST(Timeline, AClipSentToAFrameDuringAStepShowsItForAFrameBeforePlayingOn) {
    EngineFixture f("Timeline");
    Clip* player = f.root().addChild(f.stage->create("Player"));
    // Stopped first, so that only the timer can move the clip in the coming step.
    player->stop();
    // The timer falls due within the first step. If the step also advanced the clip afterwards,
    // frame 2 would be skipped and the check below would see 3.
    player->after(Stage::kFrameMs, [player] { player->gotoAndPlay(2); });
    f.stage->stepFrame();
    EXPECT_EQ(player->currentFrame(), 2) << "sent there by a timer of this very step";
    f.stage->stepFrame();
    EXPECT_EQ(player->currentFrame(), 3);
}

}  // namespace
}  // namespace ke::test

namespace ke::test {
namespace {

TEST(Timeline, OtherLayoutsFurnishASymbolsFramesByLabelAndLayer) {
    const auto dir = std::filesystem::temp_directory_path() / "ke-extend-test";
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which writes the file out
    // before the directory is loaded. The child "top" is listed first on purpose, so that file
    // order and layer order differ.
    std::ofstream(dir / "a.json") << R"({"symbols": {"Room": {"frames": ["hall", "attic"],
        "children": [{"name": "top", "symbol": "Thing", "layer": 50}, {"name": "floor", "symbol": "Thing"}]},
        "Thing": {}}})";
    std::ofstream(dir / "b.json") << R"({"extend": {"Room": {"children": [
        {"name": "chest", "symbol": "Thing", "frames": "attic", "layer": 10}]}}})";
    Library lib;
    lib.loadDirectory(dir);
    const Symbol& room = *lib.find("Room");
    ASSERT_EQ(room.placements.size(), 3u);
    // Placements are sorted by layer, and floor, which names none, counts as 0. The result is
    // floor 0, chest 10, top 50.
    EXPECT_EQ(room.placements[0].name, "floor");
    EXPECT_EQ(room.placements[1].name, "chest") << "layer 10 sits between 0 and 50";
    // The label attic is the second of Room's frames, so a placement on that label alone starts
    // and ends on 2.
    EXPECT_EQ(room.placements[1].fromFrame, 2);
    EXPECT_EQ(room.placements[1].toFrame, 2);
    std::ofstream(dir / "c.json") << R"({"extend": {"Room": {"children": [
        {"name": "x", "symbol": "Thing", "frames": "cellar"}]}}})";
    // The directory now holds all three files. A new Library reads them, so nothing from the first
    // load plays a part.
    EXPECT_THROW(Library().loadDirectory(dir), std::runtime_error) << "an unknown label is an error";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ke::test
