#pragma once
// Music and effects: the root's one owner of playback; mute applies to the music only.
#include <string>

#include "engine/clip.h"
#include "engine/lifetime.h"
#include "platform/sound_effects.h"

namespace ke {

class Stage;

#define SOUND_FIELDS(X) X(bool, pauseSoundVar, false)

class Sound : public Lifetime, public FieldSource, public SoundEffects {
public:
    KE_FIELDS(SOUND_FIELDS)
    explicit Sound(Stage& stage);

    void playsound(const std::string& name) override;
    void startMusic();
    void stopAllSound();
    void mutefun2(Event&);
    // The start page starts the music anew, unless muted or in the background, and from then
    // on the music follows the application's focus.
    void enterStartPage();
    // The end screen leaves the music as it is when focus comes and goes.
    void removeEventFun();
    void onActivate(Event&);
    void onDeactivate(Event&);

private:
    void noteFocus(Event&);
    Stage& stage_;
    bool inFront_ = true;  // followed from the first moment, the loading screen included
};

}  // namespace ke
