/*
 * Picks a language from a system tag and finds caption texts by scanning a language file's bytes
 * line by line. The order of the language list ties the two together, since a language's number is
 * its place there and the files are loaded in that order.
 */
#include "i18n/language_table.h"

#include <cctype>
#include <utility>

#include "engine/file_bytes.h"

#include "platform/data_root.h"

namespace ke {

// Entry 0 is blank so that 0 can mean no match; moving an entry changes the numbers of those after
// it.
const std::array<LanguageInfo, kLanguageCount + 1> kLanguages = {{
    {"", "", "", ""},
    {"main_EN", "english", "en", "en"},
    {"main_PT", "português", "pt", "pt"},
    {"main_RU", "русский", "ru", "ru"},
    {"main_RO", "Română", "ro", "ro"},
    {"main_RM", "Deutsch", "rm", "de"},
    {"main_IT", "italiano", "it", "it"},
    {"main_JP", "日本語", "jb", "ja"},
    {"main_FR", "français", "fr", "fr"},
    {"main_CH", "中文", "ch", "zh-cn"},
    {"main_AR", "العربية", "ar", "ar"},
    {"main_IN", "Bahasa Indonesia", "in", "id"},
    {"main_SP", "Español", "sp", "es"},
    {"main_HI", "हिंदी", "hi", "hi"},
    {"main_NE", "Nederlands", "ne", "nl"},
    {"main_KO", "한국어", "ko", "ko"},
    {"main_CZ", "čeština", "cz", "cs"},
    {"main_PO", "Polski", "po", "pl"},
    {"main_SV", "svenska", "sv", "sv"},
    {"main_DA", "dansk", "da", "da"},
    {"main_HE", "עִברִית", "he", "he"},
    {"main_TR", "Türkçe", "tr", "tr"},
    {"main_VI", "Tiếng Việt", "vi", "vi"},
    {"main_EA", "eesti", "ea", "et"},
    {"main_FP", "Pilipino", "fp", "fil"},
    {"main_GK", "Ελληνικά", "gk", "el"},
    {"main_KH", "Kurdî", "kh", "ku"},
    {"main_LA", "Latviešu", "la", "lv"},
    {"main_MY", "Bahasa Melayu", "my", "ms"},
    {"main_PN", "فارسی", "pn", "fa"},
    {"main_SA", "Српски", "sa", "sr"},
    {"main_SK", "slovenský", "sk", "sk"},
    {"main_TI", "ไทย", "ti", "th"},
    {"main_UN", "Українська", "un", "uk"},
}};

int languageForTag(std::string_view tag) {
    // "PT_br.UTF-8" is cut to "PT", then lowered to "pt", which gives 2. A tag without a separator
    // is taken whole.
    std::string language(tag.substr(0, tag.find_first_of("-_.@")));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Older codes some systems still give.
    static constexpr std::pair<std::string_view, std::string_view> kAlso[] = {{"tl", "fil"}, {"iw", "he"}, {"in", "id"}};
    for (const auto& [old, now] : kAlso)
        if (language == old) language = now;
    if (language.empty()) return 0;
    for (int n = 1; n <= kLanguageCount; ++n) {
        // The list's own tag is cut at its hyphen too, so "zh-TW" finds the "zh-cn" entry.
        const std::string_view own = kLanguages[static_cast<std::size_t>(n)].tag;
        if (own.substr(0, own.find('-')) == language) return n;
    }
    return 0;
}

std::optional<std::string> LanguageTable::lookup(std::string_view request) const {
    std::string_view text = bytes_;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // the byte-order mark
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line end must empty the view here: npos + 1 wraps to 0, and the
        // loop would read the same line for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);  // a file saved with CRLF line ends
        line = line.substr(0, line.find('|'));
        // The request is matched as a plain prefix, so its equals sign keeps a key from matching a
        // longer one. "IDS_TR_YES=" on the line "IDS_TR_YES=Oui|x" gives "Oui"; the first matching
        // line wins.
        if (line.substr(0, request.size()) == request) return std::string(line.substr(request.size()));
    }
    return std::nullopt;
}

std::optional<std::string> lookupOrEnglish(const LanguageTable& language, const LanguageTable& english,
                                           std::string_view request) {
    auto found = language.lookup(request);
    // A key present with no text counts as untranslated and falls through to English, whose answer
    // is returned even if empty.
    if (found && !found->empty()) return found;
    return english.lookup(request);
}

std::vector<LanguageTable> loadLanguages(const std::filesystem::path& dir) {
    std::vector<LanguageTable> tables;
    tables.reserve(kLanguageCount);
    for (int i = 1; i <= kLanguageCount; ++i) {
        // Starting at 1 skips the blank entry, so language n lies at index n - 1 of the result.
        tables.emplace_back(readRegularFile(dir / kLanguages[static_cast<std::size_t>(i)].file).bytes);
    }
    return tables;
}

std::filesystem::path languageDir() { return gameDataRoot() / "i18n" / "lang"; }

}  // namespace ke
