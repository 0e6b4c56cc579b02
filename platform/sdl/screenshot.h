#pragma once
// Pictures of the window as PNG files, for tests and for checking the layout by eye.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace ke {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;                  // 3: R, G, B; 4: R, G, B, A (straight alpha)
    std::vector<std::uint8_t> pixels;  // rows of width * channels bytes, top row first
};

// Writes an 8-bit RGB or RGBA image; on failure returns false and says why in `error`.
bool writePng(const std::filesystem::path& file, const Image& image, std::string& error);

// What the renderer has drawn so far (call before presenting), as RGB; empty when the
// renderer cannot read its pixels back.
std::optional<Image> readRenderedPixels(SDL_Renderer* renderer);

}  // namespace ke
