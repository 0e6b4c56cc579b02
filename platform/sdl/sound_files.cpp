/*
 * Scans one directory, not its subdirectories, and maps each sound's stem to its file name, ending
 * early with what it has when the iteration fails.
 */
#include "platform/sdl/sound_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace ke {

namespace {
std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::map<std::string, std::string> soundFilesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::filesystem::path& p = it->path();
        const std::string ext = lowerCase(p.extension().string());
        if (ext != ".ogg" && ext != ".wav") continue;
        const std::string name = p.stem().string();
        auto [at, added] = files.emplace(name, p.filename().string());
        // Directory order is unspecified, so an OGG replaces a WAV already entered and a later WAV
        // is not added: door.ogg and door.wav give door.ogg in either order.
        if (!added && ext == ".ogg") at->second = p.filename().string();
    }
    return files;
}

}  // namespace ke
