#pragma once
// The sounds a directory holds, by asset name: the file's stem.
#include <filesystem>
#include <map>
#include <string>

namespace ke {

// Maps each .ogg or .wav file's stem (extension matched in any case) to its file name;
// when both exist the OGG wins. A missing or unreadable directory has no sounds.
std::map<std::string, std::string> soundFilesIn(const std::filesystem::path& dir);

}  // namespace ke
