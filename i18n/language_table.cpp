#include "i18n/language_table.h"

#include <fstream>
#include <sstream>

namespace ke {

const std::array<LanguageInfo, kLanguageCount + 1> kLanguages = {{
    {"", "", ""},
    {"main_EN", "english", "en"},       {"main_PT", "português", "pt"},   {"main_RU", "русский", "ru"},
    {"main_RO", "Română", "ro"},        {"main_RM", "Deutsche", "rm"},    {"main_IT", "italiano", "it"},
    {"main_JP", "日本語", "jb"},         {"main_FR", "français", "fr"},    {"main_CH", "中文", "ch"},
    {"main_AR", "العربية", "ar"},       {"main_IN", "Indonesian", "in"},  {"main_SP", "Español", "sp"},
    {"main_HI", "हिंदी", "hi"},          {"main_NE", "Nederlands", "ne"},  {"main_KO", "한국어", "ko"},
    {"main_CZ", "čeština", "cz"},       {"main_PO", "Polskie", "po"},     {"main_SV", "svenska", "sv"},
    {"main_DA", "dansk", "da"},         {"main_HE", "עִברִית", "he"},      {"main_TR", "Türk", "tr"},
    {"main_VI", "Tiếng Việt", "vi"},    {"main_EA", "eesti", "ea"},       {"main_FP", "Pilipino", "fp"},
    {"main_GK", "Ελληνικά", "gk"},      {"main_KH", "Kurdî", "kh"},       {"main_LA", "Latvijas", "la"},
    {"main_MY", "Malay", "my"},         {"main_PN", "فارسی", "pn"},       {"main_SA", "Српски", "sa"},
    {"main_SK", "slovenský", "sk"},     {"main_TI", "ไทย", "ti"},         {"main_UN", "український", "un"},
}};

std::optional<std::string> LanguageTable::lookup(std::string_view request) const {
    std::string_view text = bytes_;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // the byte-order mark
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        line = line.substr(0, line.find('|'));
        if (line.substr(0, request.size()) == request) return std::string(line.substr(request.size()));
    }
    return std::nullopt;
}

std::vector<LanguageTable> loadLanguages(const std::filesystem::path& dir) {
    std::vector<LanguageTable> tables;
    tables.reserve(kLanguageCount);
    for (int i = 1; i <= kLanguageCount; ++i) {
        std::ifstream in(dir / kLanguages[static_cast<std::size_t>(i)].file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        tables.emplace_back(bytes.str());
    }
    return tables;
}

std::filesystem::path languageDir() { return std::filesystem::path(KE_SOURCE_DIR) / "i18n" / "lang"; }

}  // namespace ke
