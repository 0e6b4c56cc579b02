// Layouts the library refuses as it reads them, whatever the validator would say: a game
// given a broken asset folder stops with the file named instead of running out of stack
// or memory.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/symbol.h"

namespace ke {
namespace {

// A chain of symbols S1 > S2 > ... > S`levels`, each holding the next.
std::string chain(int levels) {
    // With levels at 2 this gives {"symbols": {"S1": {"children": [{"name": "s", "symbol":
    // "S2"}]}, "S2": {}}}. The last symbol gets no children, since the name that would come next
    // is not declared.
    std::string symbols;
    for (int i = 1; i <= levels; ++i) {
        if (i > 1) symbols += ", ";
        symbols += "\"S" + std::to_string(i) + "\": {";
        if (i < levels) symbols += "\"children\": [{\"name\": \"s\", \"symbol\": \"S" + std::to_string(i + 1) + "\"}]";
        symbols += "}";
    }
    return "{\"symbols\": {" + symbols + "}}";
}

// Each entry is one frame with an empty label, so a count of 3 gives ["", "", ""]. This reaches
// the frame limit through the length of a list, where other cases write the count as a number.
std::string frameList(int count) {
    std::string frames;
    for (int i = 0; i < count; ++i) frames += i ? ", \"\"" : "\"\"";
    return "{\"symbols\": {\"A\": {\"frames\": [" + frames + "]}}}";
}

// The message stays empty when nothing was thrown, and the test of accepted layouts compares
// against exactly that.
struct Loaded {
    bool refused = false;
    std::string message;
};

// Writes the layout to l.json and has a throwaway Library read the folder. The folder carries the
// running test's name, so different tests running at once do not overwrite each other's file,
// while the cases within one test reuse the path in turn.
Loaded load(const std::string& layout) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ke-broken-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. A named stream could still hold unwritten text when the library reads the folder.
    std::ofstream(dir / "l.json") << layout;
    Loaded out;
    try {
        // Only std::runtime_error counts as a refusal. An exception of another type leaves this
        // function, skips the removal of the folder and fails the test.
        Library().loadDirectory(dir);
    } catch (const std::runtime_error& e) {
        out.refused = true;
        out.message = e.what();
    }
    std::filesystem::remove_all(dir);
    return out;
}

TEST(BrokenLayouts, AreRefusedWithFileSymbolAndInstanceNamed) {
    struct Case {
        const char* what;
        std::string layout;
        std::string message;  // what the refusal says after the file's name
    };
    // A loop is reported at the instance that closes it, followed by the path from the repeated
    // symbol: when C's instance a leads back to A, the refusal names symbol C and then spells out
    // the way from A. The two huge frame counts lie on either side of the largest 32-bit int. The
    // message must repeat 2147483648 digit for digit, so the count cannot be narrowed to int
    // before it is reported.
    const std::vector<Case> cases = {
        {"a symbol placed in itself", R"({"symbols": {"A": {"children": [{"name": "a", "symbol": "A"}]}}})",
         ": symbol A: instance a: symbol A holds itself: A > a (A)"},
        {"a loop through others",
         R"({"symbols": {"A": {"children": [{"name": "b", "symbol": "B"}]},
                         "B": {"children": [{"name": "t", "text": "x"}, {"name": "c", "symbol": "C"}]},
                         "C": {"children": [{"name": "a", "symbol": "A"}]}}})",
         ": symbol C: instance a: symbol A holds itself: A > b (B) > c (C) > a (A)"},
        {"a loop closed on a later frame only",
         R"({"symbols": {"A": {"frames": 2, "children": [{"name": "b", "symbol": "B", "frames": 2}]},
                         "B": {"children": [{"name": "a", "symbol": "A"}]}}})",
         ": symbol B: instance a: symbol A holds itself: A > b (B) > a (A)"},
        {"a loop closed by another layout's furniture",
         R"({"symbols": {"A": {"children": [{"name": "b", "symbol": "B"}]}, "B": {}},
             "extend": {"B": {"children": [{"name": "a", "symbol": "A"}]}}})",
         ": symbol B: instance a: symbol A holds itself: A > b (B) > a (A)"},
        {"instances nested too deep", chain(kMaxNesting + 1), ": symbol S1: instances nest more than 32 levels deep"},
        {"2^31 - 1 frames", R"({"symbols": {"A": {"frames": 2147483647}}})",
         ": symbol A: a symbol has 1 to 1000 frames, not 2147483647"},
        {"2^31 frames", R"({"symbols": {"A": {"frames": 2147483648}}})",
         ": symbol A: a symbol has 1 to 1000 frames, not 2147483648"},
        {"one frame too many", R"({"symbols": {"A": {"frames": 1001}}})",
         ": symbol A: a symbol has 1 to 1000 frames, not 1001"},
        {"a list of frames too long", frameList(kMaxFrames + 1), ": symbol A: a symbol has 1 to 1000 frames, not 1001"},
        {"no frames", R"({"symbols": {"A": {"frames": 0}}})", ": symbol A: a symbol has 1 to 1000 frames, not 0"},
        {"a fraction of frames", R"({"symbols": {"A": {"frames": 2.5}}})",
         ": symbol A: a symbol has 1 to 1000 frames, not 2.5"},
        {"a span to a frame that is not there", R"({"symbols": {"A": {"frames": ["a", "b"], "spans": {"s": ["a", "c"]}}}})",
         ": symbol A: span s runs from no frame to another: [\"a\",\"c\"]"},
        {"a span that runs backwards", R"({"symbols": {"A": {"frames": ["a", "b"], "spans": {"s": ["b", "a"]}}}})",
         ": symbol A: span s runs from no frame to another: [\"b\",\"a\"]"},
        {"a span of one label", R"({"symbols": {"A": {"frames": ["a", "b"], "spans": {"s": ["a"]}}}})",
         ": symbol A: span s is [first label, last label]"},
        {"an instance across a span nobody declares",
         R"({"symbols": {"A": {"frames": ["a", "b"], "children": [{"name": "x", "symbol": "B", "frames": "s"}]},
                         "B": {}}})",
         ": symbol A: instance x: no frame or span labelled s"},
    };
    for (const Case& c : cases) {
        const Loaded r = load(c.layout);
        EXPECT_TRUE(r.refused) << c.what;
        // Searching for the file name joined to the reason leaves the temporary folder's path
        // open, but the reason must follow the file name directly.
        EXPECT_NE(r.message.find("l.json" + c.message), std::string::npos) << c.what << ": " << r.message;
    }
}

// Both limits are inclusive: 32 nested symbols and 1000 frames load here, while 33 and 1001 are
// refused above.
TEST(BrokenLayouts, SharedSymbolsAndTheLimitsThemselvesAreFine) {
    const std::vector<std::string> fine = {
        // Two instances of one symbol, and two symbols holding a third: no loop.
        R"({"symbols": {"A": {"children": [{"name": "b1", "symbol": "B"}, {"name": "b2", "symbol": "B"},
                                            {"name": "c", "symbol": "C"}]},
                        "B": {"children": [{"name": "d", "symbol": "D"}]},
                        "C": {"children": [{"name": "d", "symbol": "D"}]}, "D": {}}})",
        chain(kMaxNesting),
        frameList(kMaxFrames),
        R"({"symbols": {"A": {"frames": 1000}}})",
    };
    // Comparing the message and not the flag makes a failure print why the layout was refused.
    for (const std::string& layout : fine) EXPECT_EQ(load(layout).message, "") << layout;
}

}  // namespace
}  // namespace ke
