// The lookup of a key in a language file, and the 33 files the game carries.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "i18n/language_table.h"

namespace ke {
namespace {

// The three bytes of the UTF-8 byte-order mark. The tables built here start with it as the real
// files do, so a key on the very first line is tested behind it.
const char kBom[] = "\xEF\xBB\xBF";

// The request carries its equals sign, which keeps a key from matching a longer one that starts
// the same way. The decoy lines stand before the real ones, so a search that took a key anywhere
// in the text would return "Old Title" for the title.
TEST(LanguageTable, LookupTakesTheFirstLineBeginningWithTheKeyUpToABar) {
    const LanguageTable t(std::string(kBom) +
                          "IDS_TR_PLAY=spielen\n"
                          "// IDS_TR_Title=Old Title\n"
                          "IDS_TR_LEVEL_1=level 1\n"
                          "IDS_TR_LEVEL=level  - \n"
                          "IDS_TR_YES=ja|not this part\n"
                          "IDS_TR_Title=Keyhole Escape 2\n"
                          "IDS_TR_NO=nein\r\n"
                          "IDS_TR_YES=second\n");
    struct Case {
        const char* request;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"IDS_TR_PLAY=", "spielen"},            // right after the byte-order mark
        {"IDS_TR_LEVEL=", "level  - "},         // not the LEVEL_1 line; spaces kept
        {"IDS_TR_YES=", "ja"},                  // cut at the bar; the first line wins
        {"IDS_TR_Title=", "Keyhole Escape 2"},  // the commented line never matches
        {"IDS_TR_NO=", "nein"},                 // a file saved with CRLF line ends
        {"IDS_TR_MENU=", std::nullopt},         // no line: nothing, not a piece of another
    };
    for (const Case& c : cases) EXPECT_EQ(t.lookup(c.request), c.text) << c.request;
}

// An empty text counts as missing. "IDS_TR_NO=|nein" is empty once cut at the bar, so the English
// "no" comes back, and a lone carriage return is no text either.
TEST(LanguageTable, KeyMissingOrLeftEmptyGivesTheEnglishText) {
    const LanguageTable english(std::string(kBom) + "IDS_TR_PLAY=play\nIDS_TR_YES=yes\nIDS_TR_NO=no\n");
    const LanguageTable german(std::string(kBom) + "IDS_TR_PLAY=\r\nIDS_TR_YES=ja\nIDS_TR_NO=|nein\n");
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"IDS_TR_PLAY=", "play"},  // present, empty (CRLF)
        {"IDS_TR_YES=", "ja"},
        {"IDS_TR_NO=", "no"},            // empty before the bar
        {"IDS_TR_MENU=", std::nullopt},  // in neither
    };
    for (const auto& [request, text] : cases) EXPECT_EQ(lookupOrEnglish(german, english, request), text) << request;
}

TEST(LanguageFiles, EveryFileHoldsEveryKeyOnceInItsFormat) {
    std::set<std::string> english;
    for (int n = 1; n <= kLanguageCount; ++n) {
        const std::string file = kLanguages[static_cast<std::size_t>(n)].file;
        // Binary mode keeps line ends as stored; a text-mode read on Windows would turn CRLF into
        // LF and hide what the carriage return check looks for.
        std::ifstream in(languageDir() / file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        // This has to stop the test on failure: substr(3) below throws when a file is shorter than
        // three bytes.
        ASSERT_EQ(text.substr(0, 3), kBom) << file << " begins with a byte-order mark";
        EXPECT_EQ(text.find('\r'), std::string::npos) << file << " has line feeds alone";
        std::set<std::string> keys;
        std::istringstream lines(text.substr(3));
        for (std::string line; std::getline(lines, line);) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            if (line.rfind("IDS_TR_", 0) != 0) {
                EXPECT_TRUE(line.empty() || line.rfind("//", 0) == 0) << file << ": " << line;
                continue;
            }
            const auto eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << file << ": " << line;
            // Since a lookup takes the first matching line, a repeated key would leave its second
            // text unread.
            EXPECT_TRUE(keys.insert(line.substr(0, eq)).second) << file << " repeats " << line.substr(0, eq);
            EXPECT_EQ(line.find('|'), std::string::npos) << file << ": " << line;
        }
        // File 1 sets the keys the others are held to, so the loop must begin with it.
        if (n == 1) english = keys;
        std::set<std::string> expected = english;
        if (file == "main_PT") expected.insert({"IDS_TR_PLAY_MORE", "IDS_TR_EXIT_THE_GAME"});
        EXPECT_EQ(keys, expected) << file;
        const LanguageTable table(text);
        EXPECT_EQ(table.lookup("IDS_TR_Title="), "Keyhole Escape 2") << file;
        for (int s = 1; s <= 5; ++s)
            EXPECT_EQ(table.lookup("IDS_TR_s" + std::to_string(s) + "="), "Keyhole Escape " + std::to_string(s))
                << file;
    }
    // Comparing the files with each other would miss a key dropped from all of them; the fixed
    // count catches that.
    EXPECT_EQ(english.size(), 65u);
    const LanguageTable en(std::string(kBom) + "IDS_TR_LEVEL=level  -\n");
    EXPECT_EQ(en.lookup("IDS_TR_LEVEL="), "level  -");
}

TEST(LanguageFiles, SomeFilesCarryAnEarlierTitleCommentedOutAndPortugueseEndsWithItsMarker) {
    int withOldTitle = 0;
    for (int n = 1; n <= kLanguageCount; ++n) {
        std::ifstream in(languageDir() / kLanguages[static_cast<std::size_t>(n)].file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The leading line feed accepts the comment only at the start of a line, and a file counts
        // once however many it has.
        if (bytes.str().find("\n// IDS_TR_Title=") != std::string::npos) ++withOldTitle;
        if (std::string(kLanguages[static_cast<std::size_t>(n)].file) == "main_PT") {
            EXPECT_TRUE(bytes.str().ends_with("// end of document DO NOT REMOVE THAT LINE\n"));
        }
    }
    EXPECT_GE(withOldTitle, 2);
}

}  // namespace
}  // namespace ke
