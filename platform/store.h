#pragma once
// Named key-value records kept on disk ("levels", "Rador").
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ke {

using StoreValue = std::variant<std::int64_t, bool, std::string>;

// Reads "12" as a whole number, "true"/"false" as a boolean, anything else as text.
StoreValue parseStoreValue(const std::string& text);
std::string formatStoreValue(const StoreValue& value);

// The value a record holds on disk now, read without opening the record (for tests);
// nothing when the file, the key or a readable record is missing.
std::optional<StoreValue> peekStoredValue(const std::filesystem::path& dataDir, const std::string& name,
                                          const std::string& key);

class Store {
public:
    virtual ~Store() = default;
    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, StoreValue value) = 0;
    // Writes the record to disk; false when it could not be written (the old one stays).
    virtual bool commit() = 0;
};

// Opens records by name; one instance per name for the life of the provider.
class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    virtual Store& open(const std::string& name) = 0;
    // Commits every open record (what an exit does).
    virtual void closeAll() = 0;
};

// Records as files in a data directory: NAME.json, replaced atomically on commit.
// A file that cannot be read or parsed reads as empty and is moved aside to
// NAME.json.broken-N, so it is never overwritten unread.
class FileStoreProvider final : public StoreProvider {
public:
    explicit FileStoreProvider(std::filesystem::path dataDir);
    ~FileStoreProvider() override;
    Store& open(const std::string& name) override;
    void closeAll() override;
    const std::filesystem::path& dataDir() const { return dir_; }

    // The user's data directory: $XDG_DATA_HOME/keyhole-escape2, else ~/.local/share/keyhole-escape2.
    static std::filesystem::path defaultDataDir();

private:
    std::filesystem::path dir_;
    std::map<std::string, std::unique_ptr<Store>> open_;
};

}  // namespace ke
