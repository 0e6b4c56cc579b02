#pragma once
// A copy of the whole game in a child process, to try actions in without touching the game the
// player sees. In the copy nothing reaches the world: no record is written, no sound plays, no
// address opens, no advert is asked for.
#include <sys/types.h>

namespace ke {

class Stage;

// As fork(): the child's id in the game, 0 in the copy, -1 when no copy could be made.
pid_t forkGameCopy(Stage& stage);
// True in such a copy (and in the copies it makes): it looks ahead for nobody else.
bool isGameCopy(const Stage& stage);

}  // namespace ke
