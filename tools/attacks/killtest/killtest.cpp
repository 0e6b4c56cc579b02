// Kills the headless game at random instants while it saves progress, then checks that every
// record on disk still reads and that no progress went backwards.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A counter of the kill test's own in the record "levels", raised by each of many commits
// after the doors, so that kills land inside commits and a lost one shows.
constexpr const char* kCommitKey = "killtestCommits";
// The kill loop also raises the starting number by this much for each run, so the ranges of
// successive runs do not overlap.
constexpr int kCommitBurst = 150;

// The doors' play, then the burst of commits, counting on from `base`.
fs::path writePlay(const fs::path& doors, const fs::path& work, int base) {
    std::ifstream in(doors);
    std::stringstream play;
    play << in.rdbuf() << "\n";
    // The counter goes on from the base: 300 gives the values 301 to 450.
    for (int n = 1; n <= kCommitBurst; ++n) play << "put levels " << kCommitKey << " " << base + n << "\n";
    const fs::path file = work / "commits.play";
    std::ofstream(file) << play.str();
    return file;
}

struct Options {
    int runs = 20;
    int perDir = 4;  // kills on one data directory before a fresh one
    std::uint64_t seed = 1;
    bool strict = false;
    fs::path game = fs::path(KE_BUILD_DIR) / "keyhole-escape";
    fs::path play = fs::path(KE_SOURCE_DIR) / "tests" / "plays" / "doors_01_25.play";
};

// Starts the game on the play; its output goes nowhere.
pid_t start(const Options& o, const fs::path& play, const fs::path& dataDir) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // argv points into these strings, so the vector must be complete before the pointers are taken
    // and must outlive the spawn call.
    std::vector<std::string> args = {o.game.string(), "--headless", "--script",
                                     play.string(),   "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number directly instead of setting errno.
    const int error = posix_spawn(&pid, o.game.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::runtime_error("cannot start " + o.game.string());
    return pid;
}

// Blocks until the child has ended and been reaped, and tries again when a signal interrupts the
// wait. After it returns, the game can no longer change its files.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

// What one record holds, or why it does not read.
struct Record {
    bool present = false;
    std::string error;
    std::map<std::string, nlohmann::json> values;
};

// A file that cannot be opened is returned as not present and without an error; whether that is a
// fault depends on what was seen before, which the caller knows.
Record readRecord(const fs::path& file) {
    Record r;
    std::ifstream in(file, std::ios::binary);
    if (!in) return r;
    r.present = true;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text gives a discarded value. That is not an object, so a
    // truncated file and valid JSON of another kind both end in the branch below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        r.error = "is not a record: \"" + text.str().substr(0, 80) + "\"";
        return r;
    }
    for (const auto& [key, value] : json.items()) {
        // Booleans, integers and strings are accepted as values; null, fractions, arrays and
        // nested objects are reported, though the value is still stored.
        if (!value.is_boolean() && !value.is_number_integer() && !value.is_string())
            r.error = "holds " + value.dump() + " under " + key;
        r.values[key] = value;
    }
    return r;
}

// Totals over all data directories, which decide the report and the exit code.
struct Tally {
    int kills = 0;
    int leftovers = 0;  // temporary files still there after a clean start
    std::int64_t highest = 0;
    std::vector<std::string> faults;
};

int countMatching(const fs::path& dir, const std::string& part) {
    int n = 0;
    // With an error code, a directory that cannot be read gives an empty range, and so a count of
    // 0.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().find(part) != std::string::npos) ++n;
    return n;
}

// The progress seen so far on one data directory; each look must be at least as far.
class Progress {
public:
    // Compares the records on disk with the furthest state seen by earlier looks, then updates
    // that state. The first look has nothing to compare with, so a record not yet written is no
    // fault; once seen, it must stay.
    void look(const fs::path& dir, int kill, Tally& tally) {
        for (const char* name : {"levels", "Rador"}) {
            const Record r = readRecord(dir / (std::string(name) + ".json"));
            if (!r.error.empty()) tally.faults.push_back(after(kill) + name + ".json " + r.error);
            if (seen_.count(name) && !r.present) tally.faults.push_back(after(kill) + name + ".json is gone");
            if (r.present) seen_[name] = true;
        }
        if (const int broken = countMatching(dir, ".broken")) {
            tally.faults.push_back(after(kill) + std::to_string(broken) +
                                   " record(s) were found broken and kept aside");
        }
        const Record levels = readRecord(dir / "levels.json");
        // A counter that is absent or not an integer reads as 0, so losing one that had already
        // risen is reported as going back.
        for (const char* key : {"selectCnt", "selectCnt1", "stageCnt", kCommitKey}) {
            const auto it = levels.values.find(key);
            const std::int64_t now =
                it != levels.values.end() && it->second.is_number_integer() ? it->second.get<std::int64_t>() : 0;
            if (now < counters_[key])
                tally.faults.push_back(after(kill) + key + " went back from " + std::to_string(counters_[key]) +
                                       " to " + std::to_string(now));
            // The highest value is kept even after a fall: if 450 was seen and 300 is found, the
            // next look is still measured against 450.
            counters_[key] = std::max(counters_[key], now);
        }
        tally.highest = std::max(tally.highest, counters_["selectCnt"]);
        const auto finished = levels.values.find("nextVar1");
        const bool nowFinished = finished != levels.values.end() && finished->second == true;
        if (finished_ && !nowFinished) tally.faults.push_back(after(kill) + "nextVar1 went back to false");
        // Once true it stays true, so each later look that finds nextVar1 unset is a fault.
        finished_ = finished_ || nowFinished;
    }

private:
    static std::string after(int kill) { return "after kill " + std::to_string(kill) + ": "; }
    std::map<std::string, std::int64_t> counters_;
    std::map<std::string, bool> seen_;
    bool finished_ = false;
};

// Times one run that is left to finish. The result is the upper bound for the random kill times,
// so that kills can land anywhere in the play.
double fullRunSeconds(const Options& o, const fs::path& play, const fs::path& scratch) {
    fs::create_directories(scratch);
    const auto begun = Clock::now();
    const pid_t pid = start(o, play, scratch);
    waitFor(pid);
    return std::chrono::duration<double>(Clock::now() - begun).count();
}

const char* kUsage =
    "usage: killtest [--runs N] [--seed S] [--strict] [--game FILE] [--play FILE]\n"
    "  kills the headless game at random instants of a play that saves often (doors 1 to 25,\n"
    "  then a burst of commits),\n"
    "  then checks every record reads and no progress went backwards. Temporary files that\n"
    "  survive the next start are counted; --strict fails on them.\n";

// An unknown option, a missing value or a number that does not parse gives nullopt, and main then
// prints the usage. stoi and stoull report bad numbers by throwing, hence the catch.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (a == "--runs" && hasValue) o.runs = std::stoi(argv[++i]);
            else if (a == "--seed" && hasValue) o.seed = std::stoull(argv[++i]);
            else if (a == "--game" && hasValue) o.game = argv[++i];
            else if (a == "--play" && hasValue) o.play = argv[++i];
            else if (a == "--strict") o.strict = true;
            else return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (o.runs < 1) return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Options& o = *options;
    char pattern[] = "/tmp/keyhole-killtest-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const fs::path work = pattern;
    const fs::path quiet = work / "start.play";
    std::ofstream(quiet) << "wait 100\n";

    Tally tally;
    try {
        // The timing run has a data directory of its own, so its saved progress does not reach the
        // directories under test.
        const double full = fullRunSeconds(o, writePlay(o.play, work, 0), work / "calibration");
        // The seed repeats the sequence of delays, but how far the game has come at each kill
        // still depends on the machine.
        std::mt19937_64 random(o.seed);
        // On a loaded machine every kill of a short run may land before the first door is
        // saved: then a few more are made, so that the run tests something.
        const auto wanted = [&] { return tally.kills < o.runs || (tally.highest < 2 && tally.kills < 4 * o.runs); };
        // With the default 20 runs this ends at 20 kills if a second door was unlocked by then,
        // and otherwise goes on until one is or 80 kills are reached.
        for (int series = 0; wanted(); ++series) {
            const fs::path dir = work / ("data" + std::to_string(series));
            fs::create_directories(dir);
            // Each series starts on an empty directory, so it needs a fresh record of what was
            // seen.
            Progress progress;
            for (int k = 0; k < o.perDir && wanted(); ++k) {
                const double at = std::uniform_real_distribution<double>(0.02, full)(random);
                // The base makes the first run count 1 to 150 and the second 151 to 300. A
                // restarted game therefore never writes a lower number of its own accord, and a
                // fall means that a saved value was lost.
                const pid_t pid = start(o, writePlay(o.play, work, tally.kills * kCommitBurst), dir);
                std::this_thread::sleep_for(std::chrono::duration<double>(at));
                ::kill(pid, SIGKILL);
                // The process must be gone before the records are read, or they could still change
                // under the check.
                waitFor(pid);
                ++tally.kills;
                progress.look(dir, tally.kills, tally);
            }
            // A start and a clean end: what a killed run left behind should be gone now.
            waitFor(start(o, quiet, dir));
            // Checked again because the clean start itself reads the records, and could set one
            // aside or lose progress.
            progress.look(dir, tally.kills, tally);
            tally.leftovers += countMatching(dir, ".tmp");
        }
    } catch (const std::exception& e) {
        std::cerr << "killtest: " << e.what() << "\n";
        return 2;
    }
    std::error_code ec;
    fs::remove_all(work, ec);

    std::cout << "killtest: " << tally.kills << " kills, highest door unlocked " << tally.highest << ", "
              << tally.leftovers << " temporary file(s) left after the next start\n";
    for (const auto& f : tally.faults) std::cout << "FAIL " << f << "\n";
    // Without this, a run whose kills all came too early would pass with nothing checked.
    if (tally.highest < 2) {
        std::cout << "FAIL no kill came after the first door was saved; nothing was tested\n";
        return 1;
    }
    if (o.strict && tally.leftovers > 0) std::cout << "FAIL temporary files were left behind\n";
    // Exit code 0 is a pass and 1 a failed check; 2 is used above for bad options or a run that
    // could not be carried out.
    return tally.faults.empty() && !(o.strict && tally.leftovers > 0) ? 0 : 1;
}
