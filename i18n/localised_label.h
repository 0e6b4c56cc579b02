#pragma once
// A label that fills its text field `txt` from the current language when it is shown:
// its layout settings give the key ("key") or one key per frame ("keys").
#include "engine/clip.h"

namespace ke {

class LocalisedLabel : public Clip {
public:
    static ClassNeeds needs() { return {.children = {{"txt", ""}}}; }
    // The fill of a frame: ask the root for the frame's key and show the text.
    void hdd() { fill(1); }
    void hdd1() { fill(2); }
    // Fills the frame shown again, in the language now current.
    void refill() { fill(currentFrame()); }

protected:
    void frameScript(int frame) override;
    // After the text has been set.
    virtual void filled() {}

private:
    void fill(int frame);
    std::string keyOf(int frame) const;
};

}  // namespace ke
