#pragma once
// The tree of shown instances below a clip, one line each, so a play can be written
// without reading the layouts.
#include <iosfwd>
#include <string>

namespace ke {

class Clip;

// Lines "  PATH  frame N [LABEL]  at X,Y  [pressable]  [text "…"]", indented by depth, X and Y
// as `expect PATH x` reads them; PATH starts with `prefix` and can be pasted into a play.
// Hidden or off-stage parts are left out.
void dumpTree(const Clip& from, const std::string& prefix, std::ostream& out);

}  // namespace ke
