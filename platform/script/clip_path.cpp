/*
 * Finds clips by matching a path's parts against names, one level at a time down the tree.
 * findByPath splits the path, walk descends with an index into the parts, and globMatch compares
 * the names.
 */
#include "platform/script/clip_path.h"

#include <algorithm>
#include <string>

#include "engine/clip.h"

namespace ke {

bool globMatch(std::string_view pattern, std::string_view name) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    const std::string_view head = pattern.substr(0, star);
    if (name.substr(0, head.size()) != head) return false;
    const std::string_view rest = pattern.substr(star + 1);
    // The star takes ever longer runs, the empty one included: lb* against lb12 succeeds at i = 4,
    // when nothing is left.
    for (std::size_t i = head.size(); i <= name.size(); ++i)
        if (globMatch(rest, name.substr(i))) return true;
    return false;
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

void walk(Clip& at, const std::vector<std::string_view>& parts, std::size_t i, std::vector<Clip*>& out) {
    if (i == parts.size()) {
        // Several ** in one path can reach the same clip by different ways.
        if (std::find(out.begin(), out.end(), &at) == out.end()) out.push_back(&at);
        return;
    }
    if (parts[i] == "**") {
        walk(at, parts, i + 1, out);  // no level
        for (Clip* c : at.children()) walk(*c, parts, i, out);
        return;
    }
    for (Clip* c : at.children())
        if (globMatch(parts[i], c->name())) walk(*c, parts, i + 1, out);
}

}  // namespace

std::vector<Clip*> findByPath(Clip& from, std::string_view path) {
    std::vector<Clip*> out;
    const auto parts = split(path);
    if (parts.empty()) return out;
    walk(from, parts, 0, out);
    // A path of ** alone matches the start itself, at no level.
    std::erase(out, &from);
    return out;
}

}  // namespace ke
