#pragma once
// The 33 interface languages: their files, names and flags, and the lookup of a key.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ke {

struct LanguageInfo {
    const char* file;  // in i18n/lang/
    const char* name;  // shown in the picker (larr)
    const char* flag;  // frame label of the flag clip (larr1)
    const char* tag;   // language tag, so text fields choose the language's fonts
};

inline constexpr int kLanguageCount = 33;
// Numbered like strloc: entry 0 is empty.
extern const std::array<LanguageInfo, kLanguageCount + 1> kLanguages;

// The language (its strloc) a system's language tag ("de-DE", "pt_BR.UTF-8", "zh") asks for,
// by its language alone; 0 when it is none of the 33.
int languageForTag(std::string_view tag);

// One language file, held as its bytes and scanned afresh on each lookup.
class LanguageTable {
public:
    explicit LanguageTable(std::string bytes) : bytes_(std::move(bytes)) {}
    // The text of the first line that begins with `request` (a key with its equals sign),
    // up to the line's first vertical bar; nothing when no line begins with it.
    std::optional<std::string> lookup(std::string_view request) const;

private:
    std::string bytes_;
};

// A key the language lacks, or leaves empty, gives its English text, never a piece of
// another line.
std::optional<std::string> lookupOrEnglish(const LanguageTable& language, const LanguageTable& english,
                                           std::string_view request);

// Reads the 33 files in strloc order; a missing file gives an empty table.
std::vector<LanguageTable> loadLanguages(const std::filesystem::path& dir);
std::filesystem::path languageDir();

}  // namespace ke
