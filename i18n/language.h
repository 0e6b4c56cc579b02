#pragma once
// The interface language: the player's choice (kept in "Rador"), the lookup of the captions
// the screens ask for, the picker on the start page and the texts of localised labels.
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/lifetime.h"
#include "i18n/language_table.h"

namespace ke {

// clang-format off
#define LANGUAGE_FIELDS(X)                                 \
    X(int, strloc, 1) X(std::string, loc1, "")             \
    X(int, loc2, 0)                                        \
    X(std::string, getstring1, "")                         \
    X(std::string, getstring3, "IDS_TR_ARE_YOU_SURE=")     \
    X(std::string, getstring4, "IDS_TR_YES=")              \
    X(std::string, getstring5, "IDS_TR_NO=")               \
    X(std::string, getstring7, "")                         \
    X(std::string, commanString1, "")                      \
    X(std::string, commanString2, "")
// clang-format on

class Language : public Lifetime, public FieldSource {
public:
    KE_FIELDS(LANGUAGE_FIELDS)
    // The picker and the captions lie on `screen`.
    explicit Language(Clip& screen) : screen_(screen) {}

    // Reads the language files and the saved choice.
    void load();
    void getLanguage();
    // The current language's text of a key (with its equals sign), or the English one.
    std::optional<std::string> textFor(const std::string& request) const;
    void resetfun();
    void referstring();
    // Sets a text field's text; with a language tag, the field takes that language's fonts.
    void locText(Clip* field, const std::string& text, const char* lang = nullptr);
    const char* languageTag() const;
    // The current language is read from right to left (Arabic, Hebrew, Persian).
    bool rightToLeft() const;
    // Shows a number in the current language's digits, lined up with the label it goes with.
    void showNumber(Clip* field, int n);
    void startfunloc();
    void over_fun(Event&);
    void out_fun(Event&);
    void click_fun(Event&);
    void loadcook();
    // The rating badge speaks the current language.
    void showRateFrame();

private:
    void readLanguageChoice();
    void startInSystemLanguage();
    void refreshOverlayLabels();

    Clip& screen_;
    std::vector<LanguageTable> languages_;
};

}  // namespace ke
