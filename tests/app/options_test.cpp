/*
 * Checks the command line parser on three sides: which argument lists it accepts, what values it
 * hands back, and whether the usage and version texts match. parseOptions returns an empty
 * optional on refusal and explains itself through the error string.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace ke {
namespace {

struct Case {
    std::vector<std::string> args;
    bool accepted;
};

TEST(Options, RefusesWhatMakesNoSenseAndAcceptsTheRest) {
    // Some options depend on each other: --headless alone is refused but passes with --script, and
    // --fullscreen may be repeated but not joined with --windowed.
    const Case cases[] = {
        {{"--help"}, true},
        {{"--version"}, true},
        {{"--bogus"}, false},
        {{"--windowed", "--data-dir"}, false},
        {{"--headless"}, false},
        {{"--headless", "--script", "a.play", "--seed", "7"}, true},
        {{"--seed", "-1"}, false},
        {{"--screenshot", "x.png", "--after", "soon"}, false},
        {{"--help", "--bogus"}, false},
        // An option where a value belongs is a forgotten value, never a folder or a file.
        {{"--data-dir", "--headless"}, false},
        {{"--headless", "--script", "--seed", "3"}, false},
        {{"--screenshot", "--after", "10"}, false},
        {{"--assets", "--windowed"}, false},
        {{"--data-dir", "./--headless"}, true},
        {{"--windowed", "--fullscreen"}, false},
        {{"--fullscreen", "--fullscreen"}, true},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy the check for a non-empty
        // error.
        std::string error;
        const auto options = parseOptions(c.args, error);
        EXPECT_EQ(options.has_value(), c.accepted) << c.args.front() << ": " << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.args.front();
        }
    }
}

TEST(Options, TheWindowIsLeftToTheKeptChoiceUnlessAnOptionSaysOtherwise) {
    std::string error;
    // fullScreen is itself optional: this checks that it is unset, whereas the next line needs it
    // set to false, which an unset value would not equal.
    EXPECT_FALSE(parseOptions({}, error)->fullScreen);
    EXPECT_EQ(parseOptions({"--windowed"}, error)->fullScreen, false);
    EXPECT_EQ(parseOptions({"--fullscreen", "--data-dir", "d"}, error)->fullScreen, true);
    // The leading ./ makes it a value, and it is kept as typed.
    EXPECT_EQ(parseOptions({"--data-dir", "./--headless"}, error)->dataDir, "./--headless");
    // This refusal fills the error that the next line searches.
    EXPECT_FALSE(parseOptions({"--data-dir", "--headless"}, error));
    EXPECT_NE(error.find("--headless"), std::string::npos) << "names what stood in the value's place: " << error;
}

TEST(Options, TheUsageNamesEveryOption) {
    for (const char* option :
         {"--windowed", "--fullscreen", "--data-dir", "--assets", "--screenshot", "--after", "--headless", "--script", "--seed",
          "--help", "--version"})
        EXPECT_NE(std::string(kUsage).find(option), std::string::npos) << option;
    // Finding the text at position 0 means the version starts with it; what follows is left open.
    EXPECT_EQ(std::string(kVersion).rfind("keyhole-escape ", 0), 0u);
}

}  // namespace
}  // namespace ke
