#pragma once
// The classes stage two's layouts name.
#include "engine/class_registry.h"

namespace ke {

void registerRoomClasses(ClassRegistry& classes);

}  // namespace ke
