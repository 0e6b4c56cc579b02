#include "platform/script/clip_path.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/clip.h"

namespace ke {

// One pass over the name: a mismatch goes back only to the last star, which takes one more
// character, so the cost stays the pattern's length times the name's.
bool globMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

namespace {

std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // The parts are views into the caller's text, which must outlive them.
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Each instance is tried against each part of the path once at most: runs of "**" reach one
// instance by many ways, and following each way again would grow with their number.
using Tried = std::set<std::pair<const Clip*, std::size_t>>;

void walk(Clip& at, const std::vector<std::string_view>& parts, std::size_t i, std::vector<Clip*>& out, Tried& tried) {
    if (!tried.insert({&at, i}).second) return;
    if (i == parts.size()) {
        if (std::find(out.begin(), out.end(), &at) == out.end()) out.push_back(&at);
        return;
    }
    if (parts[i] == "**") {
        walk(at, parts, i + 1, out, tried);  // no level
        for (Clip* c : at.children()) walk(*c, parts, i, out, tried);
        return;
    }
    for (Clip* c : at.children())
        if (globMatch(parts[i], c->name())) walk(*c, parts, i + 1, out, tried);
}

}  // namespace

std::vector<Clip*> findByPath(Clip& from, std::string_view path) {
    std::vector<Clip*> out;
    const auto parts = split(path);
    if (parts.empty()) return out;
    Tried tried;
    walk(from, parts, 0, out, tried);
    std::erase(out, &from);
    return out;
}

}  // namespace ke
