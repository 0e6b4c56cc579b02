/*
 * Plays a text script against a headless game, line by line, and counts what held and what failed.
 * runScript builds a Session, which reads the script, settles the data directory and launches the
 * game. Its run splits the text into Words, and execute checks a line against kForms before it
 * drives the stage, the stores or the picture and tree writers. Paths go through lookUp, resolve
 * and target to become instances and stage points. A failed line is printed and counted and the
 * run goes on, so later lines act on whatever state the earlier ones left.
 */
#include "platform/script/script_runner.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include <glib.h>

#include "engine/file_bytes.h"
#include "engine/press_point.h"
#include "engine/slot_fit.h"
#include "engine/stage.h"
#include "platform/key_route.h"
#include "platform/script/clip_path.h"
#include "platform/script/key_names.h"
#include "platform/script/headless_launch.h"
#include "platform/script/snapshot.h"
#include "platform/script/tree_dump.h"
#include "platform/store.h"

namespace ke {

namespace {

constexpr Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};
// The longest a play may wait: a day of the virtual clock, in milliseconds and in frames.
constexpr double kLongestWaitMs = 24.0 * 60 * 60 * 1000;
// Real seconds, unlike the wait above: the hint is worked out while the wall clock runs, so the
// virtual clock cannot bound it.
constexpr double kLongestHintWaitSeconds = 600;
// 86,400 seconds times the frame rate; a rate of 30, say, would give 2,592,000.
constexpr auto kMostFrames = static_cast<std::uint64_t>(kLongestWaitMs / 1000 * Stage::kFrameRate);

// The lines of the language: the command, how many words the line has (the last word of
// an open-ended form takes the rest of the line, spaces kept) and its form for messages.
struct Form {
    const char* command;
    // Both counts include the command itself, so `tap PATH` has 2 words and a bare `restart` has
    // 1.
    std::size_t fewest, most;
    const char* text;
};
// The largest size_t, so no line is too long for an open-ended form.
constexpr std::size_t kRest = static_cast<std::size_t>(-1);
// Lines that move the pointer: a player closes an interstitial before any of them.
const std::set<std::string> kPointerLines = {"tap", "down", "up", "over", "out", "press", "move", "drag"};
// The counts are checked before execute reads past the first word, which lets its branches index
// w[1] and up unchecked. A new command needs a row here and a branch in execute: without the row
// it is refused as no command, without the branch it is accepted and does nothing.
constexpr Form kForms[] = {
    {"tap", 2, 2, "tap PATH"},
    {"down", 2, 2, "down PATH"},
    {"up", 2, 2, "up PATH"},
    {"over", 2, 2, "over PATH"},
    {"out", 2, 2, "out PATH"},
    {"press", 3, 3, "press X Y"},
    {"move", 3, 3, "move X Y"},
    {"drag", 4, 4, "drag PATH X Y"},
    {"key", 2, 2, "key NAME"},
    {"focus", 2, 2, "focus off|on"},
    {"wait", 2, 2, "wait MS|hint"},
    {"frames", 2, 2, "frames N"},
    {"seed", 2, 2, "seed N"},
    {"restart", 1, 1, "restart"},
    {"goto", 2, 2, "goto LABEL"},
    {"put", 4, kRest, "put NAME KEY VALUE"},
    {"snapshot", 2, kRest, "snapshot [stage] FILE"},
    {"dump", 1, 2, "dump [PATH]"},
    {"expect", 3, kRest, "expect WHAT ..."},
};

// Looser than decimal: std::stod also takes leading spaces, hexadecimal, inf and nan. The whole
// string must be used up, so "12px" is no number, and a value out of range throws and counts as
// none.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const double v = std::stod(s, &used);
        return used == s.size() ? std::optional<double>(v) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A number as a play writes it: decimal, with an optional sign, fraction and exponent.
std::optional<double> decimal(const std::string& s) {
    std::string_view v = s;
    // from_chars takes no leading plus, so one is dropped here. "+-5" keeps its plus and is
    // refused.
    if (v.size() > 1 && v[0] == '+' && v[1] != '-') v.remove_prefix(1);
    double d = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), d);
    // "1.5x" stops short of the end and is refused. from_chars also reads "inf" and "nan", which
    // the isfinite test turns away.
    if (error != std::errc() || end != v.data() + v.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// A whole number written in decimal digits.
std::optional<std::uint64_t> whole(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t n = 0;
    // A value above 18446744073709551615 gives an error here instead of wrapping round.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// Numbers compare to two decimals, everything else as text.
bool sameValue(const std::string& expected, const std::string& found) {
    // An expected 1.23 accepts 1.234 (0.004 away) but not 1.24 (0.01 away); the extra 1e-9 lets a
    // difference of 0.005 through despite binary rounding. Both sides must be numbers: "1" against
    // "true" is compared as text. Two nan values do not match.
    const auto a = number(expected), b = number(found);
    if (a && b) return std::fabs(*a - *b) < 0.005 + 1e-9;
    return expected == found;
}

// Ten digits keep 86400000 from being printed as 8.64e+07. Values nearer to zero than 5e-10,
// negative zero among them, print as a plain 0, so rounding noise does not reach a message.
std::string fmt(double v) {
    std::ostringstream o;
    o.precision(10);
    o << (std::fabs(v) < 5e-10 ? 0.0 : v);
    return o.str();
}

std::string boolText(bool b) { return b ? "true" : "false"; }

// The words of a line; `restFrom(k)` is the line after its first k words, spaces kept.
struct Words {
    std::vector<std::string> w;
    std::vector<std::size_t> at;  // where each word starts
    std::string line;
    // Splits at white space but remembers where each word began, so that a value keeps its inner
    // and trailing spaces: in "put a b c  d", restFrom(3) is "c  d" with both spaces.
    explicit Words(std::string text) : line(std::move(text)) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            if (i >= line.size()) break;
            std::size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
            w.push_back(line.substr(i, j - i));
            at.push_back(i);
            i = j;
        }
    }
    std::size_t size() const { return w.size(); }
    const std::string& operator[](std::size_t k) const { return w[k]; }
    // Past the last word the rest is empty, which is how `expect PATH text` comes to expect an
    // empty text.
    std::string restFrom(std::size_t k) const { return k < at.size() ? line.substr(at[k]) : std::string(); }
};

// A part that lies wholly outside the stage does not count as shown, whatever its place in the
// tree.
bool shown(const Clip& c) { return c.shownInTree() && c.stageBounds().overlaps(kStageRect); }

// The data directory of a play: the one given (the store makes it, 0700), or a fresh one of
// its own, removed with it, whether or not the game could start.
class PlayDataDir {
public:
    explicit PlayDataDir(std::filesystem::path given) : path_(std::move(given)) {
        if (!path_.empty()) return;
        // mkdtemp writes the name it chose over the six X in place, so the pattern has to be a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-play-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary data directory in " + pattern + ": " + std::strerror(errno));
        path_ = pattern;
        // Set only once mkdtemp has made the directory, so the destructor leaves a directory the
        // caller gave where it is.
        own_ = true;
    }
    ~PlayDataDir() {
        // With an error code a failed removal is passed over; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        if (own_) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    PlayDataDir(const PlayDataDir&) = delete;
    PlayDataDir& operator=(const PlayDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool own_ = false;
};

// Far above any play written by hand or by a tool.
constexpr std::size_t kLargestScript = 16 << 20;

struct ScriptFile {
    std::string text;
    std::string refusal;  // why it is no play script; empty when it is one
};

// A play is a text file: not a directory, a device, a stream without end or bytes of another kind.
ScriptFile readScript(const std::filesystem::path& file) {
    const auto refuse = [](std::string why) { return ScriptFile{"", std::move(why)}; };
    FileBytes read = readRegularFile(file, kLargestScript);
    switch (read.outcome) {
    case FileBytes::Outcome::Missing:
        return refuse("nothing there");
    case FileBytes::Outcome::TooLarge:
        return refuse("a file larger than " + std::to_string(kLargestScript >> 20) + " MB");
    // A directory gets its own wording before the error number is looked at. An error of 0 has no
    // message to print, so it reads as no regular file.
    case FileBytes::Outcome::Unreadable: {
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec)) return refuse("a directory");
        return refuse(read.error ? std::string("an unreadable file: ") + std::strerror(read.error)
                                 : std::string("no regular file"));
    }
    case FileBytes::Outcome::Read:
        break;
    }
    const std::string& text = read.bytes;
    // g_utf8_validate leaves this at the first bad byte, which gives the offset for the message: a
    // bad byte right after "tap" is byte 3.
    const char* end = nullptr;
    // A NUL byte fails too.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end))
        return refuse("a file that is not UTF-8 text (at byte " + std::to_string(end - text.data()) + ")");
    // `text` refers to read.bytes, so it must not be read after this move. An empty file is
    // accepted and ends with 0 passed, 0 failed.
    return {std::move(read.bytes), ""};
}

class Session {
public:
    // Only a reference to the options is kept, so they must outlive the Session, as they do in
    // runScript.
    Session(const ScriptOptions& o, const StartGame& start, std::ostream& out)
        : options_(o), out_(out), script_(readScript(o.script)), dataDir_(o.dataDir),
          launch_(std::make_unique<HeadlessLaunch>(o.soundNames, o.allowedUrls, dataDir_.path(), start)) {}
    ~Session() { launch_.reset(); }  // the game goes before its data directory

    ScriptResult run() {
        if (!script_.refusal.empty()) {
            fail(0, "a play script at " + options_.script.string(), script_.refusal);
        } else {
            std::istringstream in(script_.text);
            std::string text;
            int no = 0;
            while (std::getline(in, text)) {
                // Counted before blank lines and comments are skipped, so the number in a message
                // is the line's place in the file.
                ++no;
                // getline takes off only the newline; the carriage return of a CRLF file would
                // otherwise stay in what restFrom returns.
                if (!text.empty() && text.back() == '\r') text.pop_back();
                Words words(text);
                // The size test must come first, as a blank line has no words[0]. An indented #
                // still starts a comment, but one later in the line belongs to a value.
                if (words.size() == 0 || words[0][0] == '#') continue;
                // An exception costs only its own line, though whatever the line did before it
                // threw stays done.
                try {
                    execute(no, words);
                } catch (const std::exception& e) {
                    fail(no, "the line to run", std::string("an error: ") + e.what());
                }
                // Called after failed lines too, since a line may have made the game exit before
                // it failed.
                launch_->restartAfterExit();
            }
        }
        out_ << result_.passed << " passed, " << result_.failed << " failed\n";
        return result_;
    }

private:
    // Counts and prints but does not end the line, so a caller with steps left must return by
    // itself. `return fail(...)` works because both functions return void.
    void fail(int no, const std::string& expected, const std::string& found) {
        ++result_.failed;
        out_ << "FAIL " << options_.script.string() << ":" << no << ": expected " << expected << " — found " << found
             << "\n";
    }
    // The only place that adds to the passed count: a tap or a wait that succeeds adds nothing.
    void check(int no, const std::string& what, const std::string& expected, const std::string& found) {
        if (sameValue(expected, found)) {
            ++result_.passed;
        } else {
            fail(no, what + " " + expected, found);
        }
    }

    Clip& root() { return *launch_->stage().root(); }

    // The hint works its answers out in a copy of the game, in real time: a frame at a time
    // goes by (as a player would look on) until it has one.
    bool waitForHint() {
        // The steady clock does not jump when the system time is changed.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestHintWaitSeconds);
        // A game without this field reads as not working, so the wait ends at once and succeeds.
        while (gameField("hint_working").value_or("false") == "true") {
            if (std::chrono::steady_clock::now() > until) return false;
            launch_->stage().stepFrame();
            // Leaves real time for the work between frames. How many frames go by therefore
            // depends on the speed of the machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The game's parts answer by flat names; a root that has no parts answers alone.
    std::optional<std::string> gameField(std::string_view name) {
        // Once a FieldSources is found its answer stands, even when it has no such field; the root
        // is not asked as well.
        if (const FieldSources* parts = launch_->stage().find<FieldSources>()) return parts->field(name);
        return root().field(name);
    }

    // The instances a path names; none, with the line failed, when a name in it is empty.
    std::optional<std::vector<Clip*>> lookUp(int no, const std::string& path) {
        // Nothing returned means the failure is already printed; an empty list means a well-formed
        // path that matched nothing. `exists` relies on the difference, taking the empty list as
        // false. "a/b" goes on, "/a" and "a//b" are refused.
        if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
            fail(no, "a path of instance names joined by /", path);
            return std::nullopt;
        }
        std::vector<Clip*> found;
        // The room is reached through the root's linked clip and not by a search from the root.
        // "bgClip/door" loses its first 7 characters and "door" is looked for within the room,
        // while "bgClipper" is an ordinary path. With no room linked the list stays empty.
        if (path == "bgClip" || path.rfind("bgClip/", 0) == 0) {
            if (Clip* room = root().linkedClip("bgClip")) {
                if (path == "bgClip") {
                    found.push_back(room);
                } else {
                    found = findByPath(*room, path.substr(7));
                }
            }
        } else {
            found = findByPath(root(), path);
        }
        return found;
    }

    // The one instance a path names; for pointer lines only shown instances count.
    Clip* resolve(int no, const std::string& path, bool onlyShown) {
        auto looked = lookUp(no, path);
        if (!looked) return nullptr;
        std::vector<Clip*>& found = *looked;
        // Done before the count, so two instances at one path, one of them hidden, leave a single
        // target for a pointer line.
        if (onlyShown) std::erase_if(found, [](Clip* c) { return !shown(*c); });
        // Two matches fail as none does; taking the first could act on a part the play did not
        // mean.
        if (found.size() != 1) {
            fail(no, std::string("one ") + (onlyShown ? "shown " : "") + "instance at " + path,
                 std::to_string(found.size()));
            return nullptr;
        }
        return found[0];
    }

    // Gives the point at which the pointer lines act on a part, which must be shown. Wherever it
    // returns nothing the line has already been failed, so callers simply return.
    std::optional<Point> target(int no, const std::string& path) {
        Clip* c = resolve(no, path, true);
        if (!c) return std::nullopt;
        auto p = pointIn(*c);
        if (!p) fail(no, "a point inside " + path + "'s shape on the stage", "none");
        return p;
    }

    // A stage point where nothing catches the pointer; off the stage when it is all covered.
    Point emptyPoint() {
        // Tries (5, 5), (25, 5) and so on, row by row, and takes the first point that hits
        // nothing. A free patch smaller than the 20-unit step can fall between the points.
        for (double y = 5; y < Stage::kHeight; y += 20)
            for (double x = 5; x < Stage::kWidth; x += 20)
                if (!launch_->stage().hitTest({x, y})) return {x, y};
        return {-100, -100};
    }

    // The stage point a press or move line names; none for lines that name an instance.
    static std::optional<Point> pointOfLine(const Words& w) {
        if ((w[0] != "press" && w[0] != "move") || w.size() != 3) return std::nullopt;
        const auto x = decimal(w[1]), y = decimal(w[2]);
        // Bad numbers are not reported here; the line's own branch in execute does that
        // afterwards.
        if (!x || !y) return std::nullopt;
        return Point{*x, *y};
    }

    // A tap or a drag as a player with keys does it: arrows until the focus stands on the part,
    // then Enter; a dial is then turned with the arrows until it points where the drag ends.
    void byKeys(int no, const Words& w) {
        // Bounds each of the two loops below, as a focus or a dial could go round without
        // arriving.
        constexpr int kMostKeys = 100;
        KeyRoute* route = launch_->stage().find<KeyRoute>();
        if (!route) return fail(no, "a focus to play by keys", "none");
        // Set for a drag only, and the loops below tell the two commands apart by it.
        std::optional<Point> end;
        if (w[0] == "drag") {
            const auto x = decimal(w[2]), y = decimal(w[3]);
            if (!x || !y) return fail(no, "two numbers", w.restFrom(2));
            end = Point{*x, *y};
        }
        auto p = target(no, w[1]);
        if (!p) return;
        // A tap that reaches nothing pressable does nothing, by keys as by the pointer.
        const Clip* hit = launch_->stage().hitTest(*p);
        while (hit && !hit->pressable()) hit = hit->parent();
        // Neither a pass nor a failure, and a drag that starts on nothing pressable ends here too.
        if (!hit) return;
        for (int n = 0;; ++n) {
            // Asked again after each key, because the focus may have moved.
            const auto key = route->nextKeyTo(*p);
            if (!key || n == kMostKeys) return fail(no, "a way by keys to " + w[1], "none");
            // A dial is turned and not pressed, so for a drag the Press only says that the focus
            // has arrived, and it is not sent.
            if (*key == Key::Press && end) break;
            launch_->stage().keyDown(*key);
            if (*key == Key::Press) return;
        }
        // Only a drag gets this far, as a tap has returned after its Press, so `end` holds a
        // point. A dial that needs no turn returns in the first round with no key sent.
        for (int n = 0;; ++n) {
            const auto key = route->nextTurnTo(*end);
            if (!key) return;
            if (n == kMostKeys) return fail(no, "the dial at " + w[1] + " turned by keys", "it never points there");
            launch_->stage().keyDown(*key);
        }
    }

    // The path of the part the focus stands on, as far up as the path given names it.
    std::string focusText(int no, const Clip* focused, const std::string& path) {
        if (!focused) return "none";
        // When the focused part is among the matches, the path goes back as the play wrote it, so
        // that check compares equal texts; otherwise the part's own name is the answer. "none" is
        // not looked up, being the word for no focus.
        if (path != "none")
            if (const auto looked = lookUp(no, path))
                for (const Clip* c : *looked)
                    if (c == focused) return path;
        return focused->name();
    }

    // Fails the line itself when the count is wrong, so a caller only has to return.
    bool needWords(int no, const Words& w, std::size_t fewest, std::size_t most, const char* form) {
        if (w.size() >= fewest && w.size() <= most) return true;
        fail(no, std::string("a line of the form \"") + form + "\"", "\"" + w.line + "\"");
        return false;
    }
    bool needWords(int no, const Words& w, std::size_t n, const char* form) { return needWords(no, w, n, kRest, form); }

    // A line with an unknown command or a wrong number of words is refused before it touches the
    // game. Bad numbers and paths come to light later, in the branches, when a pointer line has
    // already been through playerGoesOn.
    void execute(int no, const Words& w) {
        const std::string& cmd = w[0];
        const auto form =
            std::find_if(std::begin(kForms), std::end(kForms), [&](const Form& f) { return cmd == f.command; });
        if (form == std::end(kForms)) return fail(no, "a command", "\"" + cmd + "\"");
        if (!needWords(no, w, form->fewest, form->most, form->text)) return;
        // Goes before target and its search for a point, so the part is looked for after the
        // interstitial has been put away. `tap PATH` has no point and closes it; `press 100 200`
        // leaves it up if one of its buttons is there.
        if (kPointerLines.contains(cmd)) launch_->ads.playerGoesOn(pointOfLine(w));
        // Tested first, so with byKeys set a tap or drag does not reach the pointer branches
        // below; press, move, down and up still do.
        if (options_.byKeys && (cmd == "tap" || cmd == "drag")) {
            byKeys(no, w);
        } else if (cmd == "tap" || cmd == "down" || cmd == "up" || cmd == "over") {
            auto p = target(no, w[1]);
            if (!p) return;
            // The pointer arrives before anything is pressed or released. `over` stops here, and a
            // tap goes on to down and up at the same point.
            launch_->stage().pointerMove(p->x, p->y);
            if (cmd == "tap" || cmd == "down") launch_->stage().pointerDown(p->x, p->y);
            if (cmd == "tap" || cmd == "up") launch_->stage().pointerUp(p->x, p->y);
        } else if (cmd == "out") {
            // Looked up only so that a wrong path fails the line: the pointer goes to the same
            // kind of empty point whichever part is named, and the part may be hidden.
            if (!resolve(no, w[1], false)) return;
            const Point p = emptyPoint();
            launch_->stage().pointerMove(p.x, p.y);
        } else if (cmd == "press" || cmd == "move") {
            const auto x = decimal(w[1]), y = decimal(w[2]);
            if (!x || !y) return fail(no, "two numbers", w.restFrom(1));
            // No instance is looked up, so whatever lies at the point gets the press, and a point
            // off the stage is passed on as it is.
            launch_->stage().pointerMove(*x, *y);
            if (cmd == "press") {
                launch_->stage().pointerDown(*x, *y);
                launch_->stage().pointerUp(*x, *y);
            }
        } else if (cmd == "drag") {
            const auto x = decimal(w[2]), y = decimal(w[3]);
            if (!x || !y) return fail(no, "two numbers", w.restFrom(2));
            auto p = target(no, w[1]);
            if (!p) return;
            launch_->stage().pointerMove(p->x, p->y);
            launch_->stage().pointerDown(p->x, p->y);
            // Ten even moves, so the part sees a movement and not one jump: from x 100 to 200 they
            // land on 110, 120 and so on up to 200, where the pointer is released.
            constexpr int kSteps = 10;
            for (int i = 1; i <= kSteps; ++i)
                launch_->stage().pointerMove(p->x + (*x - p->x) * i / kSteps, p->y + (*y - p->y) * i / kSteps);
            launch_->stage().pointerUp(*x, *y);
        } else if (cmd == "key") {
            const auto key = keyNamed(w[1]);
            if (!key) return fail(no, std::string("a key: ") + keyNames(), w[1]);
            launch_->stage().keyDown(*key);
        } else if (cmd == "focus") {
            if (w[1] != "off" && w[1] != "on") return fail(no, "off or on", w[1]);
            launch_->stage().focus(w[1] == "on");
        } else if (cmd == "wait" && w[1] == "hint") {
            if (!waitForHint()) return fail(no, "the hint's answer within " + fmt(kLongestHintWaitSeconds) + " s", "none");
        } else if (cmd == "wait") {
            // `wait hint` is taken by the branch above, which has to stay first, or "hint" would
            // be refused here as no number.
            const auto ms = decimal(w[1]);
            if (!ms || *ms < 0 || *ms > kLongestWaitMs)
                return fail(no, "a duration in milliseconds, 0 to " + fmt(kLongestWaitMs), w[1]);
            // Moves the virtual clock, so the wait is not slept through in real time.
            launch_->stage().advance(*ms);
        } else if (cmd == "frames") {
            const auto n = whole(w[1]);
            if (!n || *n > kMostFrames)
                return fail(no, "a number of frames, 0 to " + std::to_string(kMostFrames), w[1]);
            for (std::uint64_t i = 0; i < *n; ++i) launch_->stage().stepFrame();
        } else if (cmd == "seed") {
            const auto n = whole(w[1]);
            if (!n) return fail(no, "a whole number to seed with", w[1]);
            launch_->stage().random().reseed(*n);
        } else if (cmd == "restart") {
            launch_->restart();
        } else if (cmd == "goto") {
            // A frame by number, or by label.
            const auto n = whole(w[1]);
            // Digits mean a frame number, even if a label is spelt the same. The number is
            // compared with totalFrames while it is still 64 bits wide, so 4294967297 is refused
            // and not cut down to 1 by the cast to int.
            const bool ok =
                n ? *n <= static_cast<std::uint64_t>(root().totalFrames()) && root().gotoAndStop(static_cast<int>(*n))
                  : root().gotoAndStop(w[1]);
            if (!ok) fail(no, "a frame of the root called " + w[1], "none");
        } else if (cmd == "put") {
            Store& s = launch_->stores().open(w[1]);
            s.set(w[2], parseStoreValue(w.restFrom(3)));
            // `expect store` looks in the data directory, so the value has to be committed before
            // a later line can find it there.
            if (!s.commit()) fail(no, "store " + w[1] + " committed", "a failed write");
        } else if (cmd == "snapshot") {
            // "stage" before a file name leaves out what lies over the game.
            const bool stageAlone = w.size() > 2 && w[1] == "stage";
            // `snapshot stage` has only two words and so writes a file called stage; with a third
            // word the name starts there, spaces kept.
            const std::string file = w.restFrom(stageAlone ? 2 : 1);
            if (!writeSnapshot(launch_->stage(), file, stageAlone ? SnapshotLayers::StageAlone : SnapshotLayers::Window))
                fail(no, "a picture written to " + file, "a failed write");
        } else if (cmd == "dump") {
            if (w.size() == 1) return dumpTree(root(), "", out_);
            // Hidden instances can be dumped too.
            if (Clip* c = resolve(no, w[1], false)) dumpTree(*c, w[1] + "/", out_);
        } else if (cmd == "expect") {
            expect(no, w);
        }
    }

    int countOf(const std::string& kind) const {
        if (kind.rfind("sound:", 0) == 0) return launch_->audio.effectCount(kind.substr(6));
        if (kind.rfind("url:", 0) == 0) {
            // Any part of the address will do: `url:privacy` counts each opened address that
            // contains "privacy", and a bare `url:` counts them all.
            const std::string part = kind.substr(4);
            return static_cast<int>(
                std::count_if(launch_->urls.opened().begin(), launch_->urls.opened().end(),
                              [&](const std::string& u) { return u.find(part) != std::string::npos; }));
        }
        if (kind == "music") return launch_->audio.musicStarts();
        if (kind == "stopall") return launch_->audio.stopAllCount();
        if (kind == "adload") return launch_->ads.loadCount();
        if (kind == "adshow") return launch_->ads.showCount();
        if (kind == "exit") return launch_->device.exitCount();
        // Stands for an unknown kind, which expect tells from a true count by its sign.
        return -1;
    }

    // The fixed words are tried first and each of their branches returns, so a part of the root
    // called screen, field, room, store, count, focus or music cannot be checked by its bare name.
    // The branches ask for their own number of words where the three that kForms demands are too
    // few or too loose.
    void expect(int no, const Words& w) {
        const std::string& what = w[1];
        if (what == "screen") {
            const std::string label = root().currentLabel();
            // With no label the frame number stands in, so `expect screen 4` holds at frame 4 when
            // currentLabel is empty.
            return check(no, "screen", w.restFrom(2), label.empty() ? std::to_string(root().currentFrame()) : label);
        }
        if (what == "field" || what == "room") {
            if (!needWords(no, w, 4, "expect field NAME VALUE")) return;
            Clip* room = root().linkedClip("bgClip");
            // Only the room form needs a room; this return also keeps the call through `room`
            // below from using a null pointer.
            if (what == "room" && !room) return fail(no, "a current room", "none");
            const auto value = what == "room" ? room->field(w[2]) : gameField(w[2]);
            if (!value) return fail(no, "a public " + what + " field " + w[2], "none");
            return check(no, what + " " + w[2], w.restFrom(3), *value);
        }
        if (what == "store") {
            if (!needWords(no, w, 5, "expect store NAME KEY VALUE")) return;
            const auto value = peekStoredValue(launch_->dataDir(), w[2], w[3]);
            // A missing key reads as the text "absent", so a play can check that nothing was
            // stored.
            return check(no, "store " + w[2] + " " + w[3], w.restFrom(4), value ? formatStoreValue(*value) : "absent");
        }
        if (what == "count") {
            if (!needWords(no, w, 4, 4, "expect count KIND N")) return;
            const int n = countOf(w[2]);
            if (n < 0) return fail(no, "a kind of count", w[2]);
            return check(no, "count " + w[2], w[3], std::to_string(n));
        }
        if (what == "focus") {
            if (!needWords(no, w, 3, 3, "expect focus PATH|none")) return;
            const KeyRoute* route = launch_->stage().find<KeyRoute>();
            // A stage without a KeyRoute counts as having no focus, so `expect focus none` holds
            // there.
            return check(no, "focus", w[2], focusText(no, route ? route->focusedPart() : nullptr, w[2]));
        }
        if (what == "music") {
            if (!needWords(no, w, 3, 3, "expect music playing|stopped")) return;
            // Refused as a bad line, so that a misspelt word is not reported as a wrong state of
            // the music.
            if (w[2] != "playing" && w[2] != "stopped") return fail(no, "playing or stopped", w[2]);
            return check(no, "music", w[2], launch_->audio.musicPlaying() ? "playing" : "stopped");
        }
        // An empty text is written as the line ending after "text".
        if (!(w.size() == 3 && w[2] == "text") && !needWords(no, w, 4, "expect PATH PROP VALUE")) return;
        const std::string& path = w[1];
        const std::string& prop = w[2];
        const std::string expected = w.restFrom(3);
        if (prop == "exists") {
            // Handled before resolve, which would fail the line for a missing part; here that is
            // an answer, false. Hidden parts exist too.
            const auto looked = lookUp(no, path);
            if (!looked) return;
            const std::vector<Clip*>& all = *looked;
            if (all.size() > 1) return fail(no, "at most one instance at " + path, std::to_string(all.size()));
            return check(no, path + " exists", expected, boolText(all.size() == 1));
        }
        // Hidden parts are let through, or `visible false` could not be checked.
        Clip* c = resolve(no, path, false);
        if (!c) return;
        // Each property becomes text, and sameValue turns numbers back, so an alpha of 0.333 meets
        // an expected 0.33. zoom is measured against the scale at rest in the slot: 0.6 over a
        // rest of 0.5 gives 1.2.
        std::string found;
        if (prop == "frame") found = std::to_string(c->currentFrame());
        else if (prop == "label") found = c->currentLabel();
        else if (prop == "visible") found = boolText(c->visible);
        else if (prop == "alpha") found = fmt(c->alpha);
        else if (prop == "x") found = fmt(c->x);
        else if (prop == "y") found = fmt(c->y);
        else if (prop == "scaleX") found = fmt(c->scaleX);
        else if (prop == "scaleY") found = fmt(c->scaleY);
        else if (prop == "zoom") found = fmt(c->scaleX / restScaleInSlot(*c));
        else if (prop == "rotation") found = fmt(c->rotation);
        else if (prop == "pressable") found = boolText(c->pressable());
        else if (prop == "glow") found = boolText(c->glow.has_value());
        else if (prop == "text") {
            // The path may name the text field itself or a clip that holds one as its child txt.
            auto* t = dynamic_cast<TextField*>(c);
            if (!t) t = c->childAs<TextField>("txt");
            if (!t) return fail(no, path + " to be a text field or hold one named txt", "neither");
            found = t->text;
        } else {
            // A property added to the chain above has to be added to this list as well.
            return fail(no,
                        "a property (frame, label, visible, alpha, x, y, scaleX, scaleY, zoom, rotation, text, "
                        "exists, pressable, glow)",
                        prop);
        }
        check(no, path + " " + prop, expected, found);
    }

    const ScriptOptions& options_;
    std::ostream& out_;
    const ScriptFile script_;  // read before the game starts
    // Must stay above launch_: members are built in the order declared, and launch_ is given this
    // directory's path.
    PlayDataDir dataDir_;
    std::unique_ptr<HeadlessLaunch> launch_;
    ScriptResult result_;
};

}  // namespace

// Errors thrown by a line are caught in run, but one from building the Session, such as no
// temporary directory, goes on to the caller.
ScriptResult runScript(const ScriptOptions& options, const StartGame& start, std::ostream& out) {
    Session session(options, start, out);
    return session.run();
}

}  // namespace ke
