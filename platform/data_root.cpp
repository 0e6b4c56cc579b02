/*
 * Finds the data folder from the running binary's path in /proc, and falls back to KE_SOURCE_DIR
 * when no assets directory is found there.
 */
#include "platform/data_root.h"

namespace ke {

std::filesystem::path gameDataRoot() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = (self.parent_path() / KE_DATA_FROM_BIN).lexically_normal();
        if (std::filesystem::is_directory(installed / "assets", ec)) return installed;
    }
    return KE_SOURCE_DIR;
}

}  // namespace ke
