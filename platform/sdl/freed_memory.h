#pragma once
// Pictures come and go a few megabytes at a time. The C library keeps the pages they leave
// in its heap for later, so the game's memory would creep up a scene at a time: once a
// screen's preparation is over, the free pages go back to the system.
namespace ke {

void returnFreedMemory();

}  // namespace ke
