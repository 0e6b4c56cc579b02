/*
 * Converts between stage time and real time through one offset, and turns due times into a sleep
 * length.
 */
#include "platform/sdl/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ke {

double FrameClock::advanceBy(double realNowMs, double stageNowMs) {
    const double behind = realNowMs - offset_ - stageNowMs;
    if (behind <= 0) return 0;
    if (behind > kMaxCatchUpMs) {
        // When 5000 ms behind, the offset grows by 4000 and the stage advances 1000, so the
        // skipped time is not owed again.
        offset_ += behind - kMaxCatchUpMs;
        return kMaxCatchUpMs;
    }
    return behind;
}

std::optional<int> waitTimeoutMs(double realNowMs, std::optional<double> stageWorkDue, std::optional<double> otherDue) {
    std::optional<double> due = stageWorkDue;
    if (otherDue) due = due ? std::min(*due, *otherDue) : *otherDue;
    if (!due) return std::nullopt;
    const double ms = std::ceil(*due - realNowMs);
    // Work already due means no wait.
    if (!(ms > 0)) return 0;
    return static_cast<int>(std::min(ms, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace ke
