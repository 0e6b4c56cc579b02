/*
 * Copies what the renderer has drawn into memory and writes images out as PNG through libpng. Both
 * halves rely on rows packed without padding, so a row's stride is width times channels
 * throughout. Failure comes back in the return value, and the writer also puts a reason in
 * `error`.
 */
#include "platform/sdl/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <png.h>

namespace ke {

bool writePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4)) {
        error = "not an RGB or RGBA image with pixels";
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    // libpng is told the stride but not the buffer's length, so it would read past the end of a
    // short one; 1280 by 720 RGB needs 3840 * 720 = 2764800 bytes.
    if (image.pixels.size() < rowBytes * static_cast<std::size_t>(image.height)) {
        error = "fewer pixel bytes than the image size needs";
        return false;
    }
    // libpng's simplified interface reports errors in the struct, with no longjmp.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Opened close-on-exec, as every file of the game is.
    std::FILE* out = std::fopen(file.c_str(), "wbe");
    if (out == nullptr) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    int ok = png_image_write_to_stdio(&png, out, 0, image.pixels.data(), static_cast<png_int_32>(rowBytes), nullptr);
    if (!ok) error = std::string(png.message) + " (" + file.string() + ")";
    png_image_free(&png);
    // Closing flushes buffered bytes, so a full disk may show only here; testing `ok` keeps an
    // earlier libpng message from being overwritten.
    if (std::fclose(out) != 0 && ok) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        ok = 0;
    }
    // A half-written picture is removed; whatever the path held before went when it was opened.
    if (!ok) std::remove(file.c_str());
    return ok != 0;
}

std::optional<Image> readRenderedPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    Image image{w, h, 3, {}};
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    // RGB24 is the bytes R, G, B in memory, the order the PNG wants.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), w * 3) != 0)
        return std::nullopt;
    return image;
}

}  // namespace ke
