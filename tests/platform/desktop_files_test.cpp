/*
 * Checks how sounds are found in a folder and how pictures are written as PNG, using real files on
 * disk. Tests that need files make them in a temporary folder of their own. The sound listing is
 * compared as a whole map from name to file, so an extra entry fails as a missing one does.
 * Written pictures are read back through libpng and compared byte by byte, while refused ones must
 * give a reason and leave no file.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <png.h>
#include "tests/support/temp_dir.h"

#include "platform/sdl/screenshot.h"
#include "platform/sdl/sound_files.h"

namespace ke {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

TEST(DesktopSoundFiles, NamesSoundsByStem) {
    TempDir dir{"ke-desktop"};
    // The contents are no real sound, so the listing has to go by name. Of the two files with the
    // stem door, the .ogg one is expected, and the folder nested.ogg must not count as a sound.
    for (const char* f : {"bgSound.ogg", "click.wav", "door.WAV", "door.ogg", "notes.txt", "music.mp3"})
        std::ofstream(dir.path() / f) << "x";
    fs::create_directory(dir.path() / "nested.ogg");
    const std::map<std::string, std::string> expected{
        {"bgSound", "bgSound.ogg"}, {"click", "click.wav"}, {"door", "door.ogg"}};
    EXPECT_EQ(soundFilesIn(dir.path()), expected);
}

TEST(DesktopSoundFiles, AMissingDirectoryHasNoSounds) { EXPECT_TRUE(soundFilesIn("/nonexistent/ke-sounds").empty()); }

// Gives an image without pixels when the file cannot be opened or decoded, so the comparison in
// the caller fails instead of reading stray data.
Image readPng(const fs::path& file, int channels) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Image out;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return out;
    // Set after the header is read, which fills in the file's own format, and before the buffer is
    // sized, since PNG_IMAGE_SIZE depends on it.
    png.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    out = {static_cast<int>(png.width), static_cast<int>(png.height), channels, {}};
    out.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) out.pixels.clear();
    return out;
}

TEST(DesktopScreenshot, WritesPixelsThatReadBackTheSame) {
    TempDir dir{"ke-desktop"};
    for (int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        Image image{3, 2, channels, {}};
        // Each byte differs: with four channels the 24 values run from 0 to 23 * 11 = 253, still
        // within a byte, so swapped channels, pixels or rows would show.
        for (int i = 0; i < 3 * 2 * channels; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 11));
        const fs::path file = dir.path() / ("shot" + std::to_string(channels) + ".png");
        std::string error;
        ASSERT_TRUE(writePng(file, image, error)) << error;
        const Image back = readPng(file, channels);
        EXPECT_EQ(back.width, 3);
        EXPECT_EQ(back.height, 2);
        EXPECT_EQ(back.pixels, image.pixels);
    }
}

TEST(DesktopScreenshot, SaysWhyItCannotWrite) {
    TempDir dir{"ke-desktop"};
    struct Case {
        const char* what;
        Image image;
        fs::path file;
    };
    const Case cases[] = {
        {"no such directory", {1, 1, 3, {1, 2, 3}}, dir.path() / "missing" / "x.png"},
        {"too few bytes", {2, 2, 4, {1, 2, 3}}, dir.path() / "short.png"},
        {"grey is not offered", {1, 1, 1, {9}}, dir.path() / "grey.png"},
        {"no pixels", {0, 0, 3, {}}, dir.path() / "empty.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(writePng(c.file, c.image, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(c.file));
    }
}

}  // namespace
}  // namespace ke
