// The game's gadget families tell the validator which children their settings name.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "engine/class_registry.h"

namespace ke {
namespace {

// Each case feeds one settings text to its class's fromSettings and compares the (path, frame)
// pairs it returns with those listed.
TEST(GadgetSettings, NameTheChildrenTheirStepsAndButtonsUse) {
    struct Case {
        const char* className;
        const char* settings;
        std::vector<std::pair<std::string, std::string>> named;  // path, frame
    };
    // A number stands for a child with a prefix: offer 7 on frame 2 gives object7 on "2", and
    // display 3 gives object3. Keys such as sound, flag and next add no child. A close-up panel
    // without a close setting falls back to close1 on frame 1, while a mirror clip is expected
    // with an empty frame, or left out when its name is empty.
    const std::vector<Case> cases = {
        {"DrawerClip",
         R"({"frames": {"1": {"tap": "drawhit", "sound": true}, "2": {"offer": 7, "target": "hit3", "keypad": "pad"}}})",
         {{"drawhit", "1"}, {"object7", "2"}, {"hit3", "2"}, {"pad", "2"}}},
        {"BlinkClip", R"({})", {}},
        {"RevealClip",
         R"({"frames": {"1": {"arm": "screw", "tap": "lid/knob"}, "2": {"display": 3, "opens": "../box"}}})",
         {{"screw", "1"}, {"lid/knob", "1"}, {"object3", "2"}, {"../box", "2"}}},
        {"FlagClip",
         R"({"frames": {"4": {"show": [{"path": "../magnet_mc", "frame": 2, "after": 200}, {"path": "key", "frame": 2}]}}})",
         {{"../magnet_mc", "4"}, {"key", "4"}}},
        {"FlagClip", R"({"frames": {"2": {"offer": 4, "flag": "a7", "next": 200}}})", {{"object4", "2"}}},
        {"ItemCloseUpPanel", R"({"item": 1})", {{"close1", "1"}}},
        {"ItemCloseUpPanel",
         R"({"close": "x_btn", "mirror": {"clip": "book", "frames": [2]}})",
         {{"x_btn", "1"}, {"book", ""}}},
        {"ItemCloseUpPanel", R"({"mirror": {"clip": "", "frames": [2]}})", {{"close1", "1"}}},
    };
    ClassRegistry classes;
    registerGameClasses(classes);
    for (const Case& c : cases) {
        const ClassRegistry::Entry* entry = classes.find(c.className);
        // Stops here if the class is unregistered or has no fromSettings, since the loop below
        // calls it.
        ASSERT_TRUE(entry && entry->needs.fromSettings) << c.className;
        std::vector<std::pair<std::string, std::string>> named;
        for (const auto& child : entry->needs.fromSettings(nlohmann::json::parse(c.settings)))
            named.emplace_back(child.path, child.onFrame);
        // Both lists are sorted because the order of children does not matter; a missing, extra or
        // repeated pair still fails.
        std::sort(named.begin(), named.end());
        auto expected = c.named;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(named, expected) << c.className << " " << c.settings;
    }
}

}  // namespace
}  // namespace ke
