#include "engine/text_raster.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <string>

namespace ke {

namespace {

// Larger fields mean a runaway scale, not text.
constexpr double kMaxRasterSide = 16384;
// Tried after the field's own font, before fontconfig's generic fallback (which would pick
// DejaVu for Arabic and Hebrew): keeps those scripts in the same design as Noto Sans.
constexpr char kFallbackFamilies[] = ",Noto Sans Arabic,Noto Sans Hebrew";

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
double blockLeft(PangoLayout* layout, TextStyle::Align align, double boxWidth, double blockWidth) {
    if (align == TextStyle::Align::Center) return (boxWidth - blockWidth) / 2;
    const PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
    const bool rightToLeft = first && first->resolved_dir == PANGO_DIRECTION_RTL;
    const bool atRight = (align == TextStyle::Align::Right) != rightToLeft;
    return atRight ? boxWidth - blockWidth : 0;
}

}  // namespace

std::optional<Rect> textBox(const TextStyle& style, double scaleX, double scaleY) {
    constexpr double slack = 1e-6;  // keeps float noise from adding a blank column
    const double pixelWidth = std::ceil(style.width * scaleX - slack);
    const double pixelHeight = std::ceil(style.height * scaleY - slack);
    if (!(scaleX > 0 && scaleY > 0 && pixelWidth >= 1 && pixelHeight >= 1 && pixelWidth <= kMaxRasterSide &&
          pixelHeight <= kMaxRasterSide))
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
    raster.width = static_cast<int>(std::lround(box->w * scaleX));
    raster.height = static_cast<int>(std::lround(box->h * scaleY));

    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height));
    CairoPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scaleX, scaleY);

    ObjectPtr contextOwner(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    auto* context = static_cast<PangoContext*>(contextOwner.get());
    makeDeterministic(context);
    pango_context_set_language(context, pango_language_from_string(style.lang.empty() ? "en" : style.lang.c_str()));
    pango_cairo_update_context(cr.get(), context);

    ObjectPtr layoutOwner(pango_layout_new(context));
    auto* layout = static_cast<PangoLayout*>(layoutOwner.get());
    FontDescriptionPtr font(pango_font_description_new());
    const std::string families = style.font + kFallbackFamilies;
    pango_font_description_set_family(font.get(), families.c_str());
    pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font.get(), std::max(0.0, style.size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());
    pango_layout_set_auto_dir(layout, TRUE);
    pango_layout_set_alignment(layout, pangoAlignment(style.align));
    if (style.wrap) {
        pango_layout_set_width(layout, static_cast<int>(std::lround(style.width * PANGO_SCALE)));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    GCharPtr valid(g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size())));
    pango_layout_set_text(layout, valid.get(), -1);

    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    const double blockWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    const double blockHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    const double x = style.wrap ? 0.0
                                : blockLeft(layout, style.align, style.width, blockWidth) -
                                      static_cast<double>(logical.x) / PANGO_SCALE;
    const double y = (style.height - blockHeight) / 2 - static_cast<double>(logical.y) / PANGO_SCALE;

    cairo_set_source_rgb(cr.get(), ((style.color >> 16) & 0xFF) / 255.0, ((style.color >> 8) & 0xFF) / 255.0,
                         (style.color & 0xFF) / 255.0);
    cairo_move_to(cr.get(), x, y);
    pango_cairo_show_layout(cr.get(), layout);
    cr.reset();
    cairo_surface_flush(surface.get());

    setRgbaFromPremultipliedArgb(raster, cairo_image_surface_get_data(surface.get()),
                                 cairo_image_surface_get_stride(surface.get()));
    raster.hit.assign(raster.rgba.size() / 4, 1);  // a text field catches the pointer anywhere in its box
    raster.stamp();
    return raster;
}

}  // namespace ke
