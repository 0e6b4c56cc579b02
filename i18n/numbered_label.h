#pragma once
// A label shown with a number beside it, as the level plate's "level -" and level_txt: the
// two are laid out as one line in the direction of the label's language, centred on the
// plate. Settings: "number" (the number's text field, a sibling), "line" ([x, y, width,
// height] of the plate's face in the parent's coordinates), "gap".
#include "i18n/localised_label.h"

namespace ke {

class NumberedLabel : public LocalisedLabel {
public:
    // Lines the label and its number up again: after either text has changed.
    void arrange();
    bool shows(const Clip& number) const;

protected:
    void filled() override { arrange(); }
};

// Writes a number in the language's own digits (Persian digits in Persian text).
std::string localDigits(int n, const char* languageTag);

}  // namespace ke
