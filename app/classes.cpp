#include "app/game.h"
#include "tests/demo/demo_classes.h"

namespace ke {

void registerGameClasses(ClassRegistry& classes) { registerDemoClasses(classes); }

}  // namespace ke
