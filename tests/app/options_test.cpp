/*
 * Checks parseOptions by whether it accepts an argument list and, when it refuses one, whether it
 * explains why. The usage and version texts are checked against the option names and the program
 * name.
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
    // Some options depend on others: --headless is refused alone but accepted with a script.
    // Asking for --help does not excuse an unknown option after it.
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
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parseOptions(c.args, error);
        EXPECT_EQ(options.has_value(), c.accepted) << c.args.front() << ": " << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.args.front();
        }
    }
}

TEST(Options, TheUsageNamesEveryOption) {
    for (const char* option :
         {"--windowed", "--data-dir", "--assets", "--screenshot", "--after", "--headless", "--script", "--seed",
          "--help", "--version"})
        EXPECT_NE(std::string(kUsage).find(option), std::string::npos) << option;
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(std::string(kVersion).rfind("keyhole-escape ", 0), 0u);
}

}  // namespace
}  // namespace ke
