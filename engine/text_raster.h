#pragma once
// Text fields drawn with Pango: font fallback, shaping and right-to-left scripts.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/raster.h"

namespace ke {

struct TextStyle {
    std::string font = "Noto Sans";  // family, or a comma-separated list of families
    double size = 24;                // font size in local units; with a minimum size, the largest
    bool bold = false;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    // Left and Right mean the start and end of the line: right-to-left text flips them.
    enum class Align { Left, Center, Right } align = Align::Left;
    double width = 200;  // the field's box, in local units
    double height = 40;
    bool wrap = false;  // wrap at the box width; otherwise lines break only at newlines
    std::string lang;   // BCP 47 tag such as "ja" or "zh-cn" to choose fonts; empty is "en"
    // Above 0, the text fits its box: one line at the largest size from `size` down to this
    // that keeps the ink inside, else up to `lines` lines; the ink is centred across the box,
    // and one line stands on its size's baseline (captions of one size share it), wrapped
    // lines centred down the box by their ink.
    double minSize = 0;
    int lines = 1;
    bool operator==(const TextStyle&) const = default;
    bool fitted() const { return minSize > 0; }
};

// How a text is set in its field's box, in the box's local units.
struct TextSetting {
    double size = 0;                  // the font size used
    int lines = 0;                    // lines used
    Rect ink;                         // the box round every glyph's ink, in box coordinates
    double capHeight = 0;             // height of a capital of the field's font at that size
    double originX = 0, originY = 0;  // where the layout's top-left goes in the box
    double baseline = 0;              // of the first line, in box coordinates
    bool rightToLeft = false;         // the paragraph runs right to left
    bool fits = false;                // the ink lies inside the box
};

// Measures without drawing: what renderText draws, and where.
TextSetting setText(const std::string& utf8, const TextStyle& style);

// The rectangle of local units a field's picture covers at a scale, whole pixels at (0, 0);
// nullopt when it would have no pixels or unreasonably many.
std::optional<Rect> textBox(const TextStyle& style, double scaleX, double scaleY);

// The field as a box of width x height local units at (0, 0), at scaleX/scaleY pixels per
// unit, text centred vertically. The whole box catches the pointer.
Raster renderText(const std::string& utf8, const TextStyle& style, double scaleX, double scaleY);

}  // namespace ke
