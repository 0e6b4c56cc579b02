#pragma once
// The options panel of the door scenes and the room screen: close, walkthrough, sound,
// back to the start page, back to the list.
#include "engine/clip.h"

namespace ke {

class OptionsPanel : public Clip {
public:
    static ClassNeeds needs() {
        return {
            .children = {{"close_btn", ""}, {"walk_btn", ""}, {"mute_mc", ""}, {"menu_btn", ""}, {"level_btn", ""}}};
    }
    void close_fun(Event&);
    void walk_fun(Event&);
    void menufun(Event&);
    void levelfun(Event&);

protected:
    void onCreate() override;

private:
    void putAway();
};

}  // namespace ke
