#include "guide/state_digest.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "corridor/bar.h"
#include "corridor/item_rules.h"
#include "rooms/room.h"

namespace ke {

namespace {

// Looked at this often after settling; a blinking light changes its frame every 300 ms.
constexpr double kLookAgainMs = 160;
constexpr int kLooks = 3;

void mix(std::uint64_t& h, std::string_view s) {
    for (const char ch : s) {
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ull;
    }
    h ^= 0xff;
    h *= 1099511628211ull;
}

long rounded(double v, double unit) { return std::lround(v / unit); }

// Icons wait this far left of the bar until their item is taken.
constexpr double kParkedLeftOf = -100;

// What one part shows now, without its children. Which slot of the bar an item lies in
// changes nothing a player can do, so the order items were taken in is left out, and so is an
// icon's size: it says only whether the pointer rests on it.
std::string looksOf(const Clip& c, bool inBar) {
    std::string s = std::to_string(c.currentFrame());
    s += c.visible ? 'v' : 'h';
    s += c.pressable() ? 'p' : '-';
    s += c.mouseEnabled ? 'm' : '-';
    if (inBar) s += c.x > kParkedLeftOf ? "held" : "away";
    for (const long v : {inBar ? 0 : rounded(c.x, 1), inBar ? 0 : rounded(c.y, 1), rounded(c.rotation, 1), rounded(c.alpha, 0.05),
                         inBar ? 0 : rounded(c.scaleX, 0.05), inBar ? 0 : rounded(c.scaleY, 0.05)})
        s += "," + std::to_string(static_cast<long>(v));
    if (const auto* t = dynamic_cast<const TextField*>(&c)) s += "|" + t->text;
    return s;
}

// Every part of the area in the tree's order, each with its place in the tree.
struct Walker {
    const PlayArea& area;
    const Clip* bar;
    std::vector<std::pair<std::string, std::string>> parts;
    void walk(const Clip& c, const std::string& at) {
        if (std::find(area.leftOut.begin(), area.leftOut.end(), &c) != area.leftOut.end()) return;
        parts.emplace_back(at, looksOf(c, c.parent() == bar && bar));
        int n = 0;
        for (const Clip* k : c.children()) walk(*k, at + "/" + std::to_string(n++) + k->name());
    }
};

std::vector<std::pair<std::string, std::string>> look(const Stage& stage, const PlayArea& area) {
    Walker w{area, barNow(stage), {}};
    if (area.top) w.walk(*area.top, "");
    return std::move(w.parts);
}

// A room's str1 is the number of the target just tapped, read during that tap only; the paint
// colour it holds in the painting room shows on the brush.
bool passing(const std::string& name) { return name == "str1"; }

void mixFields(std::uint64_t& h, const FieldSource& source) {
    for (const std::string& name : source.fieldNames()) {
        if (passing(name)) continue;
        mix(h, name);
        mix(h, source.field(name).value_or(""));
    }
}

}  // namespace

StateDigest digestNow(Stage& stage, const PlayArea& area) {
    auto first = look(stage, area);
    std::vector<bool> restless(first.size(), false);
    for (int k = 1; k < kLooks; ++k) {
        stage.advance(kLookAgainMs);
        const auto again = look(stage, area);
        if (again.size() != first.size()) continue;  // the tree itself changed: compare nothing
        for (std::size_t i = 0; i < first.size(); ++i)
            if (again[i] != first[i]) restless[i] = true;
    }
    std::uint64_t h = 1469598103934665603ull;
    mix(h, levelNow(stage));
    for (std::size_t i = 0; i < first.size(); ++i) {
        mix(h, first[i].first);
        mix(h, restless[i] ? "restless" : first[i].second);
    }
    if (const Room* room = roomNow(stage)) {
        mixFields(h, *room);
        mix(h, room->field("dummy").value_or(""));
        for (const auto& [name, on] : room->flags())
            if (on) mix(h, name);
    } else {
        if (const Bar* bar = stage.find<Bar>()) mixFields(h, *bar);
        if (const ItemRules* rules = stage.find<ItemRules>()) mixFields(h, *rules);
    }
    return h;
}

}  // namespace ke
