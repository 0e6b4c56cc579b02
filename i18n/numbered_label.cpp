/*
 * Lays a label and its number out as one centred line, and writes numbers in Persian digits.
 * arrange() measures both texts, moves the label's clip and then its sibling number;
 * Language::showNumber uses shows() to find the label whose number has changed and arranges it
 * again. Without both text fields and a four-entry line nothing moves.
 */
#include "i18n/numbered_label.h"

#include <cstring>

#include "engine/stage.h"

namespace ke {

bool NumberedLabel::shows(const Clip& number) const {
    return parent() && parent()->child(settings().value("number", "")) == &number;
}

void NumberedLabel::arrange() {
    auto* label = childAs<TextField>("txt");
    auto* number = parent() ? parent()->childAs<TextField>(settings().value("number", "")) : nullptr;
    const auto& line = settings().value("line", nlohmann::json::array());
    if (!label || !number || !line.is_array() || line.size() != 4) return;
    const double lineX = line[0], lineY = line[1], lineW = line[2], lineH = line[3];
    const double gap = settings().value("gap", 10.0);
    const TextSetting l = setText(label->text, label->style);
    const TextSetting n = setText(number->text, number->style);
    const double total = l.ink.w + gap + n.ink.w;
    // With line [100, 20, 200, 40], gap 10 and ink widths 80 and 30, start is 140: the label
    // stands at 140 and the number at 230, or, right to left, the number at 140 and the label at
    // 180.
    const double start = lineX + (lineW - total) / 2;
    // The number follows the label in reading order: to its left in a right-to-left language.
    const double labelLeft = l.rightToLeft ? start + n.ink.w + gap : start;
    const double numberLeft = l.rightToLeft ? start : start + l.ink.w + gap;
    // This moves the whole clip, so the field's place in it and the ink's place in the field are
    // taken off.
    x = labelLeft - label->x - l.ink.x;
    y = lineY + lineH / 2 - label->y - (l.ink.y + l.ink.h / 2);
    number->x = numberLeft - n.ink.x;
    number->y = y + label->y + l.baseline - n.baseline;  // on the label's baseline
    stage().markChanged();
}

std::string localDigits(int n, const char* languageTag) {
    std::string digits = std::to_string(n);
    if (!languageTag || std::strcmp(languageTag, "fa") != 0) return digits;
    std::string persian;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            persian += c;
            continue;
        }
        // U+06F0 EXTENDED ARABIC-INDIC DIGIT ZERO onwards, two bytes in UTF-8.
        const int code = 0x06F0 + (c - '0');
        // The digit 1 becomes U+06F1, the bytes DB B1.
        persian += static_cast<char>(0xC0 | (code >> 6));
        persian += static_cast<char>(0x80 | (code & 0x3F));
    }
    return persian;
}

}  // namespace ke
