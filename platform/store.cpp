#include "platform/store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/file_bytes.h"

namespace ke {

StoreValue parseStoreValue(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    // Only a plain optional minus and digits count as a number, so "007x" or " 5" stay text.
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* digits = (begin != end && *begin == '-') ? begin + 1 : begin;
    if (digits != end && *digits >= '0' && *digits <= '9') {
        std::int64_t number = 0;
        auto [stop, error] = std::from_chars(begin, end, number);
        if (error == std::errc{} && stop == end) return number;
    }
    return text;
}

std::string formatStoreValue(const StoreValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return std::get<std::string>(value);
}

namespace {

using Values = std::map<std::string, StoreValue>;
namespace fs = std::filesystem;

// Far above any save the game makes: a larger record file is kept aside unread.
constexpr std::size_t kLargestRecord = 1 << 20;

bool isRecordName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// A whole number however it is written (25, 25.0, 2.5e1); nothing for anything else.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& item) {
    if (item.is_number_integer() && !item.is_number_unsigned()) return item.get<std::int64_t>();
    if (item.is_number_unsigned()) {
        const auto n = item.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(n);
        return std::nullopt;
    }
    if (item.is_number_float()) {
        const double d = item.get<double>();
        // 2^63 is the first double past the range.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// A record file is an object of whole numbers, booleans and text; anything else is broken.
std::optional<Values> parseRecord(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, item] : json.items()) {
        if (item.is_boolean()) {
            values[key] = item.get<bool>();
        } else if (const auto number = wholeNumber(item)) {
            values[key] = *number;
        } else if (item.is_string()) {
            values[key] = item.get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return values;
}

std::string serialise(const Values& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values) {
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than
    // making every later save fail.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Renames without replacing an existing target; false when the target exists or on error.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without no-replace renames: check first, accepting the small race.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes the directory and any missing parent 0700, whatever the umask; an error text when
// it cannot be made.
std::string makeDirectory(const fs::path& dir) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? "" : dir.string() + " is not a directory";
    if (errno != ENOENT) return reason(dir.string(), errno);
    if (dir.has_parent_path() && dir.parent_path() != dir) {
        if (std::string error = makeDirectory(dir.parent_path()); !error.empty()) return error;
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return reason("cannot make " + dir.string(), errno);
    ::chmod(dir.c_str(), 0700);
    return "";
}

// A new file, 0600 whatever the umask; -1 with errno set when it cannot be made.
int createPrivateFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::fchmod(fd, 0600);
    return fd;
}

std::string writeAllTo(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0) return std::strerror(errno);
    return "";
}

// "levels.json.tmp-1234": what a commit writes before the rename.
bool isTempFileName(const std::string& name) {
    const auto mark = name.find(".json.tmp-");
    if (mark == std::string::npos || !isRecordName(name.substr(0, mark))) return false;
    const std::string pid = name.substr(mark + 10);
    return !pid.empty() && std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lock on one data directory, shared by the providers of this process.
class DirectoryLock {
public:
    DirectoryLock(int fd, fs::path file) : fd_(fd), file_(std::move(file)) {}
    ~DirectoryLock() { ::close(fd_); }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // The lock file is still the one locked: nobody removed or replaced it, so a game that
    // starts now meets this lock.
    bool stillInPlace() const {
        struct stat held {}, now {};
        return ::fstat(fd_, &held) == 0 && ::lstat(file_.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
               held.st_ino == now.st_ino;
    }

private:
    int fd_;
    fs::path file_;
};

struct LockAttempt {
    std::shared_ptr<DirectoryLock> lock;  // empty: not held
    bool heldElsewhere = false;
    std::string error;  // why it could not be held, when no other game holds it
};

// The lock file opened as a regular file of its own; a symlink in its place is removed, so it
// is replaced by a file, as a symlinked record is by its next commit. -1 with errno set.
int openLockFile(const fs::path& file) {
    for (int tries = 0; tries < 3; ++tries) {
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // read-only, it locks as well
        if (fd >= 0) return fd;
        if (errno != ELOOP) return -1;
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) return -1;
    }
    errno = ELOOP;
    return -1;
}

// Takes the directory's lock, or shares the one this process holds already.
LockAttempt lockDirectory(const fs::path& dir) {
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<DirectoryLock>> held;
    LockAttempt attempt;
    const fs::path file = dir / FileStoreProvider::kLockFile;
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        attempt.error = reason(dir.string(), errno);
        return attempt;
    }
    auto& slot = held[{info.st_dev, info.st_ino}];
    if ((attempt.lock = slot.lock()) && attempt.lock->stillInPlace()) return attempt;
    attempt.lock.reset();
    // A lock file removed or replaced between opening and locking is locked afresh.
    for (int tries = 0; tries < 3; ++tries) {
        const int fd = openLockFile(file);
        if (fd < 0) {
            attempt.error = reason(file.string(), errno);
            return attempt;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            attempt.error = file.string() + " is not a regular file";
            return attempt;
        }
        ::fchmod(fd, 0600);  // fails on a file of another user's, which locks as well
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            attempt.heldElsewhere = errno == EWOULDBLOCK;
            attempt.error = reason("cannot lock " + file.string(), errno);
            ::close(fd);
            return attempt;
        }
        auto lock = std::make_shared<DirectoryLock>(fd, file);
        if (lock->stillInPlace()) {
            slot = attempt.lock = lock;
            return attempt;
        }
    }
    attempt.error = file.string() + " keeps being replaced";
    return attempt;
}

}  // namespace

// What the records of one data directory share: whether this game may write, and what the
// player has been told.
struct FileStoreProvider::Shared {
    fs::path dir;
    std::shared_ptr<DirectoryLock> lock;
    bool anotherGame = false;  // or a lock that cannot be held: nothing is written
    int failingRecords = 0;
    std::vector<StoreNotice> told;
    StoreNoticeListener listener;

    void tell(const StoreNotice& notice) {
        told.push_back(notice);
        if (listener) listener(notice);
    }

    // Whether this game may write in the directory, which exists: it holds the lock, taking
    // it first when it has not yet. A game that cannot hold it never writes, as a second
    // game does not: without the lock, two games would each save over the other's progress.
    bool mayWrite() {
        if (anotherGame) return false;
        if (lock && lock->stillInPlace()) return true;
        const LockAttempt attempt =
            lock ? LockAttempt{nullptr, false, "its lock file was removed or replaced"} : lockDirectory(dir);
        if (attempt.lock) {
            lock = attempt.lock;
            removeTempFilesOfKilledRuns();
            return true;
        }
        lock.reset();
        anotherGame = true;
        if (attempt.heldElsewhere)
            std::fprintf(stderr, "keyhole-escape: the game is already running on %s; this one saves nothing\n",
                         dir.c_str());
        else
            std::fprintf(stderr, "keyhole-escape: %s; the game cannot hold %s alone, so this one saves nothing\n",
                         attempt.error.c_str(), dir.c_str());
        tell({StoreNotice::Kind::AnotherGameRunning, dir.string()});
        return false;
    }

    // The player is told once while any record fails to save; each record logs its own.
    void recordFailing(const std::string& why) {
        if (failingRecords++ == 0) tell({StoreNotice::Kind::NotSaving, why});
    }
    void recordWorks() { --failingRecords; }

    void keptAside(const fs::path& where) {
        std::fprintf(stderr, "keyhole-escape: saved progress could not be read; the old file is kept at %s\n",
                     where.c_str());
        tell({StoreNotice::Kind::KeptAside, where.string()});
    }

private:
    // Nobody else writes here now: every temporary file is what a killed run left.
    void removeTempFilesOfKilledRuns() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (isTempFileName(name) && entry.is_regular_file(ec)) ::unlink(entry.path().c_str());
        }
    }
};

namespace {

class FileStore final : public Store {
public:
    FileStore(FileStoreProvider::Shared& shared, const std::string& name)
        : shared_(shared), path_(shared.dir / (name + ".json")) {
        const FileBytes read = readRegularFile(path_, kLargestRecord);
        switch (read.outcome) {
        case FileBytes::Outcome::Missing:
            return;
        case FileBytes::Outcome::Read:
            if (auto values = parseRecord(read.bytes)) {
                values_ = std::move(*values);
                onDisk_ = read.bytes;
                return;
            }
            break;
        case FileBytes::Outcome::Unreadable:
        case FileBytes::Outcome::TooLarge:
            break;
        }
        brokenFileInTheWay_ = true;
        if (shared_.lock) moveBrokenFileAside();  // else the first commit that may write does
    }

    std::optional<StoreValue> get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

    void set(const std::string& key, StoreValue value) override { values_[key] = std::move(value); }

    void dropUnreadable(const std::string& key) override {
        if (values_.erase(key) == 0 || !shared_.lock || keptAside_ || !shared_.mayWrite()) return;
        // A copy, so the record in place stays whole until the next commit replaces it.
        for (int n = 1; n < 100000; ++n) {
            const fs::path aside = asidePath(n);
            const int fd = createPrivateFile(aside);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                std::fprintf(stderr, "keyhole-escape: %s\n", reason("cannot keep " + path_.string(), errno).c_str());
                return;
            }
            const std::string error = writeAllTo(fd, onDisk_);
            ::close(fd);
            if (!error.empty()) {
                ::unlink(aside.c_str());
                return;
            }
            keptAside_ = true;
            shared_.keptAside(aside);
            return;
        }
    }

    bool commit() override {
        if (shared_.anotherGame) return false;
        std::string error = makeDirectory(shared_.dir);
        if (error.empty()) {
            if (!shared_.mayWrite()) return false;  // told once, as a second game is
            error = write();
        }
        if (!error.empty()) {
            failed(error);
            return false;
        }
        worked();
        return true;
    }

private:
    // Once per run of failures of this record; the log has each new reason.
    void failed(const std::string& why) {
        if (why != lastFailure_) std::fprintf(stderr, "keyhole-escape: progress not saved: %s\n", why.c_str());
        lastFailure_ = why;
        if (failing_) return;
        failing_ = true;
        shared_.recordFailing(why);
    }
    void worked() {
        if (!failing_) return;
        std::fprintf(stderr, "keyhole-escape: saving %s works again\n", path_.c_str());
        failing_ = false;
        lastFailure_.clear();
        shared_.recordWorks();
    }

    fs::path asidePath(int n) const { return fs::path(path_.string() + ".broken-" + std::to_string(n)); }

    // The error text, or nothing when the record is in place.
    std::string write() {
        // The broken file must be kept for the player; never write over it.
        if (brokenFileInTheWay_ && !moveBrokenFileAside())
            return reason("cannot move the unreadable " + path_.string() + " aside", errno);

        const auto temp = fs::path(path_.string() + ".tmp-" + std::to_string(::getpid()));
        // A temp file left by an earlier run with the same pid is stale; start afresh.
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return reason("cannot clear " + temp.string(), errno);
        const int fd = createPrivateFile(temp);
        if (fd < 0) return reason("cannot write " + temp.string(), errno);
        const std::string text = serialise(values_);
        std::string error = writeAllTo(fd, text);
        if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
        if (!error.empty()) {
            ::unlink(temp.c_str());
            return "cannot write " + temp.string() + ": " + error;
        }
        if (::rename(temp.c_str(), path_.c_str()) != 0) {
            const int why = errno;
            ::unlink(temp.c_str());
            return reason("cannot replace " + path_.string(), why);
        }
        onDisk_ = text;
        // The new record is in place; a failed directory sync only weakens crash safety.
        syncDirectory(shared_.dir);
        return "";
    }

    bool moveBrokenFileAside() {
        for (int n = 1; n < 100000; ++n) {
            const fs::path aside = asidePath(n);
            if (renameNoReplace(path_, aside)) {
                brokenFileInTheWay_ = false;
                shared_.keptAside(aside);
                return true;
            }
            if (errno == ENOENT) {  // someone else already moved or removed it
                brokenFileInTheWay_ = false;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    FileStoreProvider::Shared& shared_;
    fs::path path_;
    Values values_;
    std::string onDisk_;  // the record's bytes as last read or written
    bool brokenFileInTheWay_ = false;
    bool keptAside_ = false;
    bool failing_ = false;
    std::string lastFailure_;
};

template <class T>
std::optional<T> readAs(Store& store, const std::string& key) {
    const auto value = store.get(key);
    if (!value) return std::nullopt;
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    store.dropUnreadable(key);
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> readWholeNumber(Store& store, const std::string& key) {
    return readAs<std::int64_t>(store, key);
}
std::optional<bool> readFlag(Store& store, const std::string& key) { return readAs<bool>(store, key); }
std::optional<std::string> readText(Store& store, const std::string& key) { return readAs<std::string>(store, key); }

FileStoreProvider::FileStoreProvider(std::filesystem::path dataDir)
    : dir_(std::move(dataDir)), shared_(std::make_unique<Shared>()) {
    shared_->dir = dir_;
    if (const std::string error = makeDirectory(dir_); !error.empty()) {
        std::fprintf(stderr, "keyhole-escape: %s\n", error.c_str());
        return;  // the first commit says so to the player
    }
    shared_->mayWrite();
}

// Saving is explicit (closeAll); dropping the provider does not write.
FileStoreProvider::~FileStoreProvider() = default;

bool FileStoreProvider::anotherGameRunning() const { return shared_->anotherGame; }

Store& FileStoreProvider::open(const std::string& name) {
    if (!isRecordName(name)) throw std::invalid_argument("invalid record name: \"" + name + "\"");
    auto& slot = open_[name];
    if (!slot) slot = std::make_unique<FileStore>(*shared_, name);
    return *slot;
}

void FileStoreProvider::closeAll() {
    for (auto& [name, store] : open_) store->commit();
}

void FileStoreProvider::onNotice(StoreNoticeListener listener) {
    shared_->listener = std::move(listener);
    if (!shared_->listener) return;
    for (const StoreNotice& notice : std::vector<StoreNotice>(shared_->told)) shared_->listener(notice);
}

std::filesystem::path FileStoreProvider::defaultDataDir() {
    constexpr const char* kGameDir = "keyhole-escape2";
    // Relative XDG paths are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kGameDir;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) home = user->pw_dir;
    }
    if (home == nullptr || home[0] == '\0') return std::filesystem::path(kGameDir);
    return std::filesystem::path(home) / ".local" / "share" / kGameDir;
}

}  // namespace ke

namespace ke {

std::optional<std::map<std::string, StoreValue>> peekStoredRecord(const std::filesystem::path& dataDir,
                                                                 const std::string& name) {
    if (!isRecordName(name)) return std::nullopt;
    const FileBytes read = readRegularFile(dataDir / (name + ".json"), kLargestRecord);
    if (read.outcome == FileBytes::Outcome::Missing) return Values{};
    if (read.outcome != FileBytes::Outcome::Read) return std::nullopt;
    return parseRecord(read.bytes);
}

std::optional<StoreValue> peekStoredValue(const std::filesystem::path& dataDir, const std::string& name,
                                          const std::string& key) {
    const auto values = peekStoredRecord(dataDir, name);
    if (!values) return std::nullopt;
    const auto it = values->find(key);
    return it == values->end() ? std::nullopt : std::optional<StoreValue>(it->second);
}

}  // namespace ke
