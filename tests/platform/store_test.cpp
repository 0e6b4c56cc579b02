/*
 * Puts the saved records through real files in temporary directories and checks both what a Store
 * answers and what is left on disk. A FileStoreProvider owns the directory's lock and the stores
 * it opens. Values set on a store stay in memory until a commit writes a temporary file and
 * renames it over the record. Records that cannot be used are kept aside under a numbered name,
 * and trouble is reported through notices. Much of the rest creates such trouble: bad names, full
 * disks, lost locks and a second game in a forked process.
 */
#include "platform/store.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "tests/support/temp_dir.h"

namespace ke {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

using test::readAll;

// Replaces what the file held, and writes bytes as they are. The directory must exist already: the
// stream does not make it and reports nothing here.
void writeAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The records and what lies beside them; the directory's lock file is always there.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != FileStoreProvider::kLockFile) names.push_back(entry.path().filename().string());
    // A directory lists its entries in no fixed order, so they are sorted to be comparable with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// ---- text form of values

struct ParseCase {
    std::string text;
    StoreValue expected;
};

// Text becomes a number only when the whole of it is an optional minus and digits that fit 64
// bits. One past the largest value, a plus sign or a space leaves it text. This strictness is what
// lets every case here format back to exactly what was typed.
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
    const fs::path dir = temp.path() / "nested" / "data";  // made when the store opens
    {
        // The inner scope ends this provider before the next one opens, so the values below can
        // have come from nowhere but the disk.
        FileStoreProvider provider(dir);
        Store& levels = provider.open("levels");
        levels.set("reached", std::int64_t{7});
        levels.set("big", std::int64_t{INT64_MIN});
        levels.set("sound", false);
        // Two bytes of UTF-8, quotes and a newline: the last two have to be escaped in JSON, and
        // the others must come back unaltered.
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
    // The temporary file of the commit has been renamed into place, so nothing but the record
    // remains.
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"levels.json"});
}

TEST(FileStore, OpensOneRecordPerNameAndCloseAllCommitsEveryOne) {
    TempDir temp;
    {
        FileStoreProvider provider(temp.path());
        Store& first = provider.open("levels");
        // The same name gives the same object, so two holders see each other's uncommitted values
        // and cannot overwrite one another with separate copies.
        EXPECT_EQ(&first, &provider.open("levels"));
        first.set("n", std::int64_t{1});
        provider.open("Rador").set("met", true);
        // Nothing calls commit in this block, so what the second provider finds was written by
        // closeAll.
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
    // Opening a missing record is no error and leaves no trace of a record. Writing an empty one
    // would make a look at the store change what is on disk.
    EXPECT_EQ(provider.open("levels").get("anything"), std::nullopt);
    EXPECT_TRUE(filesIn(dir).empty());  // the directory is made, for its lock
}

TEST(FileStore, RejectsNamesThatAreNotPlainWords) {
    TempDir temp;
    const fs::path dir = temp.path() / "data";
    fs::create_directories(dir);
    // A file one level above the data directory, where the name "../outside" would lead if it were
    // simply joined to the path.
    writeAll(temp.path() / "outside.json", R"({"secret": 1})");
    FileStoreProvider provider(dir);
    // The name becomes part of a file name, so separators, dots, spaces and bytes outside ASCII
    // are refused. The entry with a zero byte is given its length of 5, since a plain C string
    // would end at "nul" and pass as a good name.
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
    // A refused name must not have left a store behind either; closeAll would write it out, and
    // the empty listing shows that there is none.
    provider.closeAll();
    EXPECT_TRUE(filesIn(dir).empty());
    EXPECT_EQ(readAll(temp.path() / "outside.json"), R"({"secret": 1})");
    // What is allowed is letters, digits, underscore and hyphen.
    for (const std::string name : {"levels", "Rador", "slot_2-b", "9"}) {
        EXPECT_NO_THROW(provider.open(name)) << name;
    }
}

TEST(FileStore, BrokenRecordReadsAsEmptyIsKeptAsideAndReplacedByTheNextCommit) {
    // A record has to be one flat JSON object whose values are whole numbers, booleans or text.
    // These contents fail that at different stages: some do not parse, some parse to something
    // other than an object, and some hold a value of another kind.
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
        // A new directory each time, so that number 1 is free for every content.
        TempDir temp;
        writeAll(temp.path() / "levels.json", content);
        FileStoreProvider provider(temp.path());
        Store& levels = provider.open("levels");
        EXPECT_EQ(levels.get("reached"), std::nullopt);
        EXPECT_EQ(levels.get("good"), std::nullopt);
        // The file is already aside once the store is open, before anything is written, so the
        // later commit has no broken record in its way.
        ASSERT_TRUE(fs::exists(temp.path() / "levels.json.broken-1"));
        EXPECT_EQ(readAll(temp.path() / "levels.json.broken-1"), content);

        levels.set("reached", std::int64_t{2});
        ASSERT_TRUE(levels.commit());
        EXPECT_EQ(readAll(temp.path() / "levels.json.broken-1"), content);
        // None of the readable values of the broken record are carried over. The new record holds
        // just what was set since.
        EXPECT_EQ(nlohmann::json::parse(readAll(temp.path() / "levels.json")), nlohmann::json({{"reached", 2}}));
    }
}

TEST(FileStore, BrokenRecordGoesToTheFirstFreeNumber) {
    TempDir temp;
    writeAll(temp.path() / "levels.json.broken-1", "first");
    writeAll(temp.path() / "levels.json.broken-3", "third");
    writeAll(temp.path() / "levels.json", "{oops");
    FileStoreProvider provider(temp.path());
    // Opening the record is enough to move it. Numbers are tried from 1 upwards: 1 is taken, 2 is
    // free and gets the file, and neither the copy before the gap nor the one after it is touched.
    provider.open("levels");
    EXPECT_EQ(readAll(temp.path() / "levels.json.broken-1"), "first");
    EXPECT_EQ(readAll(temp.path() / "levels.json.broken-2"), "{oops");
    EXPECT_EQ(readAll(temp.path() / "levels.json.broken-3"), "third");
    // A broken record is moved, not copied, so its old name is free afterwards.
    EXPECT_FALSE(fs::exists(temp.path() / "levels.json"));
}

TEST(FileStore, RecordThatIsNotAFileIsMovedAsideWhole) {
    {
        TempDir temp;
        // A directory where the record should be cannot be read as a file.
        fs::create_directories(temp.path() / "levels.json");
        // A file inside shows that the directory was moved with its contents, not emptied or
        // deleted.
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
        // An ordinary open of a pipe for reading blocks until someone opens it for writing. The
        // store therefore has to find out what the path is without such an open.
        FileStoreProvider provider(temp.path());
        EXPECT_EQ(provider.open("levels").get("x"), std::nullopt);
        EXPECT_TRUE(fs::is_fifo(temp.path() / "levels.json.broken-1"));
    }
}

// ---- commits replace the record whole or not at all

class FileStoreCommit : public testing::Test {
protected:
    // The check at the end reads the old value, so a later finding that the old record survived is
    // not about a record that was never read.
    void SetUp() override {
        writeAll(path(), oldContent);
        provider = std::make_unique<FileStoreProvider>(temp.path());
        levels = &provider->open("levels");
        ASSERT_EQ(levels->get("reached"), StoreValue(std::int64_t{3}));
    }
    fs::path path() const { return temp.path() / "levels.json"; }
    // This name must match the one the store uses: the record's file name, then ".tmp-" and the
    // process number. A test that puts something in its way depends on that.
    fs::path tempFile() const { return fs::path(path().string() + ".tmp-" + std::to_string(::getpid())); }

    const std::string oldContent = R"({"reached": 3})";
    // Members are destroyed in reverse order, so the provider, which may still write, is gone
    // before the directory it writes to.
    TempDir temp;
    std::unique_ptr<FileStoreProvider> provider;
    // Points into the provider, which owns the store, and is valid as long as the provider is.
    Store* levels = nullptr;
};

TEST_F(FileStoreCommit, StaleTempFileFromACrashIsReplaced) {
    // The leftover is cut off in the middle. Were it reused or renamed as it is, the record would
    // be broken or hold 99.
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
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, as on a full disk.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Lowering just the soft limit allows it to be raised again afterwards without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    levels->set("reached", std::int64_t{4});
    levels->set("story", std::string(100000, 'x'));
    // The result is stored and checked further down, so that the limit and the signal handler are
    // back in place before a failing check could leave the test or write output.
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
    // The new content can be written in full this time. The failure comes at the last step, when a
    // file cannot be renamed over a directory, so the finished temporary file has to be cleaned
    // up.
    levels->set("reached", std::int64_t{4});
    EXPECT_FALSE(levels->commit());
    EXPECT_EQ(readAll(path() / "old"), oldContent);
    EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"levels.json"});
}

TEST_F(FileStoreCommit, TempFileThatCannotBeClearedFailsTheCommit) {
    // A directory with something inside it cannot be removed by a plain file removal, so the
    // commit finds no place for its new content and must give up before touching the record.
    fs::create_directories(tempFile() / "in-the-way");
    levels->set("reached", std::int64_t{4});
    EXPECT_FALSE(levels->commit());
    EXPECT_EQ(readAll(path()), oldContent);
    EXPECT_TRUE(fs::exists(tempFile() / "in-the-way"));  // not ours to delete
}

TEST(FileStore, CommitFailsWhenTheDataDirectoryCannotBeMade) {
    TempDir temp;
    writeAll(temp.path() / "blocker", "a file, not a directory");
    // A path below a file can never become a directory. The provider and the store still work in
    // memory; the commit is where the trouble shows.
    FileStoreProvider provider(temp.path() / "blocker" / "data");
    Store& levels = provider.open("levels");
    levels.set("reached", std::int64_t{1});
    EXPECT_FALSE(levels.commit());
    EXPECT_EQ(readAll(temp.path() / "blocker"), "a file, not a directory");
}

// ---- values of the wrong type, and whole numbers however written

TEST(FileStore, WholeNumbersWrittenWithAPointReadAsWholeNumbers) {
    // The value decides, not the spelling: 2.5e1 is 25 and is accepted, although a JSON parser
    // reads it as a floating point number. The 1.5 in the broken contents has a fraction and
    // spoils its record.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"25.0", 25}, {"2.5e1", 25}, {"-3.0", -3}, {"0.0", 0}, {"1E2", 100},
    };
    for (const auto& [written, number] : cases) {
        SCOPED_TRACE("written " + written);
        TempDir temp;
        writeAll(temp.path() / "levels.json", R"({"selectCnt": )" + written + "}");
        FileStoreProvider provider(temp.path());
        EXPECT_EQ(provider.open("levels").get("selectCnt"), StoreValue(number));
        EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"levels.json"});  // nothing kept aside
    }
}

// A newly set listener is told at once of what is pending, which is how notices from before it was
// set are collected here.
std::vector<StoreNotice> noticesOf(FileStoreProvider& provider) {
    std::vector<StoreNotice> told;
    provider.onNotice([&told](const StoreNotice& n) { told.push_back(n); });
    // The listener holds a reference to the local list. It has to be taken out before the function
    // returns, or a later notice would write into a list that is gone.
    provider.onNotice({});
    return told;
}

TEST(FileStore, ValueOfTheWrongTypeReadsAsAbsentAndTheRecordIsKeptBeforeItIsReplaced) {
    // This is a well-formed record with kinds the store accepts. Whether a value is wrong shows
    // only when a caller asks for it as a particular type.
    const std::string content = R"({"selectCnt": "25", "stageCnt": true, "selectCnt1": 4, "loc1": 7})";
    TempDir temp;
    writeAll(temp.path() / "levels.json", content);
    FileStoreProvider provider(temp.path());
    Store& levels = provider.open("levels");
    struct Case {
        const char* key;
        std::optional<std::int64_t> number;
    };
    for (const Case& c : {Case{"selectCnt", std::nullopt}, Case{"stageCnt", std::nullopt}, Case{"selectCnt1", 4},
                          Case{"absent", std::nullopt}})
        EXPECT_EQ(readWholeNumber(levels, c.key), c.number) << c.key;
    EXPECT_EQ(readText(levels, "loc1"), std::nullopt);
    // The same value was read above as the number 4. Asking for it as a flag makes it a wrong
    // value too, and it is dropped like the others.
    EXPECT_EQ(readFlag(levels, "selectCnt1"), std::nullopt);
    EXPECT_EQ(levels.get("selectCnt"), std::nullopt);  // dropped, not read again

    const fs::path aside = temp.path() / "levels.json.broken-1";
    EXPECT_EQ(readAll(aside), content);  // one copy for all the wrong values
    // The record is copied here, not moved: it stays in place until a commit replaces it. A broken
    // record, by contrast, is moved away as soon as it is opened.
    EXPECT_EQ(readAll(temp.path() / "levels.json"), content);
    EXPECT_EQ(noticesOf(provider), (std::vector<StoreNotice>{{StoreNotice::Kind::KeptAside, aside.string()}}));

    levels.set("selectCnt", std::int64_t{2});
    ASSERT_TRUE(levels.commit());
    EXPECT_EQ(readAll(aside), content);
    // The text in selectCnt, the flag in stageCnt, the number in loc1 and finally selectCnt1 were
    // each dropped after a read of another type. The newly set 2 is all that is left to write.
    EXPECT_EQ(nlohmann::json::parse(readAll(temp.path() / "levels.json")), nlohmann::json({{"selectCnt", 2}}));
    EXPECT_EQ(filesIn(temp.path()), (std::vector<std::string>{"levels.json", "levels.json.broken-1"}));
}

TEST(FileStore, BrokenRecordMovedAsideIsToldWithWhereItWasKept) {
    TempDir temp;
    writeAll(temp.path() / "levels.json.broken-1", "older");
    writeAll(temp.path() / "levels.json", "{half");
    // A sound record beside the broken one: opening it must add no notice.
    writeAll(temp.path() / "Rador.json", R"({"strloc": 5})");
    FileStoreProvider provider(temp.path());
    provider.open("levels");
    provider.open("Rador");
    EXPECT_EQ(
        noticesOf(provider),
        (std::vector<StoreNotice>{{StoreNotice::Kind::KeptAside, (temp.path() / "levels.json.broken-2").string()}}));
    // The next run finds nothing to tell.
    provider.closeAll();
    // The copies kept aside are still in the directory, but they are old news. A notice belongs to
    // the run that moved the file.
    FileStoreProvider next(temp.path());
    next.open("levels");
    EXPECT_TRUE(noticesOf(next).empty());
}

// ---- one game at a time

// Another game on the same directory, in a process of its own, until `release` is called.
// Made before this process opens the directory, so it inherits nothing of it.
class OtherGame {
public:
    explicit OtherGame(const fs::path& dir, std::int64_t reached) {
        // Two pipes, one for each direction: the child reports on the first that its commit is
        // done, and waits on the second until the parent lets it go.
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        // The child closes the ends it does not use. Its own copy of the writing end of the second
        // pipe matters most: while that stays open, the child's read would never see the end of
        // the pipe.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            FileStoreProvider provider(dir);
            provider.open("levels").set("selectCnt", reached);
            // The child holds the directory's lock from here on, for as long as it lives.
            const char ok = provider.open("levels").commit() ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            // Nothing is ever sent. The read returns when the parent closes its end. The child
            // then leaves by _exit, which skips destructors and the test program's own clean-up,
            // and its lock goes with its descriptors.
            char go = 0;
            (void)!::read(done[0], &go, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        // If the child dies before it reports, the read meets the end of the pipe and this stays
        // 0, which counts as not committed. That works because the parent has closed its own copy
        // of the writing end.
        char ok = 0;
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        committed_ = ok == 'y';
    }
    ~OtherGame() { release(); }
    bool committed() const { return committed_; }
    // Ends the child and waits for it, so that the lock is free when this returns. It may be
    // called again, as the destructor does after an explicit release: the process number is then
    // -1 and nothing happens.
    void release() {
        if (pid_ <= 0) return;
        ::close(done_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool committed_ = false;
};

TEST(FileStore, SecondGameOnTheSameDirectoryReadsButNeverWritesAndSaysSo) {
    TempDir temp;
    OtherGame first(temp.path(), 25);
    ASSERT_TRUE(first.committed());

    // The warning is written while the provider is constructed, so the capture has to start before
    // that.
    testing::internal::CaptureStderr();
    FileStoreProvider second(temp.path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(second.anotherGameRunning());
    EXPECT_NE(log.find("already running"), std::string::npos) << log;
    EXPECT_EQ(noticesOf(second),
              (std::vector<StoreNotice>{{StoreNotice::Kind::AnotherGameRunning, temp.path().string()}}));

    Store& levels = second.open("levels");
    EXPECT_EQ(levels.get("selectCnt"), StoreValue(std::int64_t{25}));
    levels.set("selectCnt", std::int64_t{3});
    EXPECT_FALSE(levels.commit());
    // Closing would normally commit the 3 that was set. The check after it reads the file itself
    // and must still find the other game's 25.
    second.closeAll();
    EXPECT_EQ(peekStoredValue(temp.path(), "levels", "selectCnt"), StoreValue(std::int64_t{25}));
    // Asking a second time gives the same single notice, so it was not used up by the first
    // listener. Neither the refused commit nor closeAll has added another.
    EXPECT_TRUE(noticesOf(second).size() == 1) << "refusing to write is not a saving failure";

    first.release();
    // The second provider is still alive here and still refused. It holds no lock, so it does not
    // stand in the way of a fresh provider taking one.
    FileStoreProvider later(temp.path());
    EXPECT_FALSE(later.anotherGameRunning());
    later.open("levels").set("selectCnt", std::int64_t{4});
    EXPECT_TRUE(later.open("levels").commit());
}

// A provider that cannot get its lock cannot know that it is alone, so it behaves as if it were
// not: it reads and does not write.
TEST(FileStore, ALockThatCannotBeHeldIsTreatedAsASecondGame) {
    struct Case {
        const char* what;
        // Puts something at the lock's path that cannot serve as the lock, before the provider
        // looks.
        std::function<void(const fs::path& lock)> block;
    };
    std::vector<Case> cases = {
        {"a directory in its place", [](const fs::path& lock) { fs::create_directories(lock / "inside"); }},
        {"a pipe in its place", [](const fs::path& lock) { ::mkfifo(lock.c_str(), 0600); }},
    };
    if (::geteuid() != 0)  // the superuser opens any file
        cases.push_back({"a lock file this user may not open", [](const fs::path& lock) {
                             writeAll(lock, "");
                             ::chmod(lock.c_str(), 0);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        writeAll(temp.path() / "levels.json", R"({"selectCnt": 20})");
        c.block(temp.path() / FileStoreProvider::kLockFile);
        testing::internal::CaptureStderr();
        FileStoreProvider provider(temp.path());
        Store& levels = provider.open("levels");
        levels.set("selectCnt", std::int64_t{3});
        EXPECT_FALSE(levels.commit());
        provider.closeAll();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(provider.anotherGameRunning());
        EXPECT_NE(log.find("saves nothing"), std::string::npos) << log;
        EXPECT_EQ(noticesOf(provider),
                  (std::vector<StoreNotice>{{StoreNotice::Kind::AnotherGameRunning, temp.path().string()}}));
        // Read from disk, so the 3 held in memory is not seen. The record is as it was before the
        // provider opened.
        EXPECT_EQ(peekStoredValue(temp.path(), "levels", "selectCnt"), StoreValue(std::int64_t{20}));
        ::chmod((temp.path() / FileStoreProvider::kLockFile).c_str(), 0600);
    }
}

TEST(FileStore, ASymlinkInTheLocksPlaceIsReplacedByAFileThatLocks) {
    // Following the link would do harm in two ways: a dangling one would create a file at its
    // target, and one to an existing file would lock a file that is not the game's.
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a file");
        TempDir temp;
        const fs::path lock = temp.path() / FileStoreProvider::kLockFile;
        const fs::path target = temp.path() / "elsewhere";
        if (!dangling) writeAll(target, "not the game's");
        fs::create_symlink(target, lock);
        {
            FileStoreProvider first(temp.path());
            EXPECT_FALSE(first.anotherGameRunning());
            // symlink_status looks at the path itself. Plain status would follow a link and report
            // a regular file even if the link were still there.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
            EXPECT_EQ(fs::exists(target), !dangling);
            if (!dangling) {
                EXPECT_EQ(readAll(target), "not the game's");
            }
            first.open("levels").set("selectCnt", std::int64_t{20});
            EXPECT_TRUE(first.open("levels").commit());
            // A second game meets the lock the first one holds.
            const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            // flock belongs to an opened file, not to a process. This separate open is therefore
            // refused by the provider's lock, although both are in one process.
            EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
            ::close(fd);
        }
    }
}

TEST(FileStore, AGameWhoseLockFileIsReplacedStopsSaving) {
    TempDir temp;
    FileStoreProvider first(temp.path());
    Store& levels = first.open("levels");
    // A commit that works comes first, so the later refusal is due to the lost lock file and not
    // to the set-up.
    levels.set("selectCnt", std::int64_t{3});
    ASSERT_TRUE(levels.commit());
    // The lock file removed behind its back: a game started now takes a new one and saves.
    fs::remove(temp.path() / FileStoreProvider::kLockFile);
    // The first provider still holds its lock, but on a file that no longer has a name. The second
    // game creates a new file at the path and locks that one, so the two locks do not meet.
    OtherGame second(temp.path(), 20);
    ASSERT_TRUE(second.committed());
    testing::internal::CaptureStderr();
    levels.set("selectCnt", std::int64_t{4});
    // Holding a lock is not enough; the commit also has to notice that the file at the path is no
    // longer the one it locked. Otherwise it would write 4 over the other game's 20.
    EXPECT_FALSE(levels.commit());
    first.closeAll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("removed or replaced"), std::string::npos) << log;
    EXPECT_EQ(peekStoredValue(temp.path(), "levels", "selectCnt"), StoreValue(std::int64_t{20}));
    EXPECT_EQ(noticesOf(first),
              (std::vector<StoreNotice>{{StoreNotice::Kind::AnotherGameRunning, temp.path().string()}}));
}

TEST(FileStore, ProvidersOfOneProcessShareTheDirectory) {
    TempDir temp;
    // On the heap so that the older provider can be ended while the newer one lives on.
    auto old = std::make_unique<FileStoreProvider>(temp.path());
    FileStoreProvider fresh(temp.path());  // a restart makes the new one first
    // A second flock through a descriptor of its own would be refused even within one process, so
    // the providers have to share one held lock.
    EXPECT_FALSE(fresh.anotherGameRunning());
    old.reset();
    fresh.open("levels").set("n", std::int64_t{1});
    EXPECT_TRUE(fresh.open("levels").commit());
    // The lock lives on with the provider that is left: another taker is refused.
    const int fd = ::open((temp.path() / FileStoreProvider::kLockFile).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

TEST(FileStore, TemporaryFilesOfKilledRunsAreRemovedWhenTheStoreOpens) {
    struct Entry {
        std::string name;
        bool directory;
        bool stays;
    };
    // What goes must be a plain file named as a record's temporary file: a valid record name,
    // ".json.tmp-" and digits to the end. Without digits, with a letter after them, without
    // ".json" or with a space in the name, the entry stays.
    const std::vector<Entry> entries = {
        {"levels.json.tmp-4242", false, false}, {"Rador.json.tmp-1", false, false},
        {"levels.json", false, true},           {"levels.json.broken-1", false, true},
        {"levels.json.tmp-", false, true},      {"levels.json.tmp-12x", false, true},
        {"notes.tmp-5", false, true},           {"a b.json.tmp-5", false, true},
        {"slot.json.tmp-77", true, true},  // not a file of ours
    };
    for (const bool otherGame : {false, true}) {
        SCOPED_TRACE(otherGame ? "another game running" : "alone");
        TempDir temp;
        std::optional<OtherGame> other;
        // The other game opens the directory before the entries are put there, so it cannot have
        // cleared them itself.
        if (otherGame) other.emplace(temp.path(), 1);  // its temporary files may be live
        for (const Entry& e : entries) {
            if (e.directory) fs::create_directories(temp.path() / e.name);
            else writeAll(temp.path() / e.name, "{}");
        }
        FileStoreProvider provider(temp.path());
        // Beside a running game every entry stays. Alone, the two that match the pattern go.
        for (const Entry& e : entries) EXPECT_EQ(fs::exists(temp.path() / e.name), e.stays || otherGame) << e.name;
    }
}

// ---- saving that fails is told once, with its reason

TEST(FileStore, SavingThatFailsIsLoggedWithItsReasonAndToldOncePerRunOfFailures) {
    // Each case makes saving fail in its own way and can undo it, so the same steps run over all
    // of them: fail, recover, fail again.
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> prepare;  // makes the trouble, returns the data dir
        std::function<void()> mend;                        // takes it away
        const char* reason;
    };
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Shared by the cases whose two functions need the same path: the one that makes the trouble
    // stores it, the one that takes it away reads it.
    fs::path blocker;
    std::vector<Case> cases = {
        {"data path that is a file",
         [&](const fs::path& t) {
             blocker = t / "data";
             writeAll(blocker, "a file");
             return blocker;
         },
         [&] {
             fs::remove(blocker);
             fs::create_directories(blocker);
         },
         "not a directory"},
        {"full disk",
         [&](const fs::path& t) {
             rlimit small = original;
             small.rlim_cur = 4096;  // room for the log, not for the record
             ::setrlimit(RLIMIT_FSIZE, &small);
             return t;
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &original); }, "File too large"},
    };
    if (::geteuid() != 0)  // the superuser writes into read-only directories
        cases.push_back({"read-only directory",
                         [&](const fs::path& t) {
                             blocker = t / "ro";
                             fs::create_directories(blocker);
                             // A short-lived provider that leaves the lock file behind. Without it
                             // the lock could not be created in a read-only directory, and the
                             // provider would count as a second game instead of one whose saving
                             // fails.
                             FileStoreProvider(blocker).open("levels");  // its lock file exists
                             ::chmod(blocker.c_str(), 0500);
                             return blocker;
                         },
                         [&] { ::chmod(blocker.c_str(), 0700); }, "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        const fs::path dir = c.prepare(temp.path());
        testing::internal::CaptureStderr();
        FileStoreProvider provider(dir);
        std::vector<StoreNotice> told;
        provider.onNotice([&told](const StoreNotice& n) { told.push_back(n); });
        Store& levels = provider.open("levels");
        // Larger than the 4096 bytes allowed in the full disk case; the other cases fail whatever
        // the size.
        levels.set("story", std::string(100000, 'x'));
        EXPECT_FALSE(levels.commit());
        EXPECT_FALSE(levels.commit());
        // The third failure in a row after the two commits. Together they may give one notice.
        provider.closeAll();
        c.mend();
        // The store outlives closeAll and still holds its values, so this commit succeeds without
        // setting anything again. The success is also what ends the run of failures.
        EXPECT_TRUE(levels.commit());
        ::setrlimit(RLIMIT_FSIZE, &original);  // a failure after a success is told again
        fs::remove(dir / "levels.json");
        fs::create_directories(dir / "levels.json");
        EXPECT_FALSE(levels.commit());
        const std::string log = testing::internal::GetCapturedStderr();
        // One notice for the three failures before the mending and one for the failure after it.
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0].kind, StoreNotice::Kind::NotSaving);
        EXPECT_NE(told[0].detail.find(c.reason), std::string::npos) << told[0].detail;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_EQ(told[1].kind, StoreNotice::Kind::NotSaving);
    }
    std::signal(SIGXFSZ, previousHandler);
}

TEST(FileStore, EachRecordKeepsItsOwnSavingState) {
    TempDir temp;
    testing::internal::CaptureStderr();
    FileStoreProvider provider(temp.path());
    std::vector<StoreNotice> told;
    provider.onNotice([&told](const StoreNotice& n) { told.push_back(n); });
    Store& levels = provider.open("levels");
    Store& language = provider.open("Rador");
    // Placed after the record was opened, so it is not moved aside as a broken record but stays
    // there and makes the rename fail.
    fs::create_directories(temp.path() / "levels.json" / "in-the-way");
    EXPECT_FALSE(levels.commit());
    EXPECT_TRUE(language.commit());  // saving the language says nothing of the progress
    // If the providers' records shared one state, the success in between would have ended the run
    // of failures, and this one would bring a second notice.
    EXPECT_FALSE(levels.commit());
    const std::string stillFailing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stillFailing.find("works again"), std::string::npos) << stillFailing;
    EXPECT_EQ(told.size(), 1u);

    testing::internal::CaptureStderr();
    fs::remove_all(temp.path() / "levels.json");
    EXPECT_TRUE(levels.commit());
    const std::string mended = testing::internal::GetCapturedStderr();
    // The recovery is logged under the record's own file name, so a reader can tell which of the
    // two it was.
    EXPECT_NE(mended.find("levels.json works again"), std::string::npos) << mended;
    fs::remove(temp.path() / "Rador.json");
    fs::create_directories(temp.path() / "Rador.json" / "in-the-way");
    // The first failure of this record, so it gets its own notice although the other one has
    // failed and recovered before.
    EXPECT_FALSE(language.commit());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].kind, StoreNotice::Kind::NotSaving);
    EXPECT_NE(told[1].detail.find("Rador.json"), std::string::npos) << told[1].detail;
}

TEST(FileStore, ARecordPastOneMegabyteIsKeptAsideUnread) {
    constexpr std::size_t kLimit = 1 << 20;
    const std::string head = R"({"selectCnt": 20, "story": ")", tail = "\"}";
    // Fills the story so that head, filling and tail come to exactly 1048576 bytes. The limit
    // itself is still accepted.
    const std::string atLimit = head + std::string(kLimit - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(atLimit.size(), kLimit);
    struct Case {
        const char* what;
        std::string content;
        bool read;
    };
    const std::vector<Case> cases = {
        {"one megabyte", atLimit, true},
        {"a byte more", head + "y" + atLimit.substr(head.size()), false},
        {"nested deep", std::string(3 * kLimit, '['), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        writeAll(temp.path() / "levels.json", c.content);
        testing::internal::CaptureStderr();
        FileStoreProvider provider(temp.path());
        Store& levels = provider.open("levels");
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(levels.get("selectCnt"), c.read ? std::optional<StoreValue>(std::int64_t{20}) : std::nullopt);
        // The direct look at the disk must keep to the same limit. After a refusal it also finds
        // no record, since the file has been moved.
        EXPECT_EQ(peekStoredValue(temp.path(), "levels", "selectCnt").has_value(), c.read);
        EXPECT_EQ(fs::exists(temp.path() / "levels.json.broken-1"), !c.read);
        if (!c.read) {
            // The size shows that the file was kept whole, not cut at the limit.
            EXPECT_EQ(fs::file_size(temp.path() / "levels.json.broken-1"), c.content.size());
            EXPECT_EQ(noticesOf(provider),
                      (std::vector<StoreNotice>{
                          {StoreNotice::Kind::KeptAside, (temp.path() / "levels.json.broken-1").string()}}));
        }
    }
}

// ---- files only the player may read, held only by the game

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask keeps the permission bits and drops those that give the kind of file.
    return info.st_mode & 07777;
}

TEST(FileStore, DirectoryIs0700AndItsFiles0600WhateverTheUmask) {
    for (const mode_t mask : {mode_t{000}, mode_t{022}, mode_t{077}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TempDir temp;
        // The umask belongs to the whole process, so the old one is put back before the checks and
        // before the next round.
        const mode_t saved = ::umask(mask);
        {
            writeAll(temp.path() / "broken.json", "{");
            FileStoreProvider provider(temp.path() / "new" / "data");
            Store& levels = provider.open("levels");
            levels.set("n", std::int64_t{1});
            EXPECT_TRUE(levels.commit());
            fs::rename(temp.path() / "broken.json", temp.path() / "new" / "data" / "Rador.json");
            // Overwriting keeps the mode the file was created with, which under umask 022 is 0644.
            // The copy made from it must still come out as 0600, so the mode cannot simply be
            // taken over from the source.
            writeAll(temp.path() / "new" / "data" / "Rador.json", R"({"strloc": "5"})");
            readWholeNumber(provider.open("Rador"), "strloc");  // kept aside as a copy
        }
        ::umask(saved);
        const fs::path data = temp.path() / "new" / "data";
        // The directory in between was made by the store as well, and is closed to others like the
        // data directory.
        EXPECT_EQ(modeOf(temp.path() / "new"), 0700u);
        EXPECT_EQ(modeOf(data), 0700u);
        for (const char* file : {"levels.json", FileStoreProvider::kLockFile, "Rador.json.broken-1"})
            EXPECT_EQ(modeOf(data / file), 0600u) << file;
    }
}

// Every descriptor this process holds on a file under `dir`, with whether it closes on exec.
std::vector<std::pair<std::string, bool>> descriptorsUnder(const fs::path& dir) {
    std::vector<std::pair<std::string, bool>> found;
    // On Linux this directory has one link for each descriptor the process has open, named by its
    // number and pointing at the file.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(entry.path(), ec);
        // A descriptor that closes between the listing and the look gives an error and is skipped.
        // The search from position 0 makes rfind a test for a prefix.
        if (ec || target.string().rfind(dir.string(), 0) != 0) continue;
        const int fd = std::stoi(entry.path().filename().string());
        found.emplace_back(target.string(), (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
    }
    return found;
}

TEST(FileStore, TheLockIsHeldCloseOnExec) {
    TempDir temp;
    FileStoreProvider provider(temp.path());
    // The links show resolved paths, so the directory has to be resolved too; a temporary
    // directory reached through a symlink would otherwise match nothing.
    const auto held = descriptorsUnder(fs::canonical(temp.path()));
    ASSERT_EQ(held.size(), 1u);
    // A program started by the game would inherit an ordinary descriptor and with it the lock,
    // which would then outlast the game and shut out the next run.
    EXPECT_TRUE(held[0].second) << held[0].first;
}

// ---- where the records live

class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // The text is copied because the pointer from getenv may no longer be good after the
        // variable is set.
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // No value removes the variable, while an empty text leaves it set and empty. The cases below
    // need both.
    void set(const std::optional<std::string>& value) const {
        if (value) ::setenv(name_, value->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name has to outlive the object. The string literals used
    // here do.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(FileStore, DefaultDataDirFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // An XDG path counts only if it is absolute. Unset, empty and relative ones all fall back to
    // .local/share below the home directory.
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
