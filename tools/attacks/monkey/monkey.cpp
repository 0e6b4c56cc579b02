// Seeded random input across every screen of the game, headless, with the bars' rules
// checked after each input. The same seed and event count replay the same run.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game.h"
#include "app/progress.h"
#include "corridor/bar.h"
#include "engine/stage.h"
#include "platform/script/clip_path.h"
#include "platform/script/headless_launch.h"
#include "platform/store.h"
#include "promo/build_config.h"
#include "rooms/room.h"
#include "tools/attacks/monkey/bar_checks.h"

// The weak declaration lets the program link without a sanitizer runtime; the symbol's address is
// then null, which is why main tests it before calling.
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));
// Undefined behaviour ends the run by abort, so the signal handler can say where it died.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:abort_on_error=1"; }

namespace ke {
namespace {

constexpr Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};

// Where a crash is reported from: the signal handler and the sanitizers' last call.
std::uint64_t gSeed = 0;
// Kept outside the Monkey so that main can name the event when an exception leaves run() and its
// loop counter is lost.
long gEvent = 0;
// Formatted ahead of each event, because a signal handler may not call snprintf. The fixed words
// take 72 characters, two seeds at most 40 and two event numbers at most 38, so 150 and the
// terminator fit in 160.
char gCrashLine[160];

// Uses nothing but write() on a finished buffer, so it can run inside a signal handler. The buffer
// must already hold its line, or nothing is printed.
void sayWhereItDied() {
    const ssize_t ignored = ::write(2, gCrashLine, std::char_traits<char>::length(gCrashLine));
    (void)ignored;
}
// Call it before the input is made: the line then names the event in progress, and a replay with
// that number as its event count ends on the same input. gSeed has to be set first.
void noteEvent(long n) {
    gEvent = n;
    std::snprintf(gCrashLine, sizeof gCrashLine,
                  "monkey: crashed at seed %llu, event %ld; replay with --seed %llu --events %ld --trace\n",
                  static_cast<unsigned long long>(gSeed), n, static_cast<unsigned long long>(gSeed), n);
}
// Restoring the default action before raising the signal again lets the process die of the
// original signal, so the caller sees the true cause instead of the handler being entered once
// more.
extern "C" void onFatalSignal(int sig) {
    sayWhereItDied();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

struct Options {
    long events = 10000;
    std::uint64_t seed = 1;
    bool trace = false;
    bool fresh = false;  // start from an empty save instead of everything unlocked
    std::filesystem::path assets;
    std::filesystem::path routes;  // plays whose taps lead deep into doors and rooms
};

// File names without their extensions. A directory that cannot be opened gives an empty list
// rather than an exception.
std::vector<std::string> soundNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".ogg" || e.path().extension() == ".wav") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Has to run before the launch is built on the same directory, so that the game finds the records
// when it starts.
void unlockEverything(const std::filesystem::path& dir) {
    FileStoreProvider stores(dir);
    Progress::unlockEverything(stores.open("levels"));
    stores.closeAll();
}

// The topmost clip's name is left out, as the walk stops at a clip without a parent: a toggle
// inside the root's panel reads "panel/mute_mc".
std::string pathOf(const Clip& c) {
    std::string path = c.name();
    for (const Clip* p = c.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The pointer and clock lines of every door and room play: stretches of them, followed from
// the start page, take the monkey into states random taps alone would not reach.
std::vector<std::vector<std::string>> loadRoutes(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string stem = e.path().stem().string();
        if (e.path().extension() == ".play" && (stem.rfind("door", 0) == 0 || stem.rfind("room", 0) == 0))
            files.push_back(e.path());
    }
    // Directory order is unspecified, and routes are picked by index from the random numbers;
    // without the sort one seed could follow different routes on different machines.
    std::sort(files.begin(), files.end());
    std::vector<std::vector<std::string>> routes;
    for (const auto& f : files) {
        std::ifstream in(f);
        std::vector<std::string> lines;
        bool started = false;  // what comes before the first tap sets the play up
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string cmd;
            words >> cmd;
            if (cmd == "tap") started = true;
            // Other commands in a play are dropped, so followRoute() has just these five to
            // handle.
            if (started && (cmd == "tap" || cmd == "over" || cmd == "out" || cmd == "wait" || cmd == "frames"))
                lines.push_back(line);
        }
        // A route must have at least one line, because nextEvent() draws a length between 1 and
        // its size.
        if (!lines.empty()) routes.push_back(std::move(lines));
    }
    return routes;
}

// Plays the game with inputs drawn from one random generator. run() makes an input, relaunches the
// game if it exited, counts the screen and checks the bars, stopping at the first fault. Replay
// depends on the order of the draws: adding, removing or reordering one changes what follows for a
// given seed.
class Monkey {
public:
    explicit Monkey(const Options& o) : options_(o), random_(o.seed), routes_(loadRoutes(o.routes)) {
        // mkdtemp writes the directory's name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/keyhole-monkey-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("no temporary directory");
        const std::filesystem::path dataDir = pattern;
        if (!o.fresh) unlockEverything(dataDir);
        launch_ = std::make_unique<HeadlessLaunch>(soundNames(o.assets / "sounds"), allowedAddresses(), dataDir,
                                                   [this](const Services& services, ArtLibrary& art) -> Stage& {
                                                       // The old game goes before the new one is built;
                                                       // assigning directly would keep both alive at once
                                                       // during a restart.
                                                       game_.reset();
                                                       game_ =
                                                           std::make_unique<Game>(options_.assets, services, 1, art);
                                                       return game_->stage();
                                                   });
    }
    // The explicit order matters: members are destroyed in reverse of their declaration, which
    // would take launch_ before game_. The path is copied first because launch_ is gone when the
    // directory is removed, and the error code keeps a failed removal from throwing out of the
    // destructor.
    ~Monkey() {
        const std::filesystem::path dataDir = launch_->dataDir();
        launch_->close();
        game_.reset();  // while the services it uses still exist
        launch_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The number of the first event after which something was wrong, 0 when none was.
    long run() {
        for (long n = 1; n <= options_.events; ++n) {
            noteEvent(n);
            const std::string what = nextEvent();
            if (options_.trace) std::cout << n << ": " << what << "\n";
            // A relaunched game starts with the focus, so the record of it is set back to match;
            // otherwise the next focus event would repeat the state the stage is already in.
            if (launch_->restartAfterExit()) focused_ = true;
            noteScreen();
            if (const auto faults = check(); !faults.empty()) {
                std::cerr << "monkey: seed " << options_.seed << ", event " << n << " (" << what << ") on screen "
                          << screenName() << ":\n";
                for (const auto& f : faults) std::cerr << "  " << f << "\n";
                return n;
            }
        }
        return 0;
    }

    // The restarts counted are those drawn as events, not the relaunches after the game exits. One
    // input can count under several names, so the counts may add up to more than the events.
    void printCoverage(std::ostream& out) const {
        out << "monkey: seed " << options_.seed << ", " << options_.events << " events, " << restarts_
            << " restarts; inputs by screen:";
        for (const auto& [screen, count] : seen_) out << " " << screen << " " << count;
        out << "\n";
    }

private:
    Stage& stage() { return game_->stage(); }
    Clip& root() { return game_->root(); }
    Room* room() { return dynamic_cast<Room*>(root().linkedClip("bgClip")); }

    std::string screenName() {
        std::string label = root().currentLabel();
        if (label.empty()) label = "frame" + std::to_string(root().currentFrame());
        if (Room* r = room()) label += "/room" + std::to_string(r->table().number);
        return label;
    }
    void noteScreen() {
        const std::string name = screenName();
        // Being visible is not enough: a panel lying wholly off the stage does not count as shown.
        auto shownPanel = [&](const char* path) {
            const Clip* c = root().find(path);
            return c && c->shownInTree() && c->stageBounds().overlaps(kStageRect);
        };
        // Inputs in a room count twice, once for the screen and once for the room:
        // "gamepage2/room3" adds to "gamepage2" and to "room3". Without a room, find gives npos
        // and the whole name is kept.
        ++seen_[name.substr(0, name.find("/room"))];
        if (name.find("/room") != std::string::npos) ++seen_[name.substr(name.find("/room") + 1)];
        if (shownPanel("panel")) ++seen_["options"];
        if (shownPanel("gamesClose_mc")) ++seen_["exit-dialog"];
        if (shownPanel("gamesPanel_mc")) ++seen_["more-games"];
    }

    std::vector<std::string> check() {
        std::vector<std::string> faults;
        if (const Bar* bar = stage().find<Bar>()) faults = corridorBarFaults(*bar, root());
        if (const Room* r = room()) {
            auto more = roomBarFaults(*r);
            faults.insert(faults.end(), more.begin(), more.end());
        }
        return faults;
    }

    // --- choosing inputs ---
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    // From 0 to n - 1; n must be at least 1, so callers rule out empty lists first.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // Braces evaluate left to right, so x is drawn before y with any compiler; function arguments
    // would not promise that.
    Point anyPoint() { return {uniform(0, Stage::kWidth), uniform(0, Stage::kHeight)}; }

    // A hidden clip or one closed to the mouse rules out its whole subtree, while a clip that is
    // merely not pressable is still searched for pressable children.
    void collectPressable(Clip& c, std::vector<Clip*>& out) {
        if (!c.visible || !c.mouseEnabled) return;
        if (c.pressable() && c.stageBounds().overlaps(kStageRect)) out.push_back(&c);
        for (Clip* k : c.children()) collectPressable(*k, out);
    }
    static bool within(const Clip* hit, const Clip& c) {
        for (; hit; hit = hit->parent())
            if (hit == &c) return true;
        return false;
    }
    // A point that lands on the clip when one can be found quickly, else the middle of its box.
    Point pointOn(const Clip& c) {
        const Rect b = c.stageBounds();
        // The box is cut to the stage first: one starting at x -20 and 100 wide is tried between 0
        // and 80.
        const double l = std::max(b.x, 0.0), t = std::max(b.y, 0.0);
        const double r = std::min(b.x + b.w, Stage::kWidth), btm = std::min(b.y + b.h, Stage::kHeight);
        for (int i = 0; i < 12; ++i) {
            // The small margin keeps the point inside the right and bottom edges, and max() keeps
            // the range from turning backwards when the box is thinner than that margin.
            const Point p{uniform(l, std::max(l, r - 1e-6)), uniform(t, std::max(t, btm - 1e-6))};
            if (within(stage().hitTest(p), c)) return p;
        }
        return {(l + r) / 2, (t + btm) / 2};
    }
    Clip* somePressable() {
        std::vector<Clip*> all;
        collectPressable(stage().overlay(), all);
        collectPressable(root(), all);
        return all.empty() ? nullptr : all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
    }

    // Six significant digits, so a trace shows 1234.5678 as 1234.57; the input itself uses the
    // full value.
    static std::string at(Point p) {
        std::ostringstream o;
        o.precision(6);
        o << p.x << " " << p.y;
        return o.str();
    }

    void press(Point p) {
        stage().pointerMove(p.x, p.y);
        stage().pointerDown(p.x, p.y);
        stage().pointerUp(p.x, p.y);
    }

    std::vector<Clip*> shownAt(const std::string& path) {
        std::vector<Clip*> found;
        // Paths into a room are resolved from the room itself, with the seven characters of the
        // prefix cut off. When no room is up the result is empty, which ends the route.
        if (path.rfind("bgClip/", 0) == 0) {
            if (Clip* r = room()) found = findByPath(*r, path.substr(7));
        } else {
            found = findByPath(root(), path);
        }
        std::erase_if(found, [](Clip* c) { return !c->shownInTree() || !c->stageBounds().overlaps(kStageRect); });
        return found;
    }

    // One line of the route being followed; the route ends where its path no longer fits.
    std::optional<std::string> followRoute() {
        // Also guards route_, which is null until a first route is chosen: both positions start at
        // 0.
        if (routeAt_ >= routeEnd_) return std::nullopt;
        const std::string line = route_->at(routeAt_++);
        std::istringstream words(line);
        std::string cmd, arg;
        words >> cmd >> arg;
        if (cmd == "wait") {
            stage().advance(std::stod(arg));
            return line + "  # route";
        }
        if (cmd == "frames") {
            for (int i = std::stoi(arg); i > 0; --i) stage().stepFrame();
            return line + "  # route";
        }
        const auto found = shownAt(arg);
        // No match or several means the game has left the play's course. Moving the position to
        // the end drops the route, and nextEvent() makes a random input within the same event
        // instead.
        if (found.size() != 1) {
            routeAt_ = routeEnd_;
            return std::nullopt;
        }
        const Point p = cmd == "out" ? Point{-50, -50} : pointOn(*found[0]);
        stage().pointerMove(p.x, p.y);
        if (cmd == "tap") {
            stage().pointerDown(p.x, p.y);
            stage().pointerUp(p.x, p.y);
        }
        return (cmd == "tap" ? "press " : "move ") + at(p) + "  # route: " + line;
    }
    // Routes begin at the start page, and an open exit dialog would lie over what their first taps
    // aim at.
    bool onBareStartPage() {
        const Clip* dialog = root().child("gamesClose_mc");
        return root().currentLabel() == "start_page" &&
               !(dialog && dialog->shownInTree() && dialog->stageBounds().overlaps(kStageRect));
    }

    // A route in progress goes first and uses no roll. Otherwise the roll of 1000 decides by the
    // thresholds below: under 450 presses a pressable clip (45%), 450 to 549 presses anywhere
    // (10%), and so on; what is left from 793 up waits. Rolls from 990 start a route on the bare
    // start page and elsewhere wait too.
    std::string nextEvent() {
        if (auto line = followRoute()) return *line;
        const int roll = below(1000);
        if (roll >= 990 && !routes_.empty() && onBareStartPage()) {
            route_ = &routes_[static_cast<std::size_t>(below(static_cast<int>(routes_.size())))];
            routeAt_ = 0;
            // Half the time the whole route, else a stretch of it.
            routeEnd_ =
                below(2) ? route_->size() : static_cast<std::size_t>(1 + below(static_cast<int>(route_->size())));
            if (auto line = followRoute()) return *line;
        }
        if (roll < 450) {
            Clip* c = somePressable();
            if (!c) return nextWait();
            const Point p = pointOn(*c);
            // The name is taken before the press, which may change the screen and remove the clip.
            const std::string name = pathOf(*c);
            press(p);
            return "press " + at(p) + "  # " + name;
        }
        if (roll < 550) {
            const Point p = anyPoint();
            press(p);
            return "press " + at(p);
        }
        if (roll < 600) {
            Clip* c = somePressable();
            const Point from = c ? pointOn(*c) : anyPoint(), to = anyPoint();
            stage().pointerMove(from.x, from.y);
            stage().pointerDown(from.x, from.y);
            const int steps = 1 + below(8);
            // The last step lands exactly on the target: from 100 to 300 in 4 steps the pointer
            // passes 150, 200, 250 and 300.
            for (int i = 1; i <= steps; ++i)
                stage().pointerMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            stage().pointerUp(to.x, to.y);
            return "# drag from " + at(from) + " to " + at(to);
        }
        if (roll < 680) {
            Clip* c = below(2) ? somePressable() : nullptr;
            const Point p = c ? pointOn(*c) : anyPoint();
            stage().pointerMove(p.x, p.y);
            return "move " + at(p);
        }
        if (roll < 720) {
            stage().keyDown(Key::Back);
            return "key back";
        }
        if (roll < 730) {
            stage().keyDown(Key::Other);
            return "key other";
        }
        if (roll < 760) {
            focused_ = !focused_;
            stage().focus(focused_);
            return focused_ ? "focus on" : "focus off";
        }
        if (roll < 790) {
            const int n = 1 + below(5);
            for (int i = 0; i < n; ++i) stage().stepFrame();
            return "frames " + std::to_string(n);
        }
        if (roll < 793) {
            launch_->restart();
            focused_ = true;
            ++restarts_;
            return "restart";
        }
        return nextWait();
    }
    // Eight times in ten 16 to 415 ms, otherwise 400 to 1999 ms.
    std::string nextWait() {
        // Mostly short waits, now and then long enough for every timer and tween to end.
        const int ms = below(10) < 8 ? 16 + below(400) : 400 + below(1600);
        stage().advance(ms);
        return "wait " + std::to_string(ms);
    }

    // A reference, so the options must outlive the Monkey; main keeps them for the whole run.
    const Options& options_;
    std::mt19937_64 random_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessLaunch> launch_;
    bool focused_ = true;
    int restarts_ = 0;
    std::map<std::string, long> seen_;
    std::vector<std::vector<std::string>> routes_;
    // Points into routes_, which must not change after construction. routeAt_ is the next line to
    // follow and routeEnd_ the one to stop before.
    const std::vector<std::string>* route_ = nullptr;
    std::size_t routeAt_ = 0, routeEnd_ = 0;
};

const char* kUsage =
    "usage: monkey [--events N] [--seed S] [--trace] [--fresh] [--assets DIR] [--routes DIR]\n"
    "  seeded random input across the game's screens; the bars are checked after every input.\n"
    "  --trace prints each input, --fresh starts from an empty save (default: all unlocked);\n"
    "  now and then the taps of a door or room play in --routes (tests/plays) are followed for a stretch.\n";

// Gives nothing for an unknown option, a missing value or a number that does not parse, and main
// then prints the usage. Zero events is allowed: the game starts, and the coverage is printed
// without any input.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    o.assets = defaultAssetsDir();
    o.routes = std::filesystem::path(KE_SOURCE_DIR) / "tests" / "plays";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        try {
            if (a == "--events") {
                const auto v = value();
                if (!v) return std::nullopt;
                o.events = std::stol(*v);
            } else if (a == "--seed") {
                const auto v = value();
                if (!v) return std::nullopt;
                o.seed = std::stoull(*v);
            } else if (a == "--assets") {
                const auto v = value();
                if (!v) return std::nullopt;
                o.assets = *v;
            } else if (a == "--routes") {
                const auto v = value();
                if (!v) return std::nullopt;
                o.routes = *v;
            } else if (a == "--trace") {
                o.trace = true;
            } else if (a == "--fresh") {
                o.fresh = true;
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (o.events < 0) return std::nullopt;
    return o;
}

}  // namespace
}  // namespace ke

// Exits with 0 when no check failed, 1 on a fault or an exception, and 2 on bad arguments.
int main(int argc, char** argv) {
    const auto options = ke::parse(argc, argv);
    if (!options) {
        std::fputs(ke::kUsage, stderr);
        return 2;
    }
    ke::gSeed = options->seed;
    // Fills the crash line before the handlers are installed, so a crash while the game is being
    // built is reported as event 0.
    ke::noteEvent(0);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(ke::sayWhereItDied);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, ke::onFatalSignal);
    try {
        ke::Monkey monkey(*options);
        const long failedAt = monkey.run();
        monkey.printCoverage(std::cout);
        if (failedAt) {
            std::cerr << "monkey: replay with --seed " << options->seed << " --events " << failedAt << " --trace\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "monkey: seed " << options->seed << ", event " << ke::gEvent << ": an error: " << e.what() << "\n";
        return 1;
    }
}
