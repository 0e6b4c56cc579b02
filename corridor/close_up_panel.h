#pragma once
// A close-up panel `panelK`: opened by selecting its item, closed by its own button.
#include "engine/clip.h"

namespace ke {

class CloseUpPanel : public Clip {
public:
    static ClassNeeds needs() { return {.children = {{"close1", ""}}}; }
    void closeFun(Event&);

protected:
    void onCreate() override;
};

}  // namespace ke
