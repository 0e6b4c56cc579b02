/*
 * Tests the sound generator from the bytes of its WAV files up to the finished music loop. The WAV
 * tests pin quantising and the header, and the shipped assets are compared with a new rendering.
 * Each effect goes through the same set of checks on length, level, silent ends and repeatability.
 * The loop tests strike the same sound early and close to the join, rotate one result onto the
 * other and expect them to match, while the music's own tests share a single rendering.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sound_generator/background_music.h"
#include "sound_generator/instruments.h"
#include "sound_generator/loop_buffer.h"
#include "sound_generator/loop_reverb.h"
#include "sound_generator/signal.h"
#include "sound_generator/sound_effects.h"
#include "sound_generator/sound_set.h"
#include "sound_generator/wav_file.h"

namespace ke::sound {
namespace {

namespace fs = std::filesystem;

// Rendering the music takes a moment; every test shares one copy.
const Samples& music() {
    // Rendered on the first call and kept until the program ends.
    static const Samples rendered = renderBackgroundMusic();
    return rendered;
}

// Starts at the highest byte and shifts down to the lowest: the bytes 0x22, 0x56 give 0x56, then
// 0x5622, which is 22050.
std::uint32_t readLittle(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::string readTag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// A file that cannot be opened gives an empty vector, which never equals an encoded WAV, as that
// has at least its header.
std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- WAV files -----------------------------------------------------------------------

TEST(WavFile, QuantisesRoundingAndSaturating) {
    struct Case {
        double sample;
        std::int16_t expected;
    };
    // The expected values fit a scale of 32767 with halves rounded away from zero: 0.5 is 16383.5
    // and becomes 16384. Saturation is symmetric, so the lower limit is -32767, not -32768.
    const Case cases[] = {
        {0.0, 0}, {1e-6, 0}, {0.5, 16384}, {-0.5, -16384}, {1.0, 32767}, {-1.0, -32767}, {1.5, 32767}, {-3.0, -32767},
    };
    for (const Case& c : cases) EXPECT_EQ(toPcm16(c.sample), c.expected) << "sample " << c.sample;
}

TEST(WavFile, HeaderDescribesMono16BitPcm) {
    const Samples samples{0.0, 0.25, -1.0};
    const std::vector<std::uint8_t> bytes = encodeWav(samples, 22050);

    // A 44-byte header and two bytes for each of the three samples make 50. This is an ASSERT
    // because the reads below index the buffer directly.
    ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
    EXPECT_EQ(readTag(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, here 50 - 8 = 42.
    EXPECT_EQ(readLittle(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(readTag(bytes, 8), "WAVE");
    EXPECT_EQ(readTag(bytes, 12), "fmt ");
    EXPECT_EQ(readLittle(bytes, 16, 4), 16u);
    EXPECT_EQ(readLittle(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(readLittle(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(readLittle(bytes, 24, 4), 22050u);
    // Bytes per second: 22050 samples of two bytes each. The next field is the size of one sample
    // frame, two bytes for mono at 16 bits.
    EXPECT_EQ(readLittle(bytes, 28, 4), 44100u);
    EXPECT_EQ(readLittle(bytes, 32, 2), 2u);
    EXPECT_EQ(readLittle(bytes, 34, 2), 16u);
    EXPECT_EQ(readTag(bytes, 36), "data");
    EXPECT_EQ(readLittle(bytes, 40, 4), 6u);
    // The samples start at byte 44, so the second one is at 46: 0.25 * 32767 = 8191.75, rounded to
    // 8192.
    EXPECT_EQ(static_cast<std::int16_t>(readLittle(bytes, 46, 2)), 8192);
    EXPECT_EQ(static_cast<std::int16_t>(readLittle(bytes, 48, 2)), -32767);
}

TEST(WavFile, UnwritablePathThrows) {
    EXPECT_THROW(writeWav("/nonexistent-folder/for/sure/x.wav", Samples{0.0}), std::runtime_error);
}

// The shipped files must be what the generator makes now, byte for byte: a change to
// the synthesis without regenerating (generate-sounds target) fails here.
TEST(GameSounds, ShippedFilesMatchTheGenerator) {
    for (const GeneratedSound& sound : gameSounds()) {
        SCOPED_TRACE(std::string(sound.fileName));
        const fs::path shipped = fs::path(KE_SOURCE_DIR) / "assets" / "sounds" / sound.fileName;
        ASSERT_TRUE(fs::exists(shipped));
        // The music comes from the shared copy, which saves a second rendering.
        const Samples rendered = sound.fileName == "bgSound.wav" ? music() : sound.render();
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both files.
        EXPECT_TRUE(readFile(shipped) == encodeWav(rendered)) << "stale: rebuild the generate-sounds target";
    }
}

// --- Effects -------------------------------------------------------------------------

struct EffectCase {
    const char* name;
    std::function<Samples()> render;
    double minSeconds;
    double maxSeconds;
};

class Effect : public testing::TestWithParam<EffectCase> {};

TEST_P(Effect, LastsAboutAsLongAsAsked) {
    const double seconds = secondsAt(GetParam().render().size());
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(Effect, PeaksAtMinusThreeWithoutClipping) {
    const Samples samples = GetParam().render();
    // The level is held from both sides, so an effect that became quieter fails just as a louder
    // one does.
    EXPECT_NEAR(gainToDb(peakOf(samples)), kEffectPeakDb, 0.05);
    EXPECT_TRUE(
        std::all_of(samples.begin(), samples.end(), [](double s) { return std::isfinite(s) && std::abs(s) < 1.0; }));
}

// A hard start or stop clicks when the game fires the effect; both ends fade to silence.
TEST_P(Effect, StartsAndEndsInSilence) {
    const Samples samples = GetParam().render();
    // front() and back() need a buffer that is not empty.
    ASSERT_GT(samples.size(), 100u);
    EXPECT_EQ(toPcm16(samples.front()), 0);
    EXPECT_EQ(toPcm16(samples.back()), 0);

    // One silent sample at either end would not prove a fade, so the whole first and last
    // millisecond must stay below a quarter of the effect's overall RMS level.
    const std::size_t edge = samplesFor(0.001);
    const Samples head(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(edge));
    const Samples tail(samples.end() - static_cast<std::ptrdiff_t>(edge), samples.end());
    EXPECT_LT(rmsOf(head), 0.25 * rmsOf(samples));
    EXPECT_LT(rmsOf(tail), 0.25 * rmsOf(samples));
}

// Two renderings in one process must agree exactly, which fails if state or unseeded randomness
// carries over between calls. The byte comparison with the shipped files relies on this.
TEST_P(Effect, IsTheSameOnEveryRun) { EXPECT_EQ(GetParam().render(), GetParam().render()); }

// The last argument names the tests after the cases, as in
// GameEffects/Effect.StartsAndEndsInSilence/door, so a case name may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(GameEffects, Effect,
                         testing::Values(EffectCase{"door", renderDoorOpen, 1.0, 1.4},
                                         EffectCase{"drawer", renderDrawerOpen, 0.4, 0.6},
                                         EffectCase{"keypad", renderKeypadBeep, 0.08, 0.16}),
                         [](const testing::TestParamInfo<EffectCase>& param) { return std::string(param.param.name); });

TEST(KeypadBeep, SoundsBetween1000And1400Hz) {
    const Samples beep = renderKeypadBeep();
    // A tone crosses zero twice in each cycle, so half the sign changes divided by the length is
    // its frequency: 240 crossings in 0.1 seconds are 1200 Hz.
    int crossings = 0;
    for (std::size_t i = 1; i < beep.size(); ++i)
        if ((beep[i - 1] < 0.0) != (beep[i] < 0.0)) ++crossings;
    const double hz = crossings / 2.0 / secondsAt(beep.size());
    EXPECT_GT(hz, 1000.0);
    EXPECT_LT(hz, 1400.0);
}

// --- The music loop ------------------------------------------------------------------

TEST(LoopBuffer, WritesPastTheEndIntoTheStart) {
    // Positions are taken modulo the length: 13 lands on 3 and adds to what is there, 1.0 + 0.5 =
    // 1.5, and 29 lands on 9 after passing the end twice.
    LoopBuffer loop(10);
    loop.add(3, 1.0);
    loop.add(13, 0.5);
    loop.add(29, 2.0);
    EXPECT_EQ(loop.samples(), (Samples{0, 0, 0, 1.5, 0, 0, 0, 0, 0, 2.0}));
}

// Moves each sample later by the given amount and wraps the end round to the start: {a, b, c}
// rotated by 1 is {c, a, b}.
Samples rotated(const Samples& samples, std::size_t by) {
    Samples out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[(i + by) % samples.size()] = samples[i];
    return out;
}

// Walks the length of the first argument, so the second must be at least as long.
double largestDifference(const Samples& a, const Samples& b) {
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// On a loop there is no "end": a note struck just before the join must sound exactly like
// the same note struck anywhere else, its ring carried over into the start.
TEST(MusicVoices, SoundTheSameWhereverTheyFallOnTheLoop) {
    struct Case {
        const char* name;
        void (*add)(LoopBuffer&, const Note&);
    };
    const Case cases[] = {{"pad", addPadNote}, {"music box", addMusicBoxNote}, {"bass", addBassPulse}};
    const std::size_t length = samplesFor(6.0);
    const std::size_t early = samplesFor(0.5);
    // On this six-second loop the late note starts at 5.7 seconds and is one second long, so 0.7
    // seconds of it fall past the join. Rotating the early result by 5.2 seconds should line the
    // two up.
    const std::size_t late = length - samplesFor(0.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopBuffer atStart(length);
        LoopBuffer atJoin(length);
        c.add(atStart, {early, samplesFor(1.0), 69.0, 1.0});
        c.add(atJoin, {late, samplesFor(1.0), 69.0, 1.0});
        // Two silent buffers would match as well, so the voice must first be shown to sound.
        ASSERT_GT(peakOf(atStart.samples()), 0.1);
        EXPECT_LT(largestDifference(rotated(atStart.samples(), late - early), atJoin.samples()), 1e-6);
    }
}

// The room's echoes of the last bar must already be sounding in the first.
TEST(LoopReverb, EchoesWrapAroundTheJoin) {
    const std::size_t length = samplesFor(1.0);
    const std::size_t early = 100;
    // The click falls 50 samples before the end, so an echo that comes later than that has to
    // appear at the start of the buffer.
    const std::size_t late = length - 50;
    Samples clickEarly(length, 0.0);
    Samples clickLate(length, 0.0);
    clickEarly[early] = 1.0;
    clickLate[late] = 1.0;
    const Samples wetEarly = loopReverb(clickEarly);
    const Samples wetLate = loopReverb(clickLate);
    ASSERT_GT(peakOf(wetEarly), 0.01);
    EXPECT_LT(largestDifference(rotated(wetEarly, late - early), wetLate), 1e-6);
}

TEST(BackgroundMusic, IsAWholeNumberOfBarsBetween32And40Seconds) {
    // A loop cut inside a bar would break the beat each time it repeats.
    EXPECT_EQ(music().size() % kMusicBarSamples, 0u);
    EXPECT_GE(secondsAt(music().size()), 32.0);
    EXPECT_LE(secondsAt(music().size()), 40.0);
}

TEST(BackgroundMusic, PeaksAtMinusSixAndStaysAudible) {
    EXPECT_NEAR(gainToDb(peakOf(music())), kMusicPeakDb, 0.05);
    EXPECT_GT(gainToDb(rmsOf(music())), -24.0);
}

// Played on repeat, the step from the last sample to the first is an ordinary one,
// no bigger than the steps the music takes everywhere else.
TEST(BackgroundMusic, JoinIsNoBiggerAStepThanTheMusicTakes) {
    const Samples& loop = music();
    std::vector<double> steps;
    steps.reserve(loop.size());
    for (std::size_t i = 1; i < loop.size(); ++i) steps.push_back(std::abs(loop[i] - loop[i - 1]));
    // nth_element puts the step of rank 90 percent in this place, with none larger before it: of
    // 1000 steps, index 900 has 900 that are no larger. The join is held to that step rather than
    // to the largest, which one sharp attack could make very big.
    const auto p90 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10);
    std::nth_element(steps.begin(), p90, steps.end());
    EXPECT_LE(std::abs(loop.front() - loop.back()), *p90);
}

}  // namespace
}  // namespace ke::sound
