#include "tools/attacks/monkey/watchdog.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace ke {

namespace {

// Only the signal handler reads it: plain memory, written before the alarm is armed.
char gHungLine[600] = "";

extern "C" void onAlarm(int) {
    const ssize_t ignored = ::write(2, gHungLine, std::strlen(gHungLine));
    (void)ignored;
    ::_exit(Watchdog::kHung);
}

}  // namespace

Watchdog::Watchdog(unsigned seconds) : seconds_(seconds) {
    struct sigaction action {};
    action.sa_handler = onAlarm;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
}

Watchdog::~Watchdog() { ::alarm(0); }

void Watchdog::guard(const std::string& input) {
    ::alarm(0);
    std::snprintf(gHungLine, sizeof gHungLine, "monkey: hung for %u s at %s\n", seconds_, input.c_str());
    ::alarm(seconds_);
}

}  // namespace ke
