#include "platform/store.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "tests/support/temp_dir.h"

namespace ke {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

using test::readAll;

void writeAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The records and what lies beside them; the directory's lock file is always there.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != FileStoreProvider::kLockFile) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- text form of values

struct ParseCase {
    std::string text;
    StoreValue expected;
};

TEST(StoreValueText, ParsesNumbersBooleansAndTextAndFormatsBack) {
    const std::vector<ParseCase> cases = {
        {"12", std::int64_t{12}},
        {"0", std::int64_t{0}},
        {"-3", std::int64_t{-3}},
        {"9223372036854775807", std::int64_t{INT64_MAX}},
        {"-9223372036854775808", std::int64_t{INT64_MIN}},
        {"9223372036854775808", std::string("9223372036854775808")},  // too big: stays text
        {"true", true},
        {"false", false},
        {"True", std::string("True")},
        {"", std::string("")},
        {"-", std::string("-")},
        {"+5", std::string("+5")},
        {" 5", std::string(" 5")},
        {"5 ", std::string("5 ")},
        {"12a", std::string("12a")},
        {"1.5", std::string("1.5")},
        {"Rador", std::string("Rador")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const StoreValue parsed = parseStoreValue(c.text);
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(formatStoreValue(parsed), c.text);
    }
}

// ---- the file store

TEST(FileStore, KeepsNumbersBooleansAndTextAcrossProviders) {
    TempDir temp;
    const fs::path dir = temp.path() / "nested" / "data";  // created on first commit
    {
        FileStoreProvider provider(dir);
        Store& levels = provider.open("levels");
        levels.set("reached", std::int64_t{7});
        levels.set("big", std::int64_t{INT64_MIN});
        levels.set("sound", false);
        levels.set("name", std::string("Rador \xc3\xa9 \"quoted\"\n"));
        levels.set("digits", std::string("12"));  // text that looks like a number stays text
        levels.set("word", std::string("true"));
        levels.set("reached", std::int64_t{8});  // the last value wins
        ASSERT_TRUE(levels.commit());
    }
    FileStoreProvider reopened(dir);
    const Store& levels = reopened.open("levels");
    EXPECT_EQ(levels.get("reached"), StoreValue(std::int64_t{8}));
    EXPECT_EQ(levels.get("big"), StoreValue(std::int64_t{INT64_MIN}));
    EXPECT_EQ(levels.get("sound"), StoreValue(false));
    EXPECT_EQ(levels.get("name"), StoreValue(std::string("Rador \xc3\xa9 \"quoted\"\n")));
    EXPECT_EQ(levels.get("digits"), StoreValue(std::string("12")));
    EXPECT_EQ(levels.get("word"), StoreValue(std::string("true")));
    EXPECT_EQ(levels.get("absent"), std::nullopt);

    // On disk the kinds stay distinct JSON types.
    const auto json = nlohmann::json::parse(readAll(dir / "levels.json"));
    EXPECT_TRUE(json["reached"].is_number_integer());
    EXPECT_TRUE(json["sound"].is_boolean());
    EXPECT_TRUE(json["digits"].is_string());
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"levels.json"});
}

TEST(FileStore, OpensOneRecordPerNameAndCloseAllCommitsEveryOne) {
    TempDir temp;
    {
        FileStoreProvider provider(temp.path());
        Store& first = provider.open("levels");
        EXPECT_EQ(&first, &provider.open("levels"));
        first.set("n", std::int64_t{1});
        provider.open("Rador").set("met", true);
        EXPECT_TRUE(filesIn(temp.path()).empty());  // nothing is written before a commit
        provider.closeAll();
    }
    FileStoreProvider reopened(temp.path());
    EXPECT_EQ(reopened.open("levels").get("n"), StoreValue(std::int64_t{1}));
    EXPECT_EQ(reopened.open("Rador").get("met"), StoreValue(true));
}

TEST(FileStore, MissingRecordReadsAsEmptyWithoutWritingARecord) {
    TempDir temp;
    const fs::path dir = temp.path() / "absent";
    FileStoreProvider provider(dir);
    EXPECT_EQ(provider.open("levels").get("anything"), std::nullopt);
    EXPECT_TRUE(filesIn(dir).empty());  // the directory is made, for its lock
}

TEST(FileStore, RejectsNamesThatAreNotPlainWords) {
    TempDir temp;
    const fs::path dir = temp.path() / "data";
    fs::create_directories(dir);
    writeAll(temp.path() / "outside.json", R"({"secret": 1})");
    FileStoreProvider provider(dir);
    const std::vector<std::string> badNames = {
        "",
        ".",
        "..",
        "../outside",
        "a/b",
        "/etc/passwd",
        "levels.json",
        "a b",
        "tab\t",
        std::string("nul\0x", 5),
        "caf\xc3\xa9",
        "~",
    };
    for (const auto& name : badNames) {
        SCOPED_TRACE("name \"" + name + "\"");
        EXPECT_THROW(provider.open(name), std::invalid_argument);
    }
    provider.closeAll();
    EXPECT_TRUE(filesIn(dir).empty());
    EXPECT_EQ(readAll(temp.path() / "outside.json"), R"({"secret": 1})");
    for (const std::string name : {"levels", "Rador", "slot_2-b", "9"}) {
        EXPECT_NO_THROW(provider.open(name)) << name;
    }
}

TEST(FileStore, BrokenRecordReadsAsEmptyIsKeptAsideAndReplacedByTheNextCommit) {
    const std::vector<std::string> brokenContents = {
        "not json at all",
        R"({"reached": 7, "name": "Rad)",  // half written
        "",
        R"([1, 2, 3])",
        R"("just text")",
        R"({"reached": 1.5})",
        R"({"reached": null})",
        R"({"reached": [1]})",
        R"({"reached": {"deep": 1}})",
        R"({"reached": 18446744073709551615})",  // beyond a whole number's range
        R"({"good": 1, "bad": 2.25})",           // one wrong value spoils the record
    };
    for (const auto& content : brokenContents) {
        SCOPED_TRACE("content " + content);
        TempDir temp;
        writeAll(temp.path() / "levels.json", content);
        FileStoreProvider provider(temp.path());
        Store& levels = provider.open("levels");
        EXPECT_EQ(levels.get("reached"), std::nullopt);
        EXPECT_EQ(levels.get("good"), std::nullopt);
        ASSERT_TRUE(fs::exists(temp.path() / "levels.json.broken-1"));
        EXPECT_EQ(readAll(temp.path() / "levels.json.broken-1"), content);

        levels.set("reached", std::int64_t{2});
        ASSERT_TRUE(levels.commit());
        EXPECT_EQ(readAll(temp.path() / "levels.json.broken-1"), content);
        EXPECT_EQ(nlohmann::json::parse(readAll(temp.path() / "levels.json")), nlohmann::json({{"reached", 2}}));
    }
}

TEST(FileStore, BrokenRecordGoesToTheFirstFreeNumber) {
    TempDir temp;
    writeAll(temp.path() / "levels.json.broken-1", "first");
    writeAll(temp.path() / "levels.json.broken-3", "third");
    writeAll(temp.path() / "levels.json", "{oops");
    FileStoreProvider provider(temp.path());
    provider.open("levels");
    EXPECT_EQ(readAll(temp.path() / "levels.json.broken-1"), "first");
    EXPECT_EQ(readAll(temp.path() / "levels.json.broken-2"), "{oops");
    EXPECT_EQ(readAll(temp.path() / "levels.json.broken-3"), "third");
    EXPECT_FALSE(fs::exists(temp.path() / "levels.json"));
}

TEST(FileStore, RecordThatIsNotAFileIsMovedAsideWhole) {
    {
        TempDir temp;
        // A directory where the record should be cannot be read as a file.
        fs::create_directories(temp.path() / "levels.json");
        writeAll(temp.path() / "levels.json" / "keep", "kept");
        FileStoreProvider provider(temp.path());
        Store& levels = provider.open("levels");
        EXPECT_EQ(levels.get("x"), std::nullopt);
        EXPECT_EQ(readAll(temp.path() / "levels.json.broken-1" / "keep"), "kept");
        levels.set("x", true);
        ASSERT_TRUE(levels.commit());
        EXPECT_EQ(nlohmann::json::parse(readAll(temp.path() / "levels.json")), nlohmann::json({{"x", true}}));
    }
    {
        TempDir temp;
        // Nobody writes into this pipe; reading it must not wait forever.
        ASSERT_EQ(::mkfifo((temp.path() / "levels.json").c_str(), 0600), 0);
        FileStoreProvider provider(temp.path());
        EXPECT_EQ(provider.open("levels").get("x"), std::nullopt);
        EXPECT_TRUE(fs::is_fifo(temp.path() / "levels.json.broken-1"));
    }
}

// ---- commits replace the record whole or not at all

class FileStoreCommit : public testing::Test {
protected:
    void SetUp() override {
        writeAll(path(), oldContent);
        provider = std::make_unique<FileStoreProvider>(temp.path());
        levels = &provider->open("levels");
        ASSERT_EQ(levels->get("reached"), StoreValue(std::int64_t{3}));
    }
    fs::path path() const { return temp.path() / "levels.json"; }
    fs::path tempFile() const { return fs::path(path().string() + ".tmp-" + std::to_string(::getpid())); }

    const std::string oldContent = R"({"reached": 3})";
    TempDir temp;
    std::unique_ptr<FileStoreProvider> provider;
    Store* levels = nullptr;
};

TEST_F(FileStoreCommit, StaleTempFileFromACrashIsReplaced) {
    writeAll(tempFile(), R"({"reached": 99, "half)");
    levels->set("reached", std::int64_t{4});
    ASSERT_TRUE(levels->commit());
    EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"levels.json"});
    EXPECT_EQ(nlohmann::json::parse(readAll(path())), nlohmann::json({{"reached", 4}}));
}

TEST_F(FileStoreCommit, FailedWriteKeepsTheOldRecordAndLeavesNoTempFile) {
    // Limit the size of files this process may write, so the new record cannot be written.
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    levels->set("reached", std::int64_t{4});
    levels->set("story", std::string(100000, 'x'));
    const bool committed = levels->commit();

    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(committed);
    EXPECT_EQ(readAll(path()), oldContent);
    EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"levels.json"});
    // The values are still held, so a later commit saves them.
    ASSERT_TRUE(levels->commit());
    EXPECT_EQ(nlohmann::json::parse(readAll(path()))["reached"], 4);
}

TEST_F(FileStoreCommit, FailedRenameKeepsWhatIsThereAndLeavesNoTempFile) {
    // A directory in the record's place makes the final rename fail.
    fs::remove(path());
    fs::create_directories(path());
    writeAll(path() / "old", oldContent);
    levels->set("reached", std::int64_t{4});
    EXPECT_FALSE(levels->commit());
    EXPECT_EQ(readAll(path() / "old"), oldContent);
    EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"levels.json"});
}

TEST_F(FileStoreCommit, TempFileThatCannotBeClearedFailsTheCommit) {
    fs::create_directories(tempFile() / "in-the-way");
    levels->set("reached", std::int64_t{4});
    EXPECT_FALSE(levels->commit());
    EXPECT_EQ(readAll(path()), oldContent);
    EXPECT_TRUE(fs::exists(tempFile() / "in-the-way"));  // not ours to delete
}

TEST(FileStore, CommitFailsWhenTheDataDirectoryCannotBeMade) {
    TempDir temp;
    writeAll(temp.path() / "blocker", "a file, not a directory");
    FileStoreProvider provider(temp.path() / "blocker" / "data");
    Store& levels = provider.open("levels");
    levels.set("reached", std::int64_t{1});
    EXPECT_FALSE(levels.commit());
    EXPECT_EQ(readAll(temp.path() / "blocker"), "a file, not a directory");
}

// ---- where the records live

class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }
    void set(const std::optional<std::string>& value) const {
        if (value) ::setenv(name_, value->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(FileStore, DefaultDataDirFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/p", "/xdg/data/keyhole-escape2"},
        {std::nullopt, "/home/p", "/home/p/.local/share/keyhole-escape2"},
        {"", "/home/p", "/home/p/.local/share/keyhole-escape2"},
        {"relative/data", "/home/p", "/home/p/.local/share/keyhole-escape2"},
    };
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)"));
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(FileStoreProvider::defaultDataDir(), c.expected);
    }
}

}  // namespace
}  // namespace ke
