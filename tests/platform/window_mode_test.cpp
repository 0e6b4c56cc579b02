// Full screen or a window: the command line first, then the player's last choice, then full screen.
#include <gtest/gtest.h>

#include <random>

#include "platform/sdl/window_mode.h"

namespace ke {
namespace {

namespace fs = std::filesystem;

// Plays two starts of the program over one directory, each block with its own FileStoreProvider,
// so the second start can learn the first one's choice only from disk.
TEST(WindowMode, TheCommandLineThenTheKeptChoiceThenFullScreen) {
    // The random suffix keeps a record left by another run from answering the first-start check.
    const fs::path dir = fs::temp_directory_path() / ("ke-window-" + std::to_string(std::random_device{}()));
    {
        FileStoreProvider stores(dir);
        Store& record = stores.open(kWindowRecord);
        EXPECT_TRUE(startsFullScreen(record, std::nullopt)) << "a first start takes the screen";
        EXPECT_FALSE(startsFullScreen(record, false));
        keepFullScreen(record, false);
        // Peeked while the provider is still open, so a write made only on its destruction would
        // fail here.
        EXPECT_EQ(peekStoredValue(dir, kWindowRecord, kFullScreenKey), StoreValue(false)) << "written at once";
    }
    {
        FileStoreProvider stores(dir);
        Store& record = stores.open(kWindowRecord);
        EXPECT_FALSE(startsFullScreen(record, std::nullopt)) << "the next start keeps the window";
        EXPECT_TRUE(startsFullScreen(record, true)) << "--fullscreen overrides it";
        EXPECT_EQ(peekStoredValue(dir, kWindowRecord, kFullScreenKey), StoreValue(false))
            << "an override is for one run; the kept choice stays";
        // The string replaces the kept false, so true here can only be the default.
        record.set(kFullScreenKey, std::string("yes"));
        EXPECT_TRUE(startsFullScreen(record, std::nullopt)) << "a value of the wrong kind reads as no choice";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ke
