/*
 * Runs the five buttons of the options panel, which is moved back to a rest position when it is
 * put away. Close, menu and list all pass through putAway, while the sound toggle is handled
 * directly by Sound. Whether the root stands on "gamepage2" decides which walkthrough opens, which
 * list is shown and whether the root's panel_stop_mc has to be hidden.
 */
#include "app/options_panel.h"

#include "app/sound.h"
#include "corridor/bar.h"
#include "engine/stage.h"
#include "platform/url_opener.h"
#include "promo/build_config.h"

namespace ke {

namespace {
constexpr double kRestX = -707.4, kRestY = 362.3;
bool onRoomScreen(const Clip& c) { return c.stage().root()->currentLabel() == "gamepage2"; }
}  // namespace

void OptionsPanel::onCreate() {
    stop();
    Sound& sound = stage().get<Sound>();
    child("close_btn")->on(EventType::Down, Handler(this, &OptionsPanel::close_fun));
    child("walk_btn")->on(EventType::Click, Handler(this, &OptionsPanel::walk_fun));
    child("menu_btn")->on(EventType::Down, Handler(this, &OptionsPanel::menufun));
    child("level_btn")->on(EventType::Down, Handler(this, &OptionsPanel::levelfun));
    Clip* mute = child("mute_mc");
    mute->on(EventType::Down, Handler(&sound, &Sound::mutefun2));
    // A muted game never shows "sound off": the toggle starts in line with the mute flag.
    const int frame = sound.pauseSoundVar ? 2 : 1;
    mute->gotoAndStop(frame);
    if (Clip* caption = mute->child("mute_lbl")) caption->gotoAndStop(frame);
    for (const char* name : {"close_btn", "walk_btn", "mute_mc", "menu_btn", "level_btn"})
        child(name)->buttonMode = true;
}

void OptionsPanel::putAway() {
    // Bar::selectobj opens a close-up only while pc is false, so leaving it set here would keep
    // the close-ups shut once the panel is gone.
    stage().get<Bar>().pc = false;
    x = kRestX;
    y = kRestY;
}

void OptionsPanel::close_fun(Event&) {
    putAway();
    if (!onRoomScreen(*this))
        if (Clip* stop = stage().root()->child("panel_stop_mc")) stop->visible = false;
}

// The video of the stage being played: the rooms' on the room screen, the corridor's elsewhere.
void OptionsPanel::walk_fun(Event&) {
    stage().get<UrlOpener>().open(onRoomScreen(*this) ? config::kWalkthroughStage2 : config::kWalkthroughStage1);
}

void OptionsPanel::menufun(Event& e) {
    // Closing comes first because it reads the root's current label, which the jump to the start
    // page changes.
    close_fun(e);
    stage().root()->gotoAndStop("start_page");
}

void OptionsPanel::levelfun(Event&) {
    putAway();
    Clip* root = stage().root();
    if (onRoomScreen(*this)) {
        root->gotoAndStop("level_page2");
        return;
    }
    if (Clip* stop = root->child("panel_stop_mc")) stop->visible = false;
    root->gotoAndStop("level_page");
}

}  // namespace ke
