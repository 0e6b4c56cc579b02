#include "engine/text_raster.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace ke {

namespace {

// Tried after the field's own font, before fontconfig's generic fallback (which would pick
// DejaVu for Arabic and Hebrew): keeps those scripts in the same design as Noto Sans.
constexpr char kFallbackFamilies[] = ",Noto Sans Arabic,Noto Sans Hebrew";

// The free function is a template argument, so the deleter holds no state. ObjectPtr holds void
// because g_object_unref takes an untyped pointer.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, Deleter<cairo_destroy>>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, Deleter<cairo_font_options_destroy>>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, Deleter<pango_font_description_free>>;
using GCharPtr = std::unique_ptr<gchar, Deleter<g_free>>;
using ObjectPtr = std::unique_ptr<void, Deleter<g_object_unref>>;

// Same pixels on every machine and at every scale: no hinting, no snapping to pixels.
void makeDeterministic(PangoContext* context) {
    FontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options.get());
    pango_context_set_round_glyph_positions(context, FALSE);
}

// Passed on unflipped: with automatic direction on, Pango itself swaps left and right for lines
// that run right to left.
PangoAlignment pangoAlignment(TextStyle::Align align) {
    switch (align) {
    case TextStyle::Align::Center:
        return PANGO_ALIGN_CENTER;
    case TextStyle::Align::Right:
        return PANGO_ALIGN_RIGHT;
    case TextStyle::Align::Left:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

// Where an unwrapped block of text starts in the box; Left is the line's start side.
bool rightToLeft(PangoLayout* layout) {
    const PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
    return first && first->resolved_dir == PANGO_DIRECTION_RTL;
}

// Where a line starts: Left and Right are the line's start and end sides.
bool startsAtRight(PangoLayout* layout, TextStyle::Align align) {
    // Acts as an exclusive or: Right in left-to-right text and Left in right-to-left text go to
    // the right edge, the other two to the left.
    return (align == TextStyle::Align::Right) != rightToLeft(layout);
}

// A box of 200 and a block of 60 give 70 centred and 140 at the right edge. A block of 260 centred
// starts at -30, overhanging both sides equally.
double blockLeft(PangoLayout* layout, TextStyle::Align align, double boxWidth, double blockWidth) {
    if (align == TextStyle::Align::Center) return (boxWidth - blockWidth) / 2;
    return startsAtRight(layout, align) ? boxWidth - blockWidth : 0;
}

PangoContext* newContext(const TextStyle& style) {
    auto* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    makeDeterministic(context);
    pango_context_set_language(context, pango_language_from_string(style.lang.empty() ? "en" : style.lang.c_str()));
    return context;
}

// A layout of the text at one size; wrapped at the box width when `wrapped`.
PangoLayout* newLayout(PangoContext* context, const char* valid, const TextStyle& style, double size, bool wrapped) {
    PangoLayout* layout = pango_layout_new(context);
    FontDescriptionPtr font(pango_font_description_new());
    const std::string families = style.font + kFallbackFamilies;
    pango_font_description_set_family(font.get(), families.c_str());
    pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size keeps the screen resolution out of it: size 24 is 24 local units, not
    // points.
    pango_font_description_set_absolute_size(font.get(), std::max(0.0, size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());
    pango_layout_set_auto_dir(layout, TRUE);
    pango_layout_set_alignment(layout, pangoAlignment(style.align));
    if (wrapped) {
        pango_layout_set_width(layout, static_cast<int>(std::lround(style.width * PANGO_SCALE)));
        // Fitted text breaks only between words, so a word wider than the box sticks out, fails
        // the ink test and makes fit try a smaller size. Other text may break inside a long word.
        pango_layout_set_wrap(layout, style.fitted() ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, valid, -1);
    return layout;
}

Rect toRect(const PangoRectangle& r) {
    return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
            static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE};
}

// How far a capital rises above the baseline and a descender drops below it, per em of a
// font, from the ink of "H" and of "p".
struct LineBand {
    double capHeight = 0, descent = 0;
};

LineBand lineBandPerEm(PangoContext* context, const TextStyle& style) {
    static std::map<std::pair<std::string, bool>, LineBand> known;
    const auto key = std::make_pair(style.font, style.bold);
    if (auto it = known.find(key); it != known.end()) return it->second;
    constexpr double probe = 100;
    auto inkOf = [&](const char* text) {
        ObjectPtr owner(newLayout(context, text, style, probe, false));
        auto* layout = static_cast<PangoLayout*>(owner.get());
        PangoRectangle ink{};
        pango_layout_get_extents(layout, &ink, nullptr);
        const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
        return std::make_pair(toRect(ink), baseline);
    };
    const auto [cap, capBaseline] = inkOf("H");
    const auto [descender, descBaseline] = inkOf("p");
    return known[key] = {cap.h / probe, (descender.y + descender.h - descBaseline) / probe};
}

// Just over one Pango unit (1/1024), so ink placed flush with an edge is not rejected for
// rounding.
constexpr double kInkSlack = 1e-3;

bool inside(const Rect& ink, const TextStyle& style) {
    return ink.x >= -kInkSlack && ink.y >= -kInkSlack && ink.x + ink.w <= style.width + kInkSlack &&
           ink.y + ink.h <= style.height + kInkSlack;
}

// A fitted line is centred as if it reached from a capital's top to a descender's foot, so
// that captions of one size share a baseline whichever letters they hold ("yes" beside "no",
// "Όχι" beside "Ναι"); ink beyond that band moves it only as far as keeps the ink in the box.
double onTheLineBand(PangoLayout* layout, const TextStyle& style, double size, const Rect& ink, double baseline) {
    const LineBand band = lineBandPerEm(pango_layout_get_context(layout), style);
    const double top = baseline - band.capHeight * size, bottom = baseline + band.descent * size;
    if (ink.h > style.height) return style.height / 2 - (ink.y + ink.h / 2);
    return std::clamp(style.height / 2 - (top + bottom) / 2, -ink.y, style.height - (ink.y + ink.h));
}

// The layout placed in the box: a fitted text by its ink, any other by its line box.
TextSetting place(PangoLayout* layout, const TextStyle& style, double size, bool wrapped) {
    PangoRectangle inkP{}, logicalP{};
    pango_layout_get_extents(layout, &inkP, &logicalP);
    const Rect ink = toRect(inkP), logical = toRect(logicalP);
    TextSetting s;
    s.size = size;
    s.lines = pango_layout_get_line_count(layout);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    if (style.fitted()) {
        s.originX = style.align == TextStyle::Align::Center ? style.width / 2 - (ink.x + ink.w / 2)
                    : startsAtRight(layout, style.align)    ? style.width - (ink.x + ink.w)
                                                            : -ink.x;
        s.originY = style.height / 2 - (ink.y + ink.h / 2);
        if (s.lines == 1) s.originY = onTheLineBand(layout, style, size, ink, baseline);
    } else {
        s.originX = wrapped ? 0.0 : blockLeft(layout, style.align, style.width, logical.w) - logical.x;
        s.originY = (style.height - logical.h) / 2 - logical.y;
    }
    s.ink = {ink.x + s.originX, ink.y + s.originY, ink.w, ink.h};
    s.baseline = s.originY + baseline;
    s.rightToLeft = rightToLeft(layout);
    s.fits = inside(s.ink, style);
    return s;
}

TextSetting measure(PangoContext* context, const char* valid, const TextStyle& style, double size, bool wrapped) {
    ObjectPtr owner(newLayout(context, valid, style, size, wrapped));
    TextSetting s = place(static_cast<PangoLayout*>(owner.get()), style, size, wrapped);
    // Ink can lie inside the box and still take too many lines, for instance through newlines in
    // the text. A lines value below 1 counts as 1.
    if (style.fitted() && s.lines > std::max(1, style.lines)) s.fits = false;
    return s;
}

// One line at the largest size that fits; else, where the box has room for more lines, wrapped
// at the largest size that fits; else one line at the smallest size, even though it overflows.
TextSetting fit(PangoContext* context, const char* valid, const TextStyle& style) {
    constexpr double step = 0.5;
    const double largest = std::max(style.size, style.minSize);
    TextSetting s = measure(context, valid, style, largest, false);
    if (s.fits) return s;
    // Ink grows with the size: start near the size that would just fit.
    double size = largest;
    // The largest size has already failed, so the search starts at least half a unit lower. If at
    // 24 the ink is 300 wide in a box of 200, the ratio gives 16 and the sizes between are
    // skipped.
    if (s.ink.w > 0 && s.ink.h > 0)
        size = std::min(largest - step, largest * std::min(style.width / s.ink.w, style.height / s.ink.h));
    // Rounds down to a multiple of 0.5, which floating point holds exactly, so repeated
    // subtraction does not drift. With a minimum of 10.2 the last size tried here is 10.5.
    for (size = std::floor(size / step) * step; size >= style.minSize; size -= step) {
        s = measure(context, valid, style, size, false);
        if (s.fits) return s;
    }
    if (style.lines >= 2)
        for (size = largest; size >= style.minSize; size -= step) {
            // Line breaks change with the size, so no estimate is made and the search begins again
            // at the largest.
            s = measure(context, valid, style, size, true);
            if (s.fits) return s;
        }
    // The last attempt may have been wrapped or at a size above the minimum, so the fallback is
    // measured afresh.
    return measure(context, valid, style, style.minSize, false);
}

// Colour is left out because it does not affect the measures, and scale because text is laid out
// in local units without hinting. A new style field that changes the layout must be added here, or
// settings of another style come back.
std::string memoKey(const std::string& text, const TextStyle& style) {
    return text + '\x1f' + style.font + '\x1f' + style.lang + '\x1f' + std::to_string(style.size) + ' ' +
           std::to_string(style.minSize) + ' ' + std::to_string(style.width) + ' ' + std::to_string(style.height) +
           ' ' + std::to_string(style.lines) + ' ' + std::to_string(static_cast<int>(style.align)) + ' ' +
           std::to_string(style.bold) + std::to_string(style.wrap);
}

TextSetting setText(PangoContext* context, const std::string& utf8, const TextStyle& style) {
    // A fitted text tries several sizes: the result is kept, as the same captions come back.
    static std::unordered_map<std::string, TextSetting> memo;
    const std::string key = memoKey(utf8, style);
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    GCharPtr valid(g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size())));
    TextSetting s = style.fitted() ? fit(context, valid.get(), style)
                                   : measure(context, valid.get(), style, style.size, style.wrap);
    s.capHeight = s.size * lineBandPerEm(context, style).capHeight;
    constexpr std::size_t kMemoLimit = 4096;
    if (memo.size() >= kMemoLimit) memo.clear();
    return memo[key] = s;
}

}  // namespace

TextSetting setText(const std::string& utf8, const TextStyle& style) {
    ObjectPtr context(newContext(style));
    return setText(static_cast<PangoContext*>(context.get()), utf8, style);
}

std::optional<Rect> textBox(const TextStyle& style, double scaleX, double scaleY) {
    constexpr double slack = 1e-6;  // keeps float noise from adding a blank column
    // 200 * 1.1 comes out slightly above 220 in floating point; without the slack, ceil would make
    // it 221.
    const double pixelWidth = std::ceil(style.width * scaleX - slack);
    const double pixelHeight = std::ceil(style.height * scaleY - slack);
    // Written as a negation so that NaN, which fails every comparison, also gives nullopt. It also
    // keeps renderText from converting such sizes to int.
    if (!(scaleX > 0 && scaleY > 0 && pixelWidth >= 1 && pixelHeight >= 1 &&
          rasterSizeAllowed(pixelWidth, pixelHeight)))
        return std::nullopt;
    return Rect{0, 0, pixelWidth / scaleX, pixelHeight / scaleY};
}

Raster renderText(const std::string& utf8, const TextStyle& style, double scaleX, double scaleY) {
    Raster raster;
    raster.scaleX = scaleX;
    raster.scaleY = scaleY;
    const std::optional<Rect> box = textBox(style, scaleX, scaleY);
    if (!box) {
        raster.stamp();
        return raster;
    }
    // Undoes the division in textBox. Rounding matters: a product just below the whole number
    // would otherwise be cut to one pixel less.
    raster.width = static_cast<int>(std::lround(box->w * scaleX));
    raster.height = static_cast<int>(std::lround(box->h * scaleY));

    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height));
    CairoPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scaleX, scaleY);

    ObjectPtr contextOwner(newContext(style));
    auto* context = static_cast<PangoContext*>(contextOwner.get());
    // Has to follow cairo_scale, because it copies the current transformation of cr into the
    // context.
    pango_cairo_update_context(cr.get(), context);
    const TextSetting setting = setText(context, utf8, style);
    GCharPtr valid(g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size())));
    const bool wrapped = style.fitted() ? setting.lines > 1 : style.wrap;
    ObjectPtr layoutOwner(newLayout(context, valid.get(), style, setting.size, wrapped));

    cairo_set_source_rgb(cr.get(), ((style.color >> 16) & 0xFF) / 255.0, ((style.color >> 8) & 0xFF) / 255.0,
                         (style.color & 0xFF) / 255.0);
    cairo_move_to(cr.get(), setting.originX, setting.originY);
    pango_cairo_show_layout(cr.get(), static_cast<PangoLayout*>(layoutOwner.get()));
    cr.reset();
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(surface.get());

    setRgbaFromPremultipliedArgb(raster, cairo_image_surface_get_data(surface.get()),
                                 cairo_image_surface_get_stride(surface.get()));
    raster.hit.assign(raster.rgba.size() / 4, true);  // a text field catches the pointer anywhere in its box
    raster.stamp();
    return raster;
}

}  // namespace ke
