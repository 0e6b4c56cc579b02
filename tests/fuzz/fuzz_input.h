#pragma once
// What the readers' fuzz targets share: the entry libFuzzer calls, a scratch directory in
// memory for readers that take a file, and a loud stop when a reader breaks its promise.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace ke::fuzz {

// A directory of this process's own, emptied by each call.
const std::filesystem::path& scratch();
void clearScratch();
void writeFile(const std::filesystem::path& file, std::string_view bytes);
// Prints what broke and aborts, so the fuzzer keeps the input.
[[noreturn]] void broken(const std::string& what);

}  // namespace ke::fuzz
