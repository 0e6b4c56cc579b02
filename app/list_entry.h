#pragma once
// An entry of the door or room list: shows the number its instance name ends with.
#include "engine/clip.h"

namespace ke {

class ListEntry : public Clip {
public:
    static ClassNeeds needs() { return {.children = {{"num_txt", ""}}, .minFrames = 2}; }

protected:
    void onCreate() override;
};

}  // namespace ke
