/*
 * Looks up script-readable fields across several sources and turns their values into text. The
 * first source that answers wins, so sharedNames reports names that would hide one another.
 */
#include "engine/field_source.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace ke {

std::optional<std::string> FieldSources::field(std::string_view name) const {
    for (const FieldSource* s : sources_)
        if (auto value = s->field(name)) return value;
    return std::nullopt;
}

std::vector<std::string> FieldSources::sharedNames() const {
    std::map<std::string, int> owners;
    for (const FieldSource* s : sources_) {
        auto names = s->fieldNames();
        std::sort(names.begin(), names.end());
        // A name one source lists twice must count as one owner; unique only drops neighbours,
        // hence the sort.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const auto& n : names) ++owners[n];
    }
    std::vector<std::string> shared;
    for (const auto& [name, count] : owners)
        if (count > 1) shared.push_back(name);
    return shared;
}

std::string fieldText(int v) { return std::to_string(v); }
std::string fieldText(bool v) { return v ? "true" : "false"; }
std::string fieldText(double v) {
    char buf[32];
    // Ten significant digits without trailing zeros: 3.0 gives "3", 0.1 gives "0.1".
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
std::string fieldText(const std::string& v) { return v; }

}  // namespace ke
