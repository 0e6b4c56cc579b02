/*
 * Opens the path, checks on the open descriptor that it is a regular file, then reads it piece by
 * piece up to the limit. Once the file is open the outcome stands at Unreadable until its end is
 * reached, so an early return reports failure without setting it again.
 */
#include "engine/file_bytes.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ke {

FileBytes readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    FileBytes result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        result.outcome = errno == ENOENT ? FileBytes::Outcome::Missing : FileBytes::Outcome::Unreadable;
        return result;
    }
    result.outcome = FileBytes::Outcome::Unreadable;
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        result.error = statted ? 0 : errno;  // none: it is no regular file
        ::close(fd);
        return result;
    }
    const auto tooLarge = [&] {
        ::close(fd);
        // Drops what was read so far, so that no caller takes a part for the whole.
        result.bytes.clear();
        result.outcome = FileBytes::Outcome::TooLarge;
        return result;
    };
    // A size equal to the limit passes.
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal broke off the read; it is tried again.
            if (errno == EINTR) continue;
            result.error = errno;
            ::close(fd);
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
        if (result.bytes.size() > limit) return tooLarge();  // it grew while being read
    }
    ::close(fd);
    result.outcome = FileBytes::Outcome::Read;
    return result;
}

}  // namespace ke
