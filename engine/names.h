#pragma once
// Numbered instance names ("lev12", "obj3", "object5"): the number after a prefix.
#include <string>

namespace ke {

// The number in an instance name after its prefix ("lev12" with "lev" gives 12); 0 when none.
int numberAfter(const std::string& name, const std::string& prefix);

}  // namespace ke
