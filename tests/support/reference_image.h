#pragma once
// Pictures compared with reference images kept in tests/reference/.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/raster.h"

namespace ke::test {

// Rows of text, black on white, one line each; right-to-left text starts at the right.
// Each row is (text, BCP 47 language tag).
Raster textSheet(const std::vector<std::pair<std::string, std::string>>& rows, int width, int rowHeight);

// Passes when the picture matches the reference (small rasteriser differences allowed).
// A missing reference, or KE_UPDATE_REFERENCES=1, writes it and fails, asking for a look.
::testing::AssertionResult matchesReference(const Raster& picture, const std::filesystem::path& reference);

}  // namespace ke::test
