#include "app/list_entry.h"

#include "engine/stage.h"
#include "i18n/language.h"
#include "i18n/numbered_label.h"

namespace ke {

// The entry's number, from its instance name, in the digits of the language shown.
void ListEntry::onCreate() {
    std::size_t i = name().size();
    while (i > 0 && name()[i - 1] >= '0' && name()[i - 1] <= '9') --i;
    auto* number = childAs<TextField>("num_txt");
    if (!number || i == name().size()) return;
    const Language* language = stage().find<Language>();
    number->text = localDigits(std::stoi(name().substr(i)), language ? language->languageTag() : nullptr);
}

}  // namespace ke
