/*
 * Walks the clip tree depth first and writes one line per shown clip, each parent before its
 * children. The starting clip itself gets no line.
 */
#include "platform/script/tree_dump.h"

#include <ostream>

#include "engine/stage.h"

namespace ke {

namespace {

constexpr Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};

void dumpChildren(const Clip& parent, const std::string& prefix, int depth, std::ostream& out) {
    for (const Clip* c : parent.children()) {
        // Skipping a clip also skips everything below it.
        if (!c->visible || !c->stageBounds().overlaps(kStageRect)) continue;
        // Prefix "a/" and name "b" give "a/b", and the children of that clip then start from
        // "a/b/".
        const std::string path = prefix + (c->name().empty() ? "?" : c->name());
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << path << "  frame " << c->currentFrame();
        if (const std::string label = c->currentLabel(); !label.empty()) out << " " << label;
        out << "  at " << c->x << "," << c->y;
        if (c->pressable()) out << "  pressable";
        if (const auto* t = dynamic_cast<const TextField*>(c)) out << "  text \"" << t->text << "\"";
        out << "\n";
        dumpChildren(*c, path + "/", depth + 1, out);
    }
}

}  // namespace

void dumpTree(const Clip& from, const std::string& prefix, std::ostream& out) { dumpChildren(from, prefix, 0, out); }

}  // namespace ke
