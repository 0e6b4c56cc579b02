#include "platform/store.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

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

bool isRecordName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

enum class ReadOutcome { Missing, Read, Broken };

// Reads the whole file; Broken when it exists but is not a readable regular file.
ReadOutcome readFile(const std::filesystem::path& path, std::string& out) {
    // Non-blocking so a FIFO in the record's place cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Broken;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadOutcome::Broken;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadOutcome::Broken;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadOutcome::Read;
}

// A record file is an object of whole numbers, booleans and text; anything else is broken.
std::optional<Values> parseRecord(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, item] : json.items()) {
        if (item.is_boolean()) {
            values[key] = item.get<bool>();
        } else if (item.is_number_integer() && !item.is_number_unsigned()) {
            values[key] = item.get<std::int64_t>();
        } else if (item.is_number_unsigned() && item.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
            values[key] = static_cast<std::int64_t>(item.get<std::uint64_t>());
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
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without no-replace renames: check first, accepting the small race.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void syncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class FileStore final : public Store {
public:
    FileStore(std::filesystem::path dir, const std::string& name)
        : dir_(std::move(dir)), path_(dir_ / (name + ".json")) {
        std::string text;
        switch (readFile(path_, text)) {
        case ReadOutcome::Missing:
            return;
        case ReadOutcome::Read:
            if (auto values = parseRecord(text)) {
                values_ = std::move(*values);
                return;
            }
            break;
        case ReadOutcome::Broken:
            break;
        }
        brokenFileInTheWay_ = true;
        moveBrokenFileAside();
    }

    std::optional<StoreValue> get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

    void set(const std::string& key, StoreValue value) override { values_[key] = std::move(value); }

    bool commit() override {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        if (ec) return false;
        // The broken file must be kept for the player; never write over it.
        if (brokenFileInTheWay_ && !moveBrokenFileAside()) return false;

        const auto temp = std::filesystem::path(path_.string() + ".tmp-" + std::to_string(::getpid()));
        if (!writeTemp(temp)) return false;
        if (::rename(temp.c_str(), path_.c_str()) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
        // The new record is in place; a failed directory sync only weakens crash safety.
        syncDirectory(dir_);
        return true;
    }

private:
    bool moveBrokenFileAside() {
        for (int n = 1; n < 100000; ++n) {
            const auto aside = std::filesystem::path(path_.string() + ".broken-" + std::to_string(n));
            if (renameNoReplace(path_, aside)) {
                brokenFileInTheWay_ = false;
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

    bool writeTemp(const std::filesystem::path& temp) const {
        // A temp file left by an earlier run with the same pid is stale; start afresh.
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return false;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        std::FILE* file = ::fdopen(fd, "wb");
        if (file == nullptr) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        const std::string text = serialise(values_);
        bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fflush(file) == 0 && ok;
        ok = ::fsync(::fileno(file)) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
        if (!ok) ::unlink(temp.c_str());
        return ok;
    }

    std::filesystem::path dir_;
    std::filesystem::path path_;
    Values values_;
    bool brokenFileInTheWay_ = false;
};

}  // namespace

FileStoreProvider::FileStoreProvider(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

// Saving is explicit (closeAll); dropping the provider does not write.
FileStoreProvider::~FileStoreProvider() = default;

Store& FileStoreProvider::open(const std::string& name) {
    if (!isRecordName(name)) throw std::invalid_argument("invalid record name: \"" + name + "\"");
    auto& slot = open_[name];
    if (!slot) slot = std::make_unique<FileStore>(dir_, name);
    return *slot;
}

void FileStoreProvider::closeAll() {
    for (auto& [name, store] : open_) {
        if (!store->commit()) std::fprintf(stderr, "keyhole-escape: could not save record %s\n", name.c_str());
    }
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

std::optional<StoreValue> peekStoredValue(const std::filesystem::path& dataDir, const std::string& name,
                                          const std::string& key) {
    if (!isRecordName(name)) return std::nullopt;
    std::string text;
    if (readFile(dataDir / (name + ".json"), text) != ReadOutcome::Read) return std::nullopt;
    const auto values = parseRecord(text);
    if (!values) return std::nullopt;
    const auto it = values->find(key);
    return it == values->end() ? std::nullopt : std::optional<StoreValue>(it->second);
}

}  // namespace ke
