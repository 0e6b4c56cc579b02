#include "i18n/localised_label.h"

#include "engine/stage.h"
#include "i18n/language.h"

namespace ke {

std::string LocalisedLabel::keyOf(int frame) const {
    const auto& s = settings();
    if (auto keys = s.find("keys");
        keys != s.end() && keys->is_array() && frame >= 1 && static_cast<std::size_t>(frame) <= keys->size())
        return (*keys)[static_cast<std::size_t>(frame - 1)].get<std::string>();
    return frame == 1 ? s.value("key", "") : "";
}

// The fill waits for the screen's entry steps to finish, and comes before the screen is drawn.
void LocalisedLabel::frameScript(int frame) {
    stop();
    if (!keyOf(frame).empty()) stage().whenSettled(*this, [this, frame] { fill(frame); });
}

void LocalisedLabel::fill(int frame) {
    Language* language = stage().find<Language>();
    const std::string key = keyOf(frame);
    if (!language || key.empty()) return;
    language->commanString1 = key;
    language->getLanguage();
    language->locText(child("txt"), language->commanString2, language->languageTag());
    filled();
}

}  // namespace ke
