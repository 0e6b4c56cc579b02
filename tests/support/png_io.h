#pragma once
// Reading and writing PNG files for image comparisons in tests, through cairo.
#include <filesystem>
#include <optional>

#include "engine/raster.h"

namespace ke::test {

// Writes the raster's straight RGBA pixels; false on failure.
bool writePng(const std::filesystem::path& file, const Raster& image);
// The file's pixels as straight RGBA (opaque files get alpha 255); nullopt on failure.
std::optional<Raster> readPng(const std::filesystem::path& file);

}  // namespace ke::test
