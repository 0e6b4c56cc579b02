#pragma once
// Maps the class names that layouts give their symbols to the C++ classes.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ke {

class Clip;

// What a class addresses in its symbol, checked against the layouts by the validator.
// A child path is "name" or "name/child"; `onFrame` names the frame label (or number as
// text) where it must be placed, empty meaning "on some frame".
struct ClassNeeds {
    struct Child {
        std::string path;
        std::string onFrame;
    };
    std::vector<Child> children;
    std::vector<std::string> labels;
    int minFrames = 1;
    // The children an instance's own settings name (a gadget's steps), checked per placement.
    std::function<std::vector<Child>(const nlohmann::json& settings)> fromSettings;
};

// The children named by the per-frame steps {"frames": {"F": {KEY: ...}}} of a gadget's
// settings: under `childKeys` a path inside the gadget ("../" climbs to the clip that holds
// it), or a list of {"path": ...}; under `itemKeys` an item N whose picture is child objectN.
std::vector<ClassNeeds::Child> childrenNamedInSteps(const nlohmann::json& settings,
                                                    std::initializer_list<const char*> childKeys,
                                                    std::initializer_list<const char*> itemKeys);

class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Clip>()>;
    struct Entry {
        Factory make;
        ClassNeeds needs;
    };

    // Registers T under `name`; T may declare `static ClassNeeds needs()`.
    template <class T>
    void add(const std::string& name) {
        ClassNeeds needs;
        if constexpr (requires { T::needs(); }) needs = T::needs();
        entries_[name] = Entry{[] { return std::unique_ptr<Clip>(new T()); }, std::move(needs)};
    }
    // Registers T under `name` with what this member of the class addresses.
    template <class T>
    void add(const std::string& name, ClassNeeds needs) {
        entries_[name] = Entry{[] { return std::unique_ptr<Clip>(new T()); }, std::move(needs)};
    }
    const Entry* find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace ke
