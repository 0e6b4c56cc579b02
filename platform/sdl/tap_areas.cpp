/*
 * Walks down the clip trees to gather the boxes that take presses, and up from a hit clip to spell
 * its path.
 */
#include "platform/sdl/tap_areas.h"

#include "engine/stage.h"

namespace ke {

namespace {
void collect(const Clip& c, std::vector<Rect>& out) {
    if (!c.visible) return;
    if (c.pressable()) out.push_back(c.stageBounds());
    for (const Clip* k : c.children()) collect(*k, out);
}
}  // namespace

std::vector<Rect> tapAreas(const Stage& stage) {
    std::vector<Rect> areas;
    if (const Clip* root = stage.root()) collect(*root, areas);
    collect(const_cast<Stage&>(stage).overlay(), areas);
    return areas;
}

std::string pathAt(const Stage& stage, Point p) {
    std::string path;
    // Names are put in front on the way up; the root, having no parent, ends the loop and is left
    // out.
    for (const Clip* c = stage.hitTest(p); c && c->parent(); c = c->parent())
        path = c->name() + (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace ke
