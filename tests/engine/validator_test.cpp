// The validator names file, symbol and instance for everything a class asks for
// that the layout lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/clip.h"
#include "engine/validator.h"

namespace ke {
namespace {

struct Door : Clip {
    static ClassNeeds needs() {
        // Each child is a path and the label of the frame it must stand on. An empty label names
        // no frame, so the report for panel/close_btn mentions none.
        return {.children = {{"key_mc", "open"}, {"panel/close_btn", ""}, {"lock", "shut"}},
                .labels = {"open", "shut"},
                .minFrames = 3};
    }
};

TEST(Validator, ReportsWhatAClassAsksForThatTheLayoutLacks) {
    const auto dir = std::filesystem::temp_directory_path() / "ke-validator-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "doors.json";
    // The stream is a temporary, so it is flushed and closed when this statement ends, before
    // loadFile reads the file. DoorA holds the faults: two frames instead of three, no shut label,
    // and key_mc placed on frame 2 while open is frame 1. Good meets every need and must yield
    // nothing.
    std::ofstream(file) << R"({"symbols": {
        "Panel": {"children": [{"name": "x_btn", "text": "x"}]},
        "DoorA": {"class": "Door", "frames": ["open", "other"],
                  "children": [{"name": "key_mc", "symbol": "Panel", "frames": 2},
                               {"name": "panel", "symbol": "Panel"},
                               {"name": "ghost", "symbol": "Nowhere"}]},
        "DoorB": {"class": "Doorway"},
        "Good": {"class": "Door", "frames": ["open", "shut", "x"],
                 "children": [{"name": "key_mc", "symbol": "Panel"}, {"name": "lock", "symbol": "Panel"},
                              {"name": "panel", "symbol": "Fine"}]},
        "Fine": {"children": [{"name": "close_btn", "text": "x"}]}
    }})";
    Library lib;
    lib.loadFile(file);
    ClassRegistry classes;
    classes.add<Door>("Door");
    const auto problems = validateLayouts(lib, classes);
    const std::string s = file.string();
    // The whole vector is compared, so order and extra entries count: ghost comes first although
    // it is placed last. DoorA has no lock either, but with the label shut missing only the label
    // is reported.
    const std::vector<std::string> expected = {
        s + ": symbol DoorA: instance ghost: no symbol named Nowhere",
        s + ": symbol DoorA: class Door needs 3 frames, the layout has 2",
        s + ": symbol DoorA: class Door needs the label shut",
        s + ": symbol DoorA: instance key_mc: class Door needs key_mc on frame open",
        s + ": symbol DoorA: instance panel/close_btn: class Door needs close_btn",
        s + ": symbol DoorB: class Doorway is not a class of the game",
    };
    EXPECT_EQ(problems, expected);
    std::filesystem::remove_all(dir);
}

struct Drawer : Clip {
    static ClassNeeds needs() {
        // The value under tap is taken as a child's path, while a number under offer becomes a
        // name: 5 is looked for as object5.
        return {.fromSettings = [](const nlohmann::json& settings) {
            return childrenNamedInSteps(settings, {"tap"}, {"offer"});
        }};
    }
};

// A gadget's settings name its children frame by frame; each name is looked for on its frame,
// and a sibling ("../") among the children of the symbol that places the gadget.
TEST(Validator, FindsTheChildrenThatAGadgetsSettingsName) {
    const auto dir = std::filesystem::temp_directory_path() / "ke-validator-settings-test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* settings;
        std::string problem;  // empty: none
    };
    // Box has knob on frame 1, and object4 and lid on frame 2. The first case therefore passes,
    // finding hinge inside lid. A frame beyond the last, such as 3, is reported like a missing
    // child. Paths that name no sibling, and settings of another shape, must pass without a
    // report.
    const std::vector<Case> cases = {
        {R"({"frames": {"1": {"tap": "knob"}, "2": {"offer": 4, "tap": "lid/hinge"}}})", ""},
        {R"({"frames": {"1": {"tap": "knobb"}}})", "its settings name knobb on frame 1, symbol Box has no knobb there"},
        {R"({"frames": {"2": {"tap": "knob"}}})", "its settings name knob on frame 2, symbol Box has no knob there"},
        {R"({"frames": {"1": {"offer": 5}}})", "its settings name object5 on frame 1, symbol Box has no object5 there"},
        {R"({"frames": {"2": {"tap": "lid/pin"}}})",
         "its settings name lid/pin on frame 2, symbol Box has no pin there"},
        {R"({"frames": {"3": {"tap": "knob"}}})", "its settings name knob on frame 3, symbol Box has no knob there"},
        {R"({"frames": {"1": {"tap": "../elsewhere", "next": 300}}})",
         "its settings name ../elsewhere on frame 1, symbol Scene has no elsewhere"},
        {R"({"frames": {"1": {"tap": "../g0"}}})", ""},
        {R"({"frames": {"1": {"tap": ".."}, "2": {"tap": "../../far"}}})", ""},
        {R"({"frames": {"1": "tap"}, "sound": true})", ""},
        {R"(["tap", "knob"])", ""},
    };
    std::string children;
    // Case i becomes instance g followed by i, which ties a report to its case. The settings are
    // pasted in unquoted, so each must be valid JSON.
    for (std::size_t i = 0; i < cases.size(); ++i)
        children += std::string(i ? ", " : "") + R"({"name": "g)" + std::to_string(i) +
                    R"(", "symbol": "Box", "settings": )" + cases[i].settings + "}";
    std::ofstream(dir / "box.json") << R"({"symbols": {
        "Box": {"class": "Drawer", "frames": 2, "children": [
            {"name": "knob", "symbol": "Lid", "frames": 1}, {"name": "object4", "symbol": "Lid", "frames": 2},
            {"name": "lid", "symbol": "Lid", "frames": 2}]},
        "Lid": {"children": [{"name": "hinge", "text": ""}]},
        "Scene": {"children": [)" + children +
                                           "]}}}";
    Library lib;
    lib.loadFile(dir / "box.json");
    ClassRegistry classes;
    classes.add<Drawer>("Drawer");
    std::vector<std::string> expected;
    // Only cases with a problem add a line, in placement order, so g1 to g6 are expected and a
    // report on any other instance fails the test.
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (!cases[i].problem.empty())
            expected.push_back((dir / "box.json").string() + ": symbol Scene: instance g" + std::to_string(i) + ": " +
                               cases[i].problem);
    EXPECT_EQ(validateLayouts(lib, classes), expected);
    std::filesystem::remove_all(dir);
}

// The art is opened as the game opens it: a file the game could not draw, or a frame
// without its group, would show the player a screen without its pictures.
TEST(Validator, ReadsEveryArtFileAndFindsAGroupForEveryFrame) {
    const auto dir = std::filesystem::temp_directory_path() / "ke-validator-art-test";
    std::filesystem::create_directories(dir / "art");
    const std::string whole = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                              R"(<g id="f1"><rect width="4" height="4"/></g><g id="f2"/></svg>)";
    struct Case {
        const char* symbol;
        std::string svg;  // empty: no file
        std::string problem;
    };
    // Where the problem ends in a colon and a space, the reader's own reason follows and is left
    // open. Whole shows that an empty group f2 is enough, and Short that f3 does not stand in for
    // it.
    const std::vector<Case> cases = {
        {"Whole", whole, ""},
        {"Truncated", whole.substr(0, whole.size() / 2), ": art file " + (dir / "art/Truncated.svg").string() + ": "},
        {"NotSvg", "frames f1 and f2", ": art file " + (dir / "art/NotSvg.svg").string() + ": "},
        {"Short", R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="f1"/><g id="f3"/></svg>)",
         ": art file " + (dir / "art/Short.svg").string() + " lacks the frame groups f2"},
        {"Bare", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)",
         ": art file " + (dir / "art/Bare.svg").string() + " lacks the frame groups f1, f2"},
    };
    std::string symbols;
    for (const Case& c : cases) {
        std::ofstream(dir / "art" / (std::string(c.symbol) + ".svg")) << c.svg;
        // Two frames for every symbol means each art file needs the groups f1 and f2.
        symbols += std::string(symbols.empty() ? "" : ", ") + "\"" + c.symbol + "\": {\"frames\": 2}";
    }
    std::ofstream(dir / "art.json") << "{\"symbols\": {" + symbols + "}}";
    Library lib;
    lib.loadFile(dir / "art.json");
    // An empty registry will do, since no symbol here names a class.
    const auto problems = validateLayouts(lib, ClassRegistry());
    for (const Case& c : cases) {
        const std::string at = (dir / "art.json").string() + ": symbol " + c.symbol;
        const auto found = std::find_if(problems.begin(), problems.end(),
                                        [&](const std::string& p) { return p.rfind(at + ":", 0) == 0; });
        if (c.problem.empty()) {
            // The message is evaluated only when the check fails, so the end iterator is never
            // dereferenced.
            EXPECT_EQ(found, problems.end()) << *found;
        } else {
            // ASSERT leaves the test here, because the next line dereferences found.
            ASSERT_NE(found, problems.end()) << c.symbol;
            EXPECT_EQ(found->rfind(at + c.problem, 0), 0u) << *found;
        }
    }
    // Whole is the one case without a problem, so five cases give four reports. This catches a
    // second report on a symbol, which the search above would miss as it stops at the first.
    EXPECT_EQ(problems.size(), cases.size() - 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ke
