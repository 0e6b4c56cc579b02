#include "platform/sdl/mixer_audio.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include <SDL.h>

namespace ke {

namespace {

constexpr int kEffectChannels = 16;

// `loops` counts repeats after the first play; the largest int means forever.
int effectLoops(int loops) {
    if (loops == INT_MAX) return -1;
    return loops < 0 ? 0 : loops;
}

// Mix_PlayMusic counts plays in total (0 and 1 both mean once).
int musicPlays(int loops) {
    if (loops == INT_MAX) return -1;
    return loops < 0 ? 1 : loops + 1;
}

// The file opened close-on-exec, so no program the game starts (the link opener) inherits
// it; SDL's own opening does not ask for that.
SDL_RWops* openSoundFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (file == nullptr) {
        SDL_SetError("cannot open %s", path.c_str());
        return nullptr;
    }
    return SDL_RWFromFP(file, SDL_TRUE);
}

}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void MixerAudio::MusicDeleter::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

MixerAudio::MixerAudio(std::filesystem::path soundDir, std::map<std::string, std::string> files, std::string musicName)
    : soundDir_(std::move(soundDir)), files_(std::move(files)), musicName_(std::move(musicName)) {
    std::string problem;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
    } else {
        audioSubsystem_ = true;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            problem = Mix_GetError();
        } else {
            mixerOpen_ = true;
            silent_ = false;
            Mix_AllocateChannels(kEffectChannels);
        }
    }
    if (!silent_) return;
    std::fprintf(stderr, "keyhole-escape: no sound device (%s); playing silently\n", problem.c_str());
    // Silence never asks for a device again: left up, the subsystem would keep polling for one.
    quitAudio();
}

void MixerAudio::quitAudio() {
    if (!audioSubsystem_) return;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
}

MixerAudio::~MixerAudio() {
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Views into effects go before the effects themselves.
    partialEffects_.clear();
    effects_.clear();
    music_.reset();
    if (mixerOpen_) Mix_CloseAudio();
    quitAudio();
}

bool MixerAudio::play(const std::string& name, double startMs, int loops) {
    if (!files_.contains(name)) return false;
    if (silent_) return true;
    return name == musicName_ ? playMusic(name, startMs, loops) : playEffect(name, startMs, loops);
}

void MixerAudio::stopAll() {
    if (silent_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

bool MixerAudio::musicPlaying() const { return !silent_ && Mix_PlayingMusic() != 0; }

int MixerAudio::effectsPlaying() const { return silent_ ? 0 : Mix_Playing(-1); }

std::string MixerAudio::pathOf(const std::string& name) const { return (soundDir_ / files_.at(name)).string(); }

bool MixerAudio::playMusic(const std::string& name, double startMs, int loops) {
    if (!music_ && !musicLoadFailed_) {
        if (SDL_RWops* file = openSoundFile(pathOf(name))) music_.reset(Mix_LoadMUS_RW(file, 1));
        if (!music_) {
            musicLoadFailed_ = true;
            std::fprintf(stderr, "keyhole-escape: cannot load music %s: %s\n", name.c_str(), Mix_GetError());
        }
    }
    if (!music_) return false;
    if (Mix_PlayMusic(music_.get(), musicPlays(loops)) != 0) return false;
    if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
    return true;
}

bool MixerAudio::playEffect(const std::string& name, double startMs, int loops) {
    Mix_Chunk* whole = effect(name);
    if (whole == nullptr) return false;
    Mix_Chunk* chunk = startMs > 0 ? effectFrom(name, whole, startMs) : whole;
    if (chunk == nullptr) return true;  // starts after its end: nothing to hear
    if (Mix_PlayChannel(-1, chunk, effectLoops(loops)) >= 0) return true;
    // Every channel is busy: the oldest effect gives way to the new one.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest < 0) return false;
    Mix_HaltChannel(oldest);
    return Mix_PlayChannel(oldest, chunk, effectLoops(loops)) >= 0;
}

Mix_Chunk* MixerAudio::effect(const std::string& name) {
    auto [it, inserted] = effects_.try_emplace(name);
    if (inserted) {
        if (SDL_RWops* file = openSoundFile(pathOf(name))) it->second.reset(Mix_LoadWAV_RW(file, 1));
        if (!it->second) {
            std::fprintf(stderr, "keyhole-escape: cannot load sound %s: %s\n", name.c_str(), Mix_GetError());
        }
    }
    return it->second.get();
}

// A chunk sharing the loaded samples from `startMs` on, so repeats also start there.
Mix_Chunk* MixerAudio::effectFrom(const std::string& name, Mix_Chunk* whole, double startMs) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return whole;
    const auto frameBytes = static_cast<std::uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const double frames = std::floor(startMs / 1000.0 * frequency);
    if (frames * frameBytes >= static_cast<double>(whole->alen)) return nullptr;
    const auto offset = static_cast<std::uint32_t>(frames) * frameBytes;

    auto& slot = partialEffects_[{name, offset}];
    if (!slot) {
        slot.reset(Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset));
        if (slot) slot->volume = whole->volume;
    }
    return slot ? slot.get() : whole;
}

}  // namespace ke
