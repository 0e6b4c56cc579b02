// A first start speaks the system's language when the game has it; a choice the player made
// always wins, and nothing is saved until the player picks.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/text_raster.h"
#include "i18n/language.h"
#include "tests/support/headless_game.h"

namespace ke {
namespace {

// Launches a game with the given system languages and, when rador is not empty, a save file
// holding that text. Both are set in the callback handed to the base constructor, so they are in
// place before the body shows the start page.
struct Start : test::HeadlessGame {
    Start(std::vector<std::string> systemLanguages, const std::string& rador)
        : HeadlessGame([&](HeadlessGame& g) {
              // The stream is a temporary that closes at the end of this statement, so the text is
              // written out before anything reads it.
              if (!rador.empty()) std::ofstream(g.dir / "Rador.json") << rador;
              g.device.setSystemLanguages(std::move(systemLanguages));
          }) {
        show("start_page");
    }
    Language& language() { return stage().get<Language>(); }
    std::string boxText() {
        // A missing clip and a clip that is no text field both give null here, so a test fails on
        // "(none)" instead of crashing.
        auto* field = dynamic_cast<TextField*>(root().find("combobox/txt"));
        return field ? field->text : "(none)";
    }
    std::string playText() {
        auto* field = dynamic_cast<TextField*>(root().find("play_btn/txt"));
        return field ? field->text : "(none)";
    }
};

TEST(FirstStartLanguage, TheSystemsLanguageWhenTheGameHasItElseEnglishAndAKeptChoiceWins) {
    struct Case {
        const char* what;
        std::vector<std::string> system;
        std::string rador;
        int strloc;
        const char* box;
        const char* play;
    };
    // The system list is tried in order: of nb-NO, sw and pt-BR the first two match nothing, so
    // the third gives 2. A null play text skips that check.
    const Case cases[] = {
        {"nothing said", {}, "", 1, "english", "play"},
        {"German", {"de-DE"}, "", 5, "Deutsch", "spielen"},
        {"the first language the game has", {"nb-NO", "sw", "pt-BR"}, "", 2, "português", "jogar"},
        {"English first", {"en-GB", "de"}, "", 1, "english", "play"},
        {"none of the 33", {"nb", "sw-KE"}, "", 1, "english", "play"},
        {"a kept choice wins", {"uk-UA"}, R"({"strloc": 3, "loc1": "русский", "loc2": 3})", 3, "русский", nullptr},
        {"a kept English wins", {"de-DE"}, R"({"strloc": 1, "loc1": "english", "loc2": 1})", 1, "english", "play"},
        {"a name an earlier version kept reads as today's",
         {},
         R"({"strloc": 5, "loc1": "Deutsche", "loc2": 5})",
         5,
         "Deutsch",
         "spielen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start s(c.system, c.rador);
        EXPECT_EQ(s.language().strloc, c.strloc);
        EXPECT_EQ(s.boxText(), c.box);
        if (c.play) {
            EXPECT_EQ(s.playText(), c.play);
        }
        // Rows with a save file already hold strloc, so only the others can show that a start
        // alone stores nothing.
        if (c.rador.empty()) {
            EXPECT_FALSE(peekStoredValue(s.dir, "Rador", "strloc")) << "saved only when the player picks";
        }
    }
}

// Region, letter case and encoding are ignored, so pt_BR.UTF-8 gives 2. Zero means no match, and a
// longer code is not cut to fit: eng gives 0 although en-GB gives 1.
TEST(FirstStartLanguage, SystemTagsAreReadByTheirLanguageAlone) {
    struct Case {
        const char* tag;
        int strloc;
    };
    for (const Case& c : {Case{"de", 5}, Case{"DE-at", 5}, Case{"pt_BR.UTF-8", 2}, Case{"zh-TW", 9},
                          Case{"fil-PH", 24}, Case{"tl", 24}, Case{"iw", 20}, Case{"in", 11}, Case{"id-ID", 11},
                          Case{"ms", 28}, Case{"uk", 33}, Case{"sr@latin", 30}, Case{"C", 0}, Case{"", 0},
                          Case{"eng", 0}, Case{"nb", 0}})
        EXPECT_EQ(languageForTag(c.tag), c.strloc) << c.tag;
}

}  // namespace
}  // namespace ke
