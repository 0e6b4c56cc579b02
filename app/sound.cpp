// Music and effects: the root owns all playback; mute applies to the music only.
#include "app/main_root.h"
#include "engine/stage.h"
#include "platform/audio.h"

namespace ke {

namespace {
constexpr int kForever = 2147483647;
}

void Main::playsound(const std::string& name) { stage().get<Audio>().play(name, 0, 0); }

void Main::startMusic() { stage().get<Audio>().play("bgSound", 0, kForever); }

void Main::stopAllSound() { stage().get<Audio>().stopAll(); }

// The toggle's frame decides: frame 1 is "sound on", frame 2 "muted". Its caption follows.
void Main::mutefun2(Event& e) {
    Clip* toggle = e.currentTarget;
    const bool mute = toggle->currentFrame() == 1;
    pauseSoundVar = mute;
    if (mute) stopAllSound();
    else startMusic();
    toggle->gotoAndStop(mute ? 2 : 1);
    if (Clip* caption = toggle->child("mute_lbl")) caption->gotoAndStop(toggle->currentFrame());
}

void Main::onActivate(Event&) {
    if (!pauseSoundVar) startMusic();
}

void Main::onDeactivate(Event&) { stopAllSound(); }

}  // namespace ke
