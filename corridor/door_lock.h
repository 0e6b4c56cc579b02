#pragma once
// The exit door of a door scene: closed with a key hole, then open with a doorway.
#include "engine/clip.h"

namespace ke {

class DoorLockClip : public Clip {
public:
    static ClassNeeds needs() { return {.children = {{"keyhit", "1"}, {"doorhit", "2"}}, .minFrames = 2}; }

protected:
    void frameScript(int frame) override;
};

}  // namespace ke
