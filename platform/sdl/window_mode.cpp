/*
 * Chooses full screen or window at start and saves the choice.
 */
#include "platform/sdl/window_mode.h"

namespace ke {

bool startsFullScreen(Store& record, std::optional<bool> asked) {
    if (asked) return *asked;
    // A kept value that is not a boolean also gives full screen.
    return readFlag(record, kFullScreenKey).value_or(true);
}

void keepFullScreen(Store& record, bool fullScreen) {
    record.set(kFullScreenKey, fullScreen);
    record.commit();
}

}  // namespace ke
