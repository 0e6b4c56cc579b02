/*
 * Works out from the display tree which level is on and which clips belong to it. A room on the
 * stage is asked for first; the root and the corridor's bar serve only when there is none.
 */
#include "guide/play_area.h"

#include <algorithm>

#include "corridor/bar.h"
#include "rooms/room.h"

namespace ke {

bool PlayArea::holds(const Clip& c) const {
    // Climbs from the clip itself, so the nearer ancestor decides: a left-out clip shuts out its
    // whole subtree.
    for (const Clip* k = &c; k; k = k->parent()) {
        if (k == top) return true;
        if (std::find(leftOut.begin(), leftOut.end(), k) != leftOut.end()) return false;
    }
    return false;
}

Room* roomNow(const Stage& stage) {
    Clip* root = stage.root();
    return root ? dynamic_cast<Room*>(root->linkedClip("bgClip")) : nullptr;
}

const Clip* barNow(const Stage& stage) {
    if (const Room* room = roomNow(stage)) return room->child("inventory");
    if (const Bar* bar = stage.find<Bar>())
        if (const Clip* icon = bar->icon(1)) return icon->parent();
    return nullptr;
}

std::string levelNow(const Stage& stage) {
    const Clip* root = stage.root();
    if (!root) return "";
    std::string label = root->currentLabel();
    if (label.empty()) label = std::to_string(root->currentFrame());
    // With label "a" and room 7 this gives "a/7", so changing rooms shows even when the root's
    // label stays.
    if (const Room* room = roomNow(stage)) label += "/" + std::to_string(room->table().number);
    return label;
}

PlayArea playAreaNow(const Stage& stage, const std::vector<std::string>& shell) {
    PlayArea area;
    if (Room* room = roomNow(stage)) {
        area.top = room;
        return area;
    }
    area.top = stage.root();
    if (!area.top) return area;
    for (const std::string& name : shell) {
        const std::string first = name.substr(0, name.find('/'));
        if (const Clip* c = area.top->child(first)) area.leftOut.push_back(c);
    }
    return area;
}

}  // namespace ke
