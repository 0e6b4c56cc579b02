/*
 * Finds the application's SVG icon, draws it with librsvg into a 64 by 64 Cairo image, converts
 * the pixels in place and hands them to SDL as the window's icon. A failure to load, draw or wrap
 * the picture returns false and leaves the window's icon unchanged.
 */
#include "platform/sdl/window_icon.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "platform/data_root.h"

namespace ke {

std::filesystem::path windowIconFile() {
    const std::filesystem::path data = gameDataRoot();
    const std::string name = std::string(KE_APP_ID) + ".svg";
    const auto installed = data.parent_path() / "icons/hicolor/scalable/apps" / name;
    // With an error code the check does not throw: a failed lookup falls through to the copy under
    // the data root, which is returned unchecked.
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
    return data / "assets/desktop" / name;
}

bool setWindowIcon(SDL_Window* window, const std::filesystem::path& svg) {
    constexpr int kSize = 64;  // what window managers show in a task bar, and scale from
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_file(svg.c_str(), &error), g_object_unref);
    if (error) g_error_free(error);
    if (!handle) return false;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(image.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, kSize, kSize};
    const bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error);
    if (error) g_error_free(error);
    if (!drawn) return false;
    cairo_surface_flush(image.get());
    // Cairo keeps colour multiplied by alpha; an icon wants it straight.
    unsigned char* pixels = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(pixels + y * stride);
        for (int x = 0; x < kSize; ++x) {
            // Alpha 0 would divide by zero, and 255 needs no change. Otherwise, a channel of 64 at
            // alpha 128 becomes (64 * 255 + 64) / 128 = 128; the cap at 255 keeps a channel from
            // spilling into its neighbour.
            const Uint32 p = row[x], a = p >> 24;
            if (a == 0 || a == 255) continue;
            auto straight = [&](int shift) { return std::min<Uint32>(255, ((p >> shift & 0xff) * 255 + a / 2) / a) << shift; };
            row[x] = (a << 24) | straight(16) | straight(8) | straight(0);
        }
    }
    // The surface borrows Cairo's pixels, so it must be freed before the image is destroyed on
    // return.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, kSize, kSize, 32, stride, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace ke
