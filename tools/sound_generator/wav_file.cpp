/*
 * Encodes samples as a WAV image in memory, a 44-byte header followed by 16-bit values, and then
 * writes it to disk in one go, replacing an existing file.
 */
#include "sound_generator/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace ke::sound {

namespace {
void put(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// WAV is little-endian whatever the host is.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}
}  // namespace

std::int16_t toPcm16(double sample) {
    // Scaling by 32767 on both sides keeps it symmetric: -1.0 becomes -32767, and -32768 never
    // occurs.
    const double scaled = std::round(std::clamp(sample, -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

std::vector<std::uint8_t> encodeWav(const Samples& samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // Counts everything after this field: 36 more header bytes plus the data. For 2646 samples the
    // data is 5292 bytes and this holds 5328.
    putLittle(out, 36 + dataBytes, 4);
    put(out, "WAVE");
    put(out, "fmt ");
    putLittle(out, 16, 4);  // size of the PCM format block
    putLittle(out, 1, 2);   // PCM
    putLittle(out, kChannels, 2);
    putLittle(out, rate, 4);
    putLittle(out, rate * kChannels * kBytesPerSample, 4);
    putLittle(out, kChannels * kBytesPerSample, 2);
    putLittle(out, 8 * kBytesPerSample, 2);
    put(out, "data");
    putLittle(out, dataBytes, 4);
    // Going through uint16_t keeps the two's complement bits, so -1 is stored as FF FF.
    for (double s : samples) putLittle(out, static_cast<std::uint16_t>(toPcm16(s)), 2);
    return out;
}

void writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
    const std::vector<std::uint8_t> bytes = encodeWav(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows up in the check below.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace ke::sound
