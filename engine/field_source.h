#pragma once
// Public fields readable by name from scripts, and the parts of a game that expose them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ke {

class FieldSource {
public:
    virtual ~FieldSource() = default;
    // Text of a public field by name, for the script runner; see KE_FIELDS.
    virtual std::optional<std::string> field(std::string_view) const { return std::nullopt; }
    // Every name field() answers.
    virtual std::vector<std::string> fieldNames() const { return {}; }

protected:
    // Fields a class keeps in tables rather than one by one (numbered flags).
    virtual std::optional<std::string> moreField(std::string_view) const { return std::nullopt; }
    virtual std::vector<std::string> moreFieldNames() const { return {}; }
};

// The parts whose fields a script reads by flat names, asked in the order they were added.
class FieldSources {
public:
    void add(const FieldSource& source) { sources_.push_back(&source); }
    std::optional<std::string> field(std::string_view name) const;
    // Names more than one part answers to; a script could not tell which it reads.
    std::vector<std::string> sharedNames() const;

private:
    std::vector<const FieldSource*> sources_;
};

// Public fields declared once, readable by name from scripts:
//   #define MY_FIELDS(X) X(int, nos, 0) X(bool, pc, false)
//   class Main : public ke::Clip { public: KE_FIELDS(MY_FIELDS) };
std::string fieldText(int v);
std::string fieldText(bool v);
std::string fieldText(double v);
std::string fieldText(const std::string& v);
#define KE_DECLARE_FIELD(type, name, init) type name = init;
#define KE_READ_FIELD(type, name, init) \
    if (n == #name) return ::ke::fieldText(name);
#define KE_NAME_FIELD(type, name, init) #name,
#define KE_FIELDS(LIST)                                                       \
    LIST(KE_DECLARE_FIELD)                                                    \
    std::optional<std::string> field(std::string_view n) const override {     \
        LIST(KE_READ_FIELD)                                                   \
        return moreField(n);                                                  \
    }                                                                         \
    std::vector<std::string> fieldNames() const override {                    \
        std::vector<std::string> names{LIST(KE_NAME_FIELD)};                  \
        for (auto& more : moreFieldNames()) names.push_back(std::move(more)); \
        return names;                                                         \
    }

}  // namespace ke
