#pragma once
// Ends the process when one input takes longer than its limit, saying which input it was: a
// hang then fails the run with its seed and input instead of blocking it.
#include <string>

namespace ke {

class Watchdog {
public:
    // Exits with this status when an input outlasts its limit.
    static constexpr int kHung = 3;

    explicit Watchdog(unsigned seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The input about to run, in words (seed, number, what it does); the limit starts anew.
    void guard(const std::string& input);

private:
    unsigned seconds_;
};

}  // namespace ke
