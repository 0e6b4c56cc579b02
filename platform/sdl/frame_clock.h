#pragma once
// Keeps the stage's clock in step with real time, and says how long the loop may
// sleep before the stage next has work.
#include <optional>

namespace ke {

class FrameClock {
public:
    // Longest stall replayed frame by frame; a longer one (the machine slept, a debugger
    // stopped us) is skipped, the stage clock resuming from where it was.
    static constexpr double kMaxCatchUpMs = 1000;

    // Pins stage time `stageNowMs` to real time `realNowMs`.
    FrameClock(double realNowMs, double stageNowMs) : offset_(realNowMs - stageNowMs) {}

    // How far to advance a stage whose clock reads `stageNowMs` to reach real time `realNowMs`.
    double advanceBy(double realNowMs, double stageNowMs);
    // The real time at which the stage clock reads `stageMs`.
    double realAt(double stageMs) const { return stageMs + offset_; }

private:
    double offset_;  // real time minus stage time
};

// Whole milliseconds to wait for events before the earliest of `dues` (real times;
// empty ones are "never"): rounded up so the wait ends at or after the due time; empty
// when nothing is due, so the loop can wait for input alone.
std::optional<int> waitTimeoutMs(double realNowMs, std::optional<double> stageWorkDue,
                                 std::optional<double> otherDue = std::nullopt);

}  // namespace ke
