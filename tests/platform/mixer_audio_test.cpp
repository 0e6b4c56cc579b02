/*
 * Runs the real mixer against SDL's dummy sound driver, and once against a driver that does not
 * exist. Small WAV files are written into a temporary directory for each test, and the mixer finds
 * them through a map from sound name to file name. The driver is chosen through an environment
 * variable, which has to be set before the mixer is constructed. Several tests depend on real time
 * passing, so they compare sound lengths with sleeps that leave a margin on both sides.
 */
#include "platform/sdl/mixer_audio.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include <fcntl.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace ke {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::TempDir;

// Shifts the bytes out lowest first, so the file is the same whatever the byte order of the
// machine: 22050 in four bytes is 22 56 00 00 in hex.
void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV of a sine tone.
void writeSineWav(const fs::path& path, int milliseconds, double hertz = 440) {
    constexpr std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * static_cast<std::uint32_t>(milliseconds) / 1000);
    // Two bytes for each mono sample: 100 ms at 22050 Hz is 2205 samples, or 4410 bytes.
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the format chunk and 8 of the
    // data header make 36, plus the samples.
    writeLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);  // format chunk size
    writeLittleEndian(out, 1, 2);   // PCM
    writeLittleEndian(out, 1, 2);   // mono
    writeLittleEndian(out, rate, 4);
    writeLittleEndian(out, rate * 2, 4);  // bytes per second
    writeLittleEndian(out, 2, 2);         // bytes per frame
    writeLittleEndian(out, 16, 2);        // bits per sample
    out << "data";
    writeLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A peak of 8000 stays well within the 16-bit range of 32767, so the cast cannot overflow.
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hertz * t));
        writeLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
}

// Sets the SDL driver variable for its lifetime and then puts back the old value, or removes the
// variable if there was none.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* value = std::getenv("SDL_AUDIODRIVER")) saved_ = value;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (saved_) ::setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

// Polls every 10 ms and returns as soon as the condition holds, so a generous limit costs time
// only on failure. The condition is tested at least once, even with a limit of zero.
bool waitFor(const auto& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class MixerAudioSounds : public testing::Test {
protected:
    void SetUp() override {
        writeSineWav(temp.path() / "click.wav", 100);
        writeSineWav(temp.path() / "bgSound.wav", 300, 220);
    }
    // The last entry names a file that SetUp does not write: a known sound that cannot be loaded.
    std::map<std::string, std::string> files() const {
        return {{"bgSound", "bgSound.wav"}, {"click", "click.wav"}, {"gone", "missing.wav"}};
    }

    TempDir temp;
};

// SDL's dummy driver takes sound like a real device, so the real mixing path runs without one.
class MixerAudioOnDummyDevice : public MixerAudioSounds {
protected:
    // Set while the fixture is constructed and restored after the test body, so it covers the
    // whole life of each mixer made there.
    ScopedAudioDriver driver{"dummy"};
};

TEST_F(MixerAudioOnDummyDevice, PlaysKnownSoundsAndRefusesOthers) {
    MixerAudio audio(temp.path(), files());
    ASSERT_FALSE(audio.silent());

    EXPECT_FALSE(audio.play("nosuch", 0, 0));
    // The refused sound must not have taken a channel.
    EXPECT_EQ(audio.effectsPlaying(), 0);

    EXPECT_TRUE(audio.play("click", 0, 0));
    EXPECT_EQ(audio.effectsPlaying(), 1);
    // Effects and music are tracked apart: a playing click does not count as music.
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(audio.play("bgSound", 0, INT_MAX));
    EXPECT_TRUE(audio.musicPlaying());

    audio.stopAll();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.effectsPlaying(), 0);
}

// The music streams from its file while it plays; a link opener started meanwhile must not
// inherit that descriptor.
TEST_F(MixerAudioOnDummyDevice, FilesOfPlayingSoundsAreHeldCloseOnExec) {
    MixerAudio audio(temp.path(), files());
    ASSERT_TRUE(audio.play("bgSound", 0, INT_MAX));
    ASSERT_TRUE(audio.play("click", 0, 0));
    // The links under /proc/self/fd show resolved paths, so the directory must be resolved too or
    // the prefix test below could miss.
    const std::string dir = fs::canonical(temp.path()).string();
    int held = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = fs::read_symlink(entry.path(), ec).string();
        // Skips entries whose link cannot be read and descriptors on files elsewhere; rfind from
        // position 0 is a prefix test.
        if (ec || target.rfind(dir, 0) != 0) continue;
        ++held;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << target;
    }
    // At least one must be found, otherwise the loop would pass without having checked a
    // descriptor.
    EXPECT_GE(held, 1) << "the music is read as it plays";
}

TEST_F(MixerAudioOnDummyDevice, KnownSoundWhoseFileIsMissingDoesNotPlay) {
    MixerAudio audio(temp.path(), files());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.play("gone", 0, 0));
    // A second try fails in the same way: the first failure does not leave the name looking
    // loaded.
    EXPECT_FALSE(audio.play("gone", 0, 0));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("gone"), std::string::npos) << errors;
    EXPECT_EQ(audio.effectsPlaying(), 0);
}

TEST_F(MixerAudioOnDummyDevice, EffectsOverlapAndTheOldestGivesWayWhenChannelsRunOut) {
    MixerAudio audio(temp.path(), files());
    // Endless loops keep an effect from finishing by itself, so the count depends on the channels
    // alone.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(audio.play("click", 0, INT_MAX));
    EXPECT_EQ(audio.effectsPlaying(), 3);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(audio.play("click", 0, INT_MAX));
    // 3 + 20 makes 23 plays for 16 channels. Each play still succeeds, so seven earlier ones have
    // given way.
    EXPECT_EQ(audio.effectsPlaying(), 16);
}

TEST_F(MixerAudioOnDummyDevice, LoopsCountRepeatsAfterTheFirstPlay) {
    MixerAudio audio(temp.path(), files());
    // Forever: a 100 ms effect is still going long after its length.
    ASSERT_TRUE(audio.play("click", 0, INT_MAX));
    // Four times the length of the click, so only a repeating one can still be playing.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(audio.effectsPlaying(), 1);
    audio.stopAll();

    // No repeats: it ends on its own.
    ASSERT_TRUE(audio.play("click", 0, 0));
    EXPECT_TRUE(waitFor([&] { return audio.effectsPlaying() == 0; }, 3000ms));

    // One repeat of the 300 ms music lasts about 600 ms, not 300.
    ASSERT_TRUE(audio.play("bgSound", 0, 1));
    // 420 ms lies between one play of 300 ms and two of 600, which tells a repeat from a single
    // play.
    std::this_thread::sleep_for(420ms);
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_TRUE(waitFor([&] { return !audio.musicPlaying(); }, 3000ms));
}

TEST_F(MixerAudioOnDummyDevice, StartsPartWayIn) {
    MixerAudio audio(temp.path(), files());
    // Half way into the 100 ms click; looping keeps it going until it is counted.
    ASSERT_TRUE(audio.play("click", 50, INT_MAX));
    EXPECT_EQ(audio.effectsPlaying(), 1);
    audio.stopAll();
    // Starting past the end is a known sound with nothing left to hear.
    EXPECT_TRUE(audio.play("click", 5000, 0));
    EXPECT_EQ(audio.effectsPlaying(), 0);
    ASSERT_TRUE(audio.play("bgSound", 100, 0));
    EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(MixerAudioOnDummyDevice, PlaysOggVorbis) {
    const fs::path ogg = temp.path() / "tone.ogg";
    const std::string command =
        "sox -q '" + (temp.path() / "click.wav").string() + "' '" + ogg.string() + "' 2>/dev/null";
    // The OGG file comes from an outside tool, so a machine without it, or without its OGG
    // support, skips the test instead of failing it.
    if (std::system(command.c_str()) != 0 || !fs::exists(ogg)) GTEST_SKIP() << "sox cannot write OGG here";
    MixerAudio audio(temp.path(), {{"bgSound", "tone.ogg"}, {"effect", "tone.ogg"}});
    EXPECT_TRUE(audio.play("effect", 0, INT_MAX));
    EXPECT_EQ(audio.effectsPlaying(), 1);
    EXPECT_TRUE(audio.play("bgSound", 0, INT_MAX));
    EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(MixerAudioSounds, WithoutASoundDevicePlaysSilentlyAndSaysSoOnce) {
    // Uses the base fixture, because the dummy driver of the derived one would open successfully.
    ScopedAudioDriver driver("nonexistent");
    testing::internal::CaptureStderr();
    std::string errors;
    {
        MixerAudio audio(temp.path(), files());
        EXPECT_TRUE(audio.silent());
        // Without a device play still tells known names from unknown ones, so callers see the same
        // answers, but nothing is reported as playing.
        EXPECT_TRUE(audio.play("click", 0, 0));
        EXPECT_TRUE(audio.play("bgSound", 0, INT_MAX));
        EXPECT_TRUE(audio.play("click", 20, 3));
        EXPECT_FALSE(audio.play("nosuch", 0, 0));
        EXPECT_FALSE(audio.musicPlaying());
        EXPECT_EQ(audio.effectsPlaying(), 0);
        audio.stopAll();
        // The capture ends while the mixer is still alive, after every call that might have
        // repeated the message.
        errors = testing::internal::GetCapturedStderr();
    }
    const std::string announcement = "playing silently";
    const auto first = errors.find(announcement);
    ASSERT_NE(first, std::string::npos) << errors;
    // A second search from just past the first hit proves that the message appears once.
    EXPECT_EQ(errors.find(announcement, first + 1), std::string::npos) << errors;
    // The message must open the captured text, not merely occur in it.
    EXPECT_EQ(errors.rfind("keyhole-escape: no sound device (", 0), 0u) << errors;
}

}  // namespace
}  // namespace ke
