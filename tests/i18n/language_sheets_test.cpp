// Every text the game asks for, in each of the 33 languages, drawn and compared with a
// reference picture that was looked at: right to left and joined where the script is,
// shaped where it must be, no missing glyphs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "i18n/language_table.h"
#include "tests/support/reference_image.h"

namespace ke {
namespace {

const char* const kRequestedKeys[] = {
    "IDS_TR_PLAY=",   "IDS_TR_Title=",       "IDS_TR_ARE_YOU_SURE=", "IDS_TR_YES=",
    "IDS_TR_NO=",     "IDS_TR_WALKTHROUGH=", "IDS_TR_SOUND_OFF=",    "IDS_TR_SOUND_ON=",
    "IDS_TR_MENU=",   "IDS_TR_OPTION=",      "IDS_TR_LEVEL_SELECT=", "IDS_TR_LEVEL=",
    "IDS_TR_SELECT=", "IDS_TR_MORE_GAMES=",  "IDS_TR_REPLAY=",       "IDS_TR_CONGRATULATION=",
    "IDS_TR_s1=",     "IDS_TR_s2=",          "IDS_TR_s3=",           "IDS_TR_s4=",
    "IDS_TR_s5=",
};

class LanguageSheet : public ::testing::TestWithParam<int> {};

TEST_P(LanguageSheet, EveryRequestedTextMatchesItsReferencePicture) {
    const LanguageInfo& info = kLanguages[static_cast<std::size_t>(GetParam())];
    std::ifstream in(languageDir() / info.file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const LanguageTable table(bytes.str());
    std::vector<std::pair<std::string, std::string>> rows;
    for (const char* key : kRequestedKeys) {
        const auto text = table.lookup(key);
        ASSERT_TRUE(text.has_value()) << info.file << " lacks " << key;
        rows.emplace_back(*text, info.tag);
    }
    EXPECT_TRUE(test::matchesReference(
        test::textSheet(rows, 520, 36),
        std::filesystem::path(KE_SOURCE_DIR) / "tests/reference/i18n" / (std::string(info.file) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageSheet, ::testing::Range(1, kLanguageCount + 1),
                         [](const auto& p) { return std::string(kLanguages[static_cast<std::size_t>(p.param)].file); });

}  // namespace
}  // namespace ke
