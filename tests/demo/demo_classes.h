#pragma once
// The demonstration layout's classes: a title with a play button, then a key to
// carry to a door. It shows frames, a tween, a timer, a tap and text working.
#include "engine/class_registry.h"
#include "engine/clip.h"

namespace ke {

#define DEMO_MAIN_FIELDS(X)   \
    X(int, taps, 0)           \
    X(bool, keyMoving, false) \
    X(bool, doorOpen, false)

class DemoMain : public Clip {
public:
    KE_FIELDS(DEMO_MAIN_FIELDS)
    static ClassNeeds needs();

    void playfun(Event&);
    void keyfun(Event&);
    void doorfun(Event&);
    void glowOn(Event&);
    void glowOff(Event&);

protected:
    void frameScript(int frame) override;

private:
    void keyArrived();
    void openDoor();
};

void registerDemoClasses(ClassRegistry& classes);

}  // namespace ke
