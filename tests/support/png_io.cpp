/*
 * Converts between the engine's straight RGBA rasters and cairo's premultiplied 32-bit surfaces,
 * so that pictures can be stored as PNG files. Writing checks the raster, premultiplies it pixel
 * by pixel into a surface and lets cairo encode that. Reading goes the other way: cairo decodes
 * the file, the result is repainted into one known format, and the raster code turns it back into
 * straight RGBA. An owning pointer holds each surface, so early returns release it too.
 */
#include "tests/support/png_io.h"

#include <cairo.h>

#include <cstring>
#include <memory>

namespace ke::test {

namespace {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceFree>;

}  // namespace

bool writePng(const std::filesystem::path& file, const Raster& image) {
    // The loop below reads four bytes for each pixel, so a shorter buffer would be read past its
    // end.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) return false;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows are stepped by cairo's stride, which may be larger than width * 4.
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get()));
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x) {
            const std::uint8_t* p = &image.rgba[(y * image.width + x) * 4];
            // Adding 127 rounds the division to nearest: 200 at alpha 128 becomes 25727 / 255 =
            // 100, and alpha 255 leaves the value unchanged.
            auto pre = [a = p[3]](std::uint32_t c) { return (c * a + 127) / 255; };
            const std::uint32_t argb = std::uint32_t{p[3]} << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
            std::memcpy(data + y * stride + x * 4, &argb, sizeof argb);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::optional<Raster> readPng(const std::filesystem::path& file) {
    SurfacePtr loaded(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    Raster image;
    image.width = cairo_image_surface_get_width(loaded.get());
    image.height = cairo_image_surface_get_height(loaded.get());
    // Repaint into ARGB32 so every PNG colour type reads the same way.
    SurfacePtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    cairo_t* cr = cairo_create(argb.get());
    cairo_set_source_surface(cr, loaded.get(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb.get());
    setRgbaFromPremultipliedArgb(image, cairo_image_surface_get_data(argb.get()),
                                 cairo_image_surface_get_stride(argb.get()));
    return image;
}

}  // namespace ke::test
