/*
 * Walks the "frames" object of a JSON settings value and lists the child clips its steps name,
 * pairing each name with the key of the frame that names it.
 */
#include <nlohmann/json.hpp>

#include "engine/class_registry.h"

namespace ke {

// Nothing is merged: a child named in two frames, or under two keys of one frame, appears once for
// each. Frames come in text order of their keys, so "10" precedes "2".
std::vector<ClassNeeds::Child> childrenNamedInSteps(const nlohmann::json& settings,
                                                    std::initializer_list<const char*> childKeys,
                                                    std::initializer_list<const char*> itemKeys) {
    // Settings without a "frames" object give an empty list, not an error.
    std::vector<ClassNeeds::Child> named;
    if (!settings.is_object()) return named;
    const auto frames = settings.find("frames");
    if (frames == settings.end() || !frames->is_object()) return named;
    for (const auto& frame : frames->items()) {
        const nlohmann::json& step = frame.value();
        if (!step.is_object()) continue;
        for (const char* key : childKeys) {
            const auto v = step.find(key);
            if (v == step.end()) continue;
            if (v->is_string()) named.push_back({v->get<std::string>(), frame.key()});
            // A list of clips sent elsewhere: [{"path": ..., ...}, ...]
            if (v->is_array())
                for (const auto& entry : *v)
                    if (entry.is_object() && entry.contains("path") && entry["path"].is_string())
                        named.push_back({entry["path"].get<std::string>(), frame.key()});
        }
        // Item keys hold a number, not a name: 7 becomes "object7". Strings and fractions are
        // skipped.
        for (const char* key : itemKeys)
            if (const auto v = step.find(key); v != step.end() && v->is_number_integer())
                named.push_back({"object" + std::to_string(v->get<int>()), frame.key()});
    }
    return named;
}

}  // namespace ke
