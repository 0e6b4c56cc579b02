#pragma once
// Full screen or a window: the player's last choice, kept in a record of its own for the
// next start.
#include <optional>

#include "platform/store.h"

namespace ke {

inline constexpr const char* kWindowRecord = "window";
inline constexpr const char* kFullScreenKey = "fullScreen";

// What the command line asks for, else the kept choice, else full screen.
bool startsFullScreen(Store& record, std::optional<bool> asked);
void keepFullScreen(Store& record, bool fullScreen);

}  // namespace ke
