#include "guide/game_copy.h"

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

#include "engine/stage.h"
#include "platform/world_gate.h"

namespace ke {

pid_t forkGameCopy(Stage& stage) {
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // A copy goes with the game that made it, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(0);
    if (WorldGate* gate = stage.find<WorldGate>()) gate->shut();
    return 0;
}

bool isGameCopy(const Stage& stage) {
    const WorldGate* gate = stage.find<WorldGate>();
    return gate && gate->isShut();
}

}  // namespace ke
