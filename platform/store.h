#pragma once
// Named key-value records kept on disk ("levels", "Rador").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ke {

using StoreValue = std::variant<std::int64_t, bool, std::string>;

// Reads "12" as a whole number, "true"/"false" as a boolean, anything else as text.
StoreValue parseStoreValue(const std::string& text);
std::string formatStoreValue(const StoreValue& value);

// The value a record holds on disk now, read without opening the record (for tests);
// nothing when the file, the key or a readable record is missing.
std::optional<StoreValue> peekStoredValue(const std::filesystem::path& dataDir, const std::string& name,
                                          const std::string& key);
// Every value of a record on disk, read as peekStoredValue reads one: empty when there is no
// file, nothing when the file does not read as a record.
std::optional<std::map<std::string, StoreValue>> peekStoredRecord(const std::filesystem::path& dataDir,
                                                                 const std::string& name);

class Store {
public:
    virtual ~Store() = default;
    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, StoreValue value) = 0;
    // Writes the record to disk; false when it could not be written (the old one stays).
    virtual bool commit() = 0;
    // The key holds a value of the wrong type: it reads as absent from now on, and the
    // record as it is on disk is kept aside before anything replaces it.
    virtual void dropUnreadable(const std::string& key) = 0;
};

// A key's value as the type it must have; a value of another type reads as absent
// (see dropUnreadable).
std::optional<std::int64_t> readWholeNumber(Store& store, const std::string& key);
std::optional<bool> readFlag(Store& store, const std::string& key);
std::optional<std::string> readText(Store& store, const std::string& key);

// What the player is to be told about the saved records.
struct StoreNotice {
    enum class Kind {
        AnotherGameRunning,  // detail: the data directory; nothing is saved by this game
        KeptAside,           // detail: where the unreadable record was kept
        NotSaving,           // detail: why the last commit failed
    };
    Kind kind;
    std::string detail;
    bool operator==(const StoreNotice&) const = default;
};
using StoreNoticeListener = std::function<void(const StoreNotice&)>;

// Opens records by name; one instance per name for the life of the provider.
class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    virtual Store& open(const std::string& name) = 0;
    // Commits every open record (what an exit does).
    virtual void closeAll() = 0;
    // Hands the listener what happened so far, then each notice as it comes; an empty
    // listener stops the telling.
    virtual void onNotice(StoreNoticeListener listener) = 0;
};

// Records as files in a data directory: NAME.json, replaced atomically on commit.
// A file that cannot be read or parsed reads as empty and is moved aside to
// NAME.json.broken-N, so it is never overwritten unread.
//
// One game at a time: the provider holds an advisory lock on the directory for its life.
// A game that finds it held, or cannot hold it for any reason, reads the records but never
// writes them, and says so. A record file larger than 1 MB is kept aside unread. Providers
// of one process share the lock (a restart builds the new one before the old one goes).
// The directory is made 0700 and records written 0600; temporary files of runs that were
// killed mid-commit are removed.
class FileStoreProvider final : public StoreProvider {
public:
    explicit FileStoreProvider(std::filesystem::path dataDir);
    ~FileStoreProvider() override;
    Store& open(const std::string& name) override;
    void closeAll() override;
    void onNotice(StoreNoticeListener listener) override;
    const std::filesystem::path& dataDir() const { return dir_; }
    // Another game holds the directory, or its lock cannot be held: nothing is written.
    bool anotherGameRunning() const;

    // The user's data directory: $XDG_DATA_HOME/keyhole-escape2, else ~/.local/share/keyhole-escape2.
    static std::filesystem::path defaultDataDir();
    // The lock file inside the data directory.
    static constexpr const char* kLockFile = ".lock";

    struct Shared;

private:
    std::filesystem::path dir_;
    std::unique_ptr<Shared> shared_;
    std::map<std::string, std::unique_ptr<Store>> open_;
};

}  // namespace ke
