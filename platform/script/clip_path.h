#pragma once
// Finds instances by path: names joined by "/", "**" for any number of levels,
// "*" inside a name for any run of characters.
#include <string_view>
#include <vector>

namespace ke {

class Clip;

bool globMatch(std::string_view pattern, std::string_view name);
// Every clip below `from` (not `from` itself) that the path names, in tree order, once each.
std::vector<Clip*> findByPath(Clip& from, std::string_view path);

}  // namespace ke
