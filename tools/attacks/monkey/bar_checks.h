#pragma once
// What must hold of the corridor's bar and of a room's bar between any two inputs: no item
// in two slots, no gap in a room's bar, a selection only on an item the bar holds, icons
// standing on their slots. Each check names what it found broken; none found is empty.
#include <string>
#include <vector>

namespace ke {

class Bar;
class Clip;
class Room;

// `screen` is the root the bar lies on; its icons are checked while it shows the bar.
std::vector<std::string> corridorBarFaults(const Bar& bar, const Clip& screen);
std::vector<std::string> roomBarFaults(const Room& room);

}  // namespace ke
