// The string lookup: every caption request that is set, against the current language.
#include "engine/stage.h"
#include "i18n/language.h"
#include "i18n/numbered_label.h"

namespace ke {

// A null field, or a clip that is no TextField, fails the cast and is passed over, so callers may
// hand in a search's result unchecked. A null `lang` keeps the field's earlier tag.
void Language::locText(Clip* field, const std::string& text, const char* lang) {
    if (auto* t = dynamic_cast<TextField*>(field)) {
        t->text = text;
        if (lang) t->style.lang = lang;
        screen_.stage().markChanged();
    }
}

void Language::showNumber(Clip* field, int n) {
    locText(field, localDigits(n, languageTag()), languageTag());
    if (!field) return;
    // New digits can change the number's width, so a label paired with this field is lined up
    // again, after the text is set.
    for (Clip* c : screen_.children())
        if (auto* label = dynamic_cast<NumberedLabel*>(c); label && label->shows(*field)) label->arrange();
}

const char* Language::languageTag() const { return kLanguages[static_cast<std::size_t>(strloc)].tag; }

bool Language::rightToLeft() const {
    const std::string_view tag = languageTag();
    return tag == "ar" || tag == "he" || tag == "fa";
}

void Language::load() {
    languages_ = loadLanguages(languageDir());
    readLanguageChoice();
}

void Language::resetfun() {
    getstring1 = "IDS_TR_PLAY=";
    getstring7 = "IDS_TR_Title=";
}

void Language::referstring() {
    getstring1.clear();
    getstring7.clear();
}

std::optional<std::string> Language::textFor(const std::string& request) const {
    if (languages_.empty()) return std::nullopt;
    // strloc counts from 1 but the vector from 0: strloc 1 reads languages_[0], English, which is
    // also the fallback. strloc must lie within 1 to 33 here.
    return lookupOrEnglish(languages_[static_cast<std::size_t>(strloc - 1)], languages_[0], request);
}

void Language::getLanguage() {
    if (languages_.empty()) return;
    auto text = [this](const std::string& request) { return textFor(request); };
    const std::pair<const std::string*, const char*> captions[] = {
        {&getstring1, "play_btn/txt"},
        {&getstring3, "gamesClose_mc/aru/txt"},
        {&getstring4, "gamesClose_mc/yes_btn/txt"},
        {&getstring5, "gamesClose_mc/no_btn/txt"},
        {&getstring7, "ttt/txt"},
    };
    for (const auto& [request, field] : captions) {
        // Any line begins with an empty request, so without this skip it would match the file's
        // first line.
        if (request->empty()) continue;
        if (auto found = text(*request)) locText(screen_.find(field), *found, languageTag());
    }
    // LocalisedLabel::fill puts its key in commanString1 just before this call and shows
    // commanString2 right after it.
    if (!commanString1.empty())
        if (auto found = text(commanString1)) commanString2 = *found;
}

}  // namespace ke
