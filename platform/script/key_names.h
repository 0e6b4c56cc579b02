#pragma once
// The keys and pad buttons a play's `key` line names.
#include <optional>
#include <string_view>

#include "engine/event.h"

namespace ke {

// "back", "other", "left", "tab", "shift+tab", "enter", "1" .. "0", "pad-a", "pad-lb", ...
std::optional<Key> keyNamed(std::string_view name);

// Every name, for the runner's message on a name it does not know.
const char* keyNames();

}  // namespace ke
