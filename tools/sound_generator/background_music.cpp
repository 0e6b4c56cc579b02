#include "sound_generator/background_music.h"

#include <array>
#include <cmath>
#include <vector>

#include "sound_generator/instruments.h"
#include "sound_generator/loop_buffer.h"
#include "sound_generator/loop_reverb.h"

namespace ke::sound {

namespace {

constexpr std::size_t kEighth = kMusicBeatSamples / 2;

struct Chord {
    int bass;
    std::array<int, 3> pad;
};

// Am F C G twice, then Dm Am F and E, whose G sharp leans back into the opening Am.
constexpr std::array<Chord, kMusicBars> kChords{{
    {45, {57, 60, 64}},
    {41, {53, 57, 60}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
    {45, {57, 60, 64}},
    {41, {53, 57, 60}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
    {50, {53, 57, 62}},
    {45, {57, 60, 64}},
    {41, {53, 57, 60}},
    {40, {56, 59, 64}},
}};

struct Tine {
    std::size_t eighth;  // position inside the bar
    int midi;
};

// The music-box tune, one row a bar; sparse so it never crowds the effects.
const std::array<std::vector<Tine>, kMusicBars> kMelody{{
    {{0, 76}, {2, 81}, {4, 79}, {5, 76}, {6, 72}},
    {{0, 77}, {2, 76}, {4, 72}, {6, 69}},
    {{0, 76}, {2, 79}, {4, 84}, {6, 83}},
    {{0, 79}, {3, 74}, {4, 71}, {6, 74}},
    {{0, 76}, {2, 81}, {4, 83}, {5, 84}, {6, 83}},
    {{0, 81}, {2, 77}, {4, 72}, {6, 77}},
    {{0, 79}, {2, 76}, {4, 72}, {6, 76}},
    {{0, 74}, {4, 71}},
    {{0, 77}, {2, 81}, {4, 86}, {6, 84}},
    {{0, 84}, {2, 81}, {4, 76}, {6, 72}},
    {{0, 77}, {2, 72}, {3, 74}, {4, 76}, {6, 77}},
    {{0, 80}, {2, 83}, {4, 76}, {7, 71}},
}};

// Downbeats a touch stronger, off-beats softer; nothing stands out.
double tineVelocity(std::size_t eighth) {
    if (eighth == 0) return 0.62;
    if (eighth % 2 == 0) return 0.52;
    return 0.42;
}

// A slow swell of the pad, a whole number of cycles per loop so it meets itself at the join.
double padBreath(std::size_t index) {
    constexpr double kCyclesPerLoop = 6.0;
    const double phase = kTwoPi * kCyclesPerLoop * static_cast<double>(index) / kMusicLoopSamples;
    return 1.0 + 0.18 * std::sin(phase);
}

}  // namespace

Samples renderBackgroundMusic() {
    LoopBuffer pad(kMusicLoopSamples);
    LoopBuffer tines(kMusicLoopSamples);
    LoopBuffer bass(kMusicLoopSamples);

    for (std::size_t bar = 0; bar < kMusicBars; ++bar) {
        const std::size_t barStart = bar * kMusicBarSamples;
        const Chord& chord = kChords[bar];
        for (int midi : chord.pad) addPadNote(pad, {barStart, kMusicBarSamples, static_cast<double>(midi), 1.0});
        addBassPulse(bass, {barStart, 0, static_cast<double>(chord.bass), 1.0});
        addBassPulse(bass, {barStart + 2 * kMusicBeatSamples, 0, static_cast<double>(chord.bass), 0.7});
        for (const Tine& t : kMelody[bar])
            addMusicBoxNote(tines,
                            {barStart + t.eighth * kEighth, 0, static_cast<double>(t.midi), tineVelocity(t.eighth)});
    }

    const Samples& padDry = pad.samples();
    const Samples& tinesDry = tines.samples();
    const Samples& bassDry = bass.samples();

    Samples send(kMusicLoopSamples);
    for (std::size_t i = 0; i < kMusicLoopSamples; ++i) send[i] = 0.5 * tinesDry[i] + 0.2 * padDry[i];
    const Samples room = loopReverb(send);

    Samples mix(kMusicLoopSamples);
    for (std::size_t i = 0; i < kMusicLoopSamples; ++i)
        mix[i] = 0.16 * padBreath(i) * padDry[i] + 0.45 * tinesDry[i] + 0.30 * bassDry[i] + 0.6 * room[i];
    normalizePeak(mix, kMusicPeakDb);
    return mix;
}

}  // namespace ke::sound
