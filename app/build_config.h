#pragma once
// Values fixed when the game is built.
#include <string>
#include <vector>

namespace ke {

// The only addresses the game may open outside itself.
const std::vector<std::string>& allowedAddresses();

}  // namespace ke
