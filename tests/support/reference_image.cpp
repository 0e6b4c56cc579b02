/*
 * Draws rows of text into one picture and judges pictures against PNG files kept on disk. The
 * sheet is built by rendering each row by itself and copying its coverage onto a white background.
 * The comparison first deals with a reference that must be written, then with size, and only then
 * counts differing pixels, so the pixel loop can index both buffers alike.
 */
#include "tests/support/reference_image.h"

#include <algorithm>
#include <cstdlib>

#include "engine/text_raster.h"
#include "tests/support/png_io.h"

namespace ke::test {

Raster textSheet(const std::vector<std::pair<std::string, std::string>>& rows, int width, int rowHeight) {
    constexpr int kMargin = 10;
    Raster sheet;
    sheet.width = width;
    sheet.height = static_cast<int>(rows.size()) * rowHeight;
    // 255 in all four bytes makes the sheet white and opaque; the rows drawn later change colour
    // only.
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 255);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        TextStyle style;
        style.color = 0x000000;
        style.size = 24;
        style.width = width - 2 * kMargin;
        style.height = rowHeight;
        style.lang = rows[row].second;
        const Raster text = renderText(rows[row].first, style, 1, 1);
        for (int y = 0; y < text.height; ++y)
            for (int x = 0; x < text.width; ++x) {
                // Only the alpha of the rendered text matters here: as the ink is black, coverage
                // 255 gives 0, coverage 64 gives 191 and coverage 0 leaves white.
                const std::uint8_t coverage = text.rgba[(static_cast<std::size_t>(y) * text.width + x) * 4 + 3];
                std::uint8_t* out =
                    &sheet.rgba[(static_cast<std::size_t>(static_cast<int>(row) * rowHeight + y) * sheet.width + x +
                                 kMargin) *
                                4];
                out[0] = out[1] = out[2] = static_cast<std::uint8_t>(255 - coverage);
            }
    }
    return sheet;
}

::testing::AssertionResult matchesReference(const Raster& picture, const std::filesystem::path& reference) {
    const char* update = std::getenv("KE_UPDATE_REFERENCES");
    if ((update && std::string(update) == "1") || !std::filesystem::exists(reference)) {
        std::filesystem::create_directories(reference.parent_path());
        if (!writePng(reference, picture)) return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionFailure()
               << "wrote a new reference picture " << reference << "; look at it, then run again";
    }
    const auto expected = readPng(reference);
    if (!expected) return ::testing::AssertionFailure() << "cannot read " << reference;
    if (expected->width != picture.width || expected->height != picture.height)
        return ::testing::AssertionFailure() << reference << " is " << expected->width << "x" << expected->height
                                             << ", the picture " << picture.width << "x" << picture.height;
    // Small rasteriser differences are fine; a wrong glyph or fallback font is not.
    constexpr int kTolerance = 48;
    // A pixel counts once, by its worst colour channel; alpha is not compared.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(picture.rgba[i + c] - expected->rgba[i + c]));
        differing += worst > kTolerance;
    }
    const std::size_t pixels = picture.rgba.size() / 4;
    // More than one pixel in 200 fails the picture: of 64000 pixels, 320 may differ and 321 may
    // not. Multiplying instead of dividing keeps the limit exact for small pictures.
    if (differing * 200 > pixels) {
        const auto actual = std::filesystem::temp_directory_path() / (reference.stem().string() + ".actual.png");
        writePng(actual, picture);
        return ::testing::AssertionFailure()
               << differing << " of " << pixels << " pixels differ from " << reference << "; this run drew " << actual;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ke::test
