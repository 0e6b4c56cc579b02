/*
 * Plays music and effects through the stage's Audio, with the music governed by the mute flag and
 * by whether the application is in front. The constructor's focus handler only records the latter.
 * enterStartPage adds a second pair of focus handlers that stop and restart the music, and
 * removeEventFun takes away just that pair.
 */
#include "app/sound.h"

#include "engine/stage.h"
#include "platform/audio.h"

namespace ke {

namespace {
constexpr int kForever = 2147483647;
}

Sound::Sound(Stage& stage) : stage_(stage) {
    stage_.on(EventType::Activate, Handler(this, &Sound::noteFocus));
    stage_.on(EventType::Deactivate, Handler(this, &Sound::noteFocus));
}

void Sound::noteFocus(Event& e) { inFront_ = e.type == EventType::Activate; }

void Sound::playsound(const std::string& name) { stage_.get<Audio>().play(name, 0, 0); }

void Sound::startMusic() { stage_.get<Audio>().play("bgSound", 0, kForever); }

void Sound::stopAllSound() { stage_.get<Audio>().stopAll(); }

// The toggle's frame decides: frame 1 is "sound on", frame 2 "muted". Its caption follows.
void Sound::mutefun2(Event& e) {
    Clip* toggle = e.currentTarget;
    const bool mute = toggle->currentFrame() == 1;
    pauseSoundVar = mute;
    // Muting also cuts effects already sounding, but playsound does not consult the flag, so later
    // ones still start.
    if (mute) stopAllSound();
    else startMusic();
    toggle->gotoAndStop(mute ? 2 : 1);
    if (Clip* caption = toggle->child("mute_lbl")) caption->gotoAndStop(toggle->currentFrame());
}

void Sound::enterStartPage() {
    // Stopping first keeps a restart from laying a second bgSound over one already playing.
    stopAllSound();
    if (!pauseSoundVar && inFront_) startMusic();
    stage_.on(EventType::Activate, Handler(this, &Sound::onActivate));
    stage_.on(EventType::Deactivate, Handler(this, &Sound::onDeactivate));
}

void Sound::removeEventFun() {
    stage_.off(EventType::Activate, Handler(this, &Sound::onActivate));
    stage_.off(EventType::Deactivate, Handler(this, &Sound::onDeactivate));
}

void Sound::onActivate(Event&) {
    if (!pauseSoundVar) startMusic();
}

void Sound::onDeactivate(Event&) { stopAllSound(); }

}  // namespace ke
