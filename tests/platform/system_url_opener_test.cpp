/*
 * Exercises SystemUrlOpener with real child processes, using small shell scripts in a temp dir as
 * the opener program. Scripts leave files behind or wait for one, so the tests learn what a child
 * did by polling the file system. An address has to be in the list given to the constructor and
 * also pass the web address check before open() starts anything. After a successful open(),
 * reapFinished() is polled until it returns 0, which means no child is left running.
 */
#include "platform/system_url_opener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace ke {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::TempDir;

using test::readAll;

void writeScript(const fs::path& path, const std::string& body) {
    {
        // The inner block closes the stream before the script is run; Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream out(path, std::ios::binary);
        out << "#!/bin/sh\n" << body;
    }
    fs::permissions(path, fs::perms::owner_all);
}

// Tests the condition before the clock, so one that already holds returns true without sleeping. A
// false result means the limit passed.
bool waitFor(const auto& condition, std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Splits the opener's record of its arguments: count, then each argument, NUL-terminated.
std::vector<std::string> splitNul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A part ends only at a NUL, so empty arguments survive and unterminated text at the end
        // is dropped: "1\0a\0\0" gives "1", "a" and "".
        if (text[i] == '\0') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// An opener that writes the arguments it was given to a file in the temp dir.
class RecordingOpenerScript : public testing::Test {
protected:
    void SetUp() override {
        // The shell's printf repeats its format for each operand, writing the count and then every
        // argument with a NUL after it. The record is built under another name and moved into
        // place, so once the args file exists it is complete.
        writeScript(script(), "out='" + argsFile().string() +
                                  "'\nprintf '%s\\0' \"$#\" \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    }
    fs::path script() const { return temp.path() / "record-opener"; }
    fs::path argsFile() const { return temp.path() / "args"; }
    fs::path marker() const { return temp.path() / "injected"; }
    std::optional<std::vector<std::string>> argumentsReceived(SystemUrlOpener& opener) const {
        if (!waitFor([&] { return fs::exists(argsFile()); })) return std::nullopt;
        // The result is ignored because the record can already be read; this only gives the child
        // time to exit and be reaped.
        waitFor([&] { return opener.reapFinished() == 0; });
        auto parts = splitNul(readAll(argsFile()));
        if (parts.empty()) return std::nullopt;
        parts.erase(parts.begin());  // the count; the rest must match it
        return parts;
    }

    TempDir temp;
};

TEST_F(RecordingOpenerScript, PassesTheAddressAsOneUntouchedArgument) {
    // If a shell ever parsed this address, either touch would create the marker file, and the
    // spaces, quotes and pipe would split or alter the argument.
    const std::string url = "https://example.test/?a=1&b=$(touch " + marker().string() + ");`touch " +
                            marker().string() + "` | x > y 'q' \"d\" * \\ ~";
    SystemUrlOpener opener({url}, script().string());
    ASSERT_TRUE(opener.open(url));
    const auto received = argumentsReceived(opener);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, std::vector<std::string>{url});
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_EQ(splitNul(readAll(argsFile())).front(), "1");
}

TEST_F(RecordingOpenerScript, FindsAnOpenerNamedOnThePath) {
    const char* oldPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (temp.path().string() + ":" + saved).c_str(), 1);
    const std::string url = "http://example.test/more";
    SystemUrlOpener opener({url}, "record-opener");
    // Kept in a variable so that PATH is restored before a failing ASSERT can leave the test.
    const bool opened = opener.open(url);
    ::setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    const auto received = argumentsReceived(opener);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, std::vector<std::string>{url});
}

TEST_F(RecordingOpenerScript, RefusesAddressesNotAllowedOrNotPlainWebAddresses) {
    // Every address here is also put in the allowed list, so a refusal can only come from the
    // check on the address itself.
    const std::vector<std::string> listedButUnsafe = {
        "file:///etc/passwd",        "javascript:alert(1)",          "-https://example.test/",
        "https://example.test/\nrm", "https://example.test/\x1b[2J", "https://example.test/\x7f",
        "HTTPS://example.test/",
    };
    SystemUrlOpener opener(listedButUnsafe, script().string());
    for (const auto& url : listedButUnsafe) {
        EXPECT_FALSE(opener.open(url)) << url;
    }
    // Allowed addresses are matched whole, not by prefix or case.
    SystemUrlOpener strict({"https://example.test/games"}, script().string());
    for (const std::string url : {"https://example.test/games/", "https://example.test/game",
                                  "https://example.test/games?x", "https://EXAMPLE.test/games", ""}) {
        EXPECT_FALSE(strict.open(url)) << url;
    }
    // Absence can't be polled for, so a wrongly started script gets a moment to write its record.
    // Both openers use the same script, so one check covers them.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(fs::exists(argsFile()));
}

TEST(SystemUrlOpener, ReportsFailureWhenNoOpenerCanRun) {
    TempDir temp;
    const fs::path notExecutable = temp.path() / "opener";
    {
        std::ofstream out(notExecutable);
        out << "#!/bin/sh\n";
    }
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    const std::string url = "https://example.test/";
    // Covers a name not found on PATH, a file without execute permission, a directory, a missing
    // path and an empty name. In each case open() itself must return false, so a failed start
    // can't be left for reapFinished() to discover.
    for (const std::string& program : {std::string("definitely-not-installed-opener"), notExecutable.string(),
                                       temp.path().string(), (temp.path() / "missing").string(), std::string()}) {
        SystemUrlOpener opener({url}, program);
        EXPECT_FALSE(opener.open(url)) << "opener \"" << program << "\"";
    }
}

TEST(SystemUrlOpener, ReturnsWithoutWaitingForTheOpener) {
    TempDir temp;
    const fs::path release = temp.path() / "release";
    const fs::path script = temp.path() / "slow-opener";
    // The child can't exit until the test creates the release file, so an open() that waited for
    // it would never return.
    writeScript(script, "while [ ! -e '" + release.string() + "' ]; do sleep 0.02; done\n");
    const std::string url = "https://example.test/";
    SystemUrlOpener opener({url}, script.string());

    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(opener.open(url));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    // The return value counts children still running, not those just reaped.
    EXPECT_EQ(opener.reapFinished(), 1u);

    // The temporary stream closes at the end of this statement, leaving the file that ends the
    // script's loop.
    std::ofstream(release).put('x');
    EXPECT_TRUE(waitFor([&] { return opener.reapFinished() == 0; }));
}

TEST(OpenableWebAddress, AcceptsOnlyHttpAndHttpsWithoutControlCharacters) {
    struct Case {
        std::string url;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"https://example.test/", true},
        {"http://example.test/a?b=c&d=e#f", true},
        {"https://example.test/caf\xc3\xa9", true},
        {"https://", true},
        {"http:/example.test", false},
        {"ftp://example.test/", false},
        {"market://details?id=x", false},
        {" https://example.test/", false},
        {"https://example.test/\t", false},
        {std::string("https://example.test/\0x", 23), false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOpenableWebAddress(c.url), c.ok) << c.url;
    }
}

}  // namespace
}  // namespace ke
