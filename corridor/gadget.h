#pragma once
// The corridor's gadgets: drawers, boxes and walls that open, holders that offer an item,
// backdrops that switch, lights that blink. One machinery: what each frame does comes from
// the layout's settings, {"frames": {"1": {...}, "2": {...}}} (see the step keys in gadget.cpp).
#include "engine/clip.h"

namespace ke {

class FrameGadget : public Clip {
public:
    static ClassNeeds needs() {
        return {.fromSettings = [](const nlohmann::json& settings) {
            return childrenNamedInSteps(settings, {"tap", "target", "keypad"}, {"offer"});
        }};
    }
    void tapped(Event&);
    void keypadPressed(Event&);

protected:
    void frameScript(int frame) override;
    // The steps of a frame; a family may give defaults where the layout gives none.
    virtual nlohmann::json stepOf(int frame) const;

private:
    bool conditionHolds(const std::string& condition) const;
};

// Alternates its two frames every 300 ms for as long as it exists.
class BlinkClip : public FrameGadget {
protected:
    nlohmann::json stepOf(int frame) const override;
};

// Flips its backdrop (its parent) between the backdrop's two frames, and itself with it.
class BackdropSwitch : public Clip {
public:
    static ClassNeeds needs() { return {.children = {{"swit", ""}}, .minFrames = 2}; }
    void flip(Event&);

protected:
    void onCreate() override;
};

}  // namespace ke
