#pragma once
// Reading the numbers the game puts in instance and frame names.
#include <string>

namespace ke {

// The number in a name after its prefix ("lev12" with "lev" gives 12); 0 when none or
// when it is too large for an int.
int numberAfter(const std::string& name, const std::string& prefix);

}  // namespace ke
