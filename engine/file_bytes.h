#pragma once
// Reading a whole file of the game's data without leaving its descriptor to a child
// process (the link opener runs another program).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ke {

struct FileBytes {
    // Unreadable: it exists but is no regular file, or reading it failed; TooLarge: it holds
    // more bytes than the reader allows, and none were kept.
    enum class Outcome { Missing, Read, Unreadable, TooLarge } outcome = Outcome::Missing;
    std::string bytes;
    int error = 0;  // errno of the failure
};

// Opens close-on-exec and non-blocking, so a FIFO in the file's place cannot hang the game.
// At most `limit` bytes are read: a larger file is TooLarge, unread.
FileBytes readRegularFile(const std::filesystem::path& path, std::size_t limit = SIZE_MAX);

}  // namespace ke
