// The system's languages, read from the locale environment as gettext reads it.
#include <gtest/gtest.h>

#include <map>

#include "platform/sdl/sdl_device.h"

namespace ke {
namespace {

// Runs made-up environments through languagesFromEnvironment and compares the returned tags, order
// included. A lambda over each case's map answers the lookups, so no case has to change the
// process's own environment.
TEST(SystemLanguages, TheLocaleWithTheLanguagesItPrefersFirst) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        Env env;
        std::vector<std::string> tags;
    };
    // In the LANGUAGE list case, "nb:uk::pt_BR" yields three tags because the empty entry between
    // the colons is dropped, and LANG's de_DE follows as the last resort.
    const Case cases[] = {
        {"nothing set", {}, {}},
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {"LC_ALL over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "tr_TR.UTF-8"}}, {"tr_TR.UTF-8"}},
        {"LC_MESSAGES over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "pl_PL"}}, {"pl_PL"}},
        {"an empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "fr_FR"}}, {"fr_FR"}},
        {"LANGUAGE's list first", {{"LANG", "de_DE"}, {"LANGUAGE", "nb:uk::pt_BR"}}, {"nb", "uk", "pt_BR", "de_DE"}},
        {"plain C ignores LANGUAGE", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {}},
        {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
    };
    for (const Case& c : cases) {
        // A missing name gives nullptr while a name set to "" gives an empty string, the
        // difference the empty LC_ALL case depends on.
        const auto tags = languagesFromEnvironment([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(tags, c.tags) << c.what;
    }
}

}  // namespace
}  // namespace ke
