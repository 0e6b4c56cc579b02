// The validator over the shipped layouts: a child that a gadget's settings, a room's table or a
// room's own code names is refused as soon as the layout renames it, before a player gets there.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "engine/validator.h"
#include "tests/support/temp_dir.h"

namespace ke {
namespace {

// The shipped layouts copied beside the shipped art, with one child renamed.
std::vector<std::string> problemsWithRenamed(const std::string& file, const std::string& symbol,
                                             const std::string& child) {
    test::TempDir dir("ke-renamed");
    const auto assets = defaultAssetsDir();
    std::filesystem::create_directory_symlink(assets / "art", dir.path() / "art");
    std::filesystem::create_directory(dir.path() / "layouts");
    for (const auto& entry : std::filesystem::directory_iterator(assets / "layouts")) {
        nlohmann::json layout = nlohmann::json::parse(std::ifstream(entry.path()));
        if (entry.path().filename() == file)
            for (auto& placement : layout["symbols"][symbol]["children"])
                if (placement["name"] == child) placement["name"] = child + "_renamed";
        std::ofstream(dir.path() / "layouts" / entry.path().filename()) << layout.dump(1);
    }
    Library library;
    library.loadDirectory(dir.path());
    ClassRegistry classes;
    registerGameClasses(classes);
    return validateLayouts(library, classes);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(RenamedChildren, AreRefusedWhereverTheyAreNamed) {
    struct Case {
        const char* file;
        const char* symbol;
        const char* child;
        const char* problem;  // part of the line that names it
    };
    const std::vector<Case> cases = {
        // A RevealClip's tap child: the shelf's closing leaves in room 1.
        {"room01.json", "R01Cupboard", "cls1",
         "symbol level1: instance self1: its settings name cls1 on frame 2, symbol R01Cupboard has no cls1 there"},
        // A sibling the mirror's steps arm, and a clip a flag clip's frame sends on.
        {"room02.json", "R02Pipe", "pipe_scrue",
         "instance mirror_mc: its settings name ../pipe_scrue on frame 3, symbol R02Pipe has no pipe_scrue"},
        {"room02.json", "R02Pipe", "magnet_mc",
         "instance pipe_scrue: its settings name ../magnet_mc on frame 4, symbol R02Pipe has no magnet_mc"},
        {"room07.json", "R07PigBig", "big_key", "its settings name big_key on frame 4"},
        // A clip a room's table sends to a frame when something is tapped.
        {"room10.json", "R10Train", "box", "instance train_mc/box: class level10 needs box"},
        {"room09.json", "R09Box", "colr", "instance squr/colr: class level9 needs colr"},
        // What room 1's own code presses and paints.
        {"room01.json", "R01PaintPanel", "brush_mc", "instance puzz_panel/brush_mc: class level1 needs brush_mc"},
    };
    ASSERT_EQ(joined(problemsWithRenamed("", "", "")), "") << "the shipped layouts validate";
    for (const Case& c : cases) {
        const std::string problems = joined(problemsWithRenamed(c.file, c.symbol, c.child));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.child << " renamed:\n" << problems;
    }
}

}  // namespace
}  // namespace ke
