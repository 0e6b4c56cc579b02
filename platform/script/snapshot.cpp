/*
 * Draws the stage's draw list into a Cairo image at display size and writes it as a PNG.
 * writeSnapshot takes the items in list order, later ones over earlier ones, and paint has
 * surfaceOf convert each raster before laying it down through its transform, alpha and clip.
 */
#include "platform/script/snapshot.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "engine/stage.h"

namespace ke {

namespace {

// Cairo wants premultiplied native-endian ARGB.
cairo_surface_t* surfaceOf(const Raster& r, std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(r.width) * r.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = &r.rgba[i * 4];
        const std::uint32_t a = p[3];
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto pre = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
        pixels[i] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                               r.width, r.height, r.width * 4);
}

void paint(cairo_t* cr, const Raster& r, const Affine& m, double alpha, const std::optional<Rect>& clip) {
    // The surface points into this vector without copying it, so it must outlive the surface.
    std::vector<std::uint32_t> pixels;
    cairo_surface_t* s = surfaceOf(r, pixels);
    cairo_save(cr);
    // Set before the transform, so the rectangle is in the picture's coordinates and not the
    // raster's.
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->w, clip->h);
        cairo_clip(cr);
    }
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace

bool writeSnapshot(Stage& stage, const std::filesystem::path& file, SnapshotLayers layers) {
    const int w = static_cast<int>(std::lround(Stage::kWidth * stage.displayScaleX()));
    const int h = static_cast<int>(std::lround(Stage::kHeight * stage.displayScaleY()));
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (const DrawItem& item : stage.drawList(layers == SnapshotLayers::Window)) {
        // The glow goes first, so the raster covers it.
        if (item.glow) paint(cr, *item.glow, item.glowTransform, item.alpha, item.clip);
        if (item.raster) paint(cr, *item.raster, item.transform, item.alpha, item.clip);
    }
    cairo_destroy(cr);
    // An image that could not be made fails here too, as Cairo hands back its error status.
    const bool ok = cairo_surface_write_to_png(target, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(target);
    return ok;
}

}  // namespace ke
