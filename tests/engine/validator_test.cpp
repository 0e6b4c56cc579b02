// The validator names file, symbol and instance for everything a class asks for
// that the layout lacks.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/clip.h"
#include "engine/validator.h"

namespace ke {
namespace {

struct Door : Clip {
    static ClassNeeds needs() {
        return {.children = {{"key_mc", "open"}, {"panel/close_btn", ""}, {"lock", "shut"}},
                .labels = {"open", "shut"},
                .minFrames = 3};
    }
};

TEST(Validator, ReportsWhatAClassAsksForThatTheLayoutLacks) {
    const auto dir = std::filesystem::temp_directory_path() / "ke-validator-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "doors.json";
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

}  // namespace
}  // namespace ke
