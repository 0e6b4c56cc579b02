#pragma once
// The game's sounds through SDL_mixer: one music track and overlapping effects.
// Without a sound device it plays silently, so the game still runs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <SDL_mixer.h>

#include "platform/audio.h"

namespace ke {

class MixerAudio final : public Audio {
public:
    // `files` maps sound names to files (WAV or OGG) in `soundDir`; `musicName` is the one
    // streamed as music, the rest are effects. Opens the sound device; owns SDL's audio subsystem.
    MixerAudio(std::filesystem::path soundDir, std::map<std::string, std::string> files,
               std::string musicName = "bgSound");
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool play(const std::string& name, double startMs, int loops) override;
    void stopAll() override;

    // True when no sound device could be opened and every play is silent.
    bool silent() const { return silent_; }
    bool musicPlaying() const;
    int effectsPlaying() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

    // Lets the audio subsystem go, once.
    void quitAudio();
    bool playMusic(const std::string& name, double startMs, int loops);
    bool playEffect(const std::string& name, double startMs, int loops);
    Mix_Chunk* effect(const std::string& name);
    Mix_Chunk* effectFrom(const std::string& name, Mix_Chunk* whole, double startMs);
    std::string pathOf(const std::string& name) const;

    std::filesystem::path soundDir_;
    std::map<std::string, std::string> files_;
    std::string musicName_;
    bool audioSubsystem_ = false;
    bool mixerOpen_ = false;
    bool silent_ = true;
    MusicPtr music_;
    bool musicLoadFailed_ = false;
    std::map<std::string, ChunkPtr> effects_;  // null entries: files that failed to load
    // Views into loaded effects that start part way in, kept while they may play.
    std::map<std::pair<std::string, std::uint32_t>, ChunkPtr> partialEffects_;
};

}  // namespace ke
