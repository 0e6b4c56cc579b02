#include "guide/hint_planner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "guide/game_copy.h"
#include "guide/level_search.h"

namespace ke {

namespace {

// One known step a line: digest, kind, point, drop point, box, path.
std::string line(StateDigest d, const Action& a) {
    std::ostringstream out;
    out.precision(17);
    out << d << ' ' << static_cast<int>(a.kind) << ' ' << a.at.x << ' ' << a.at.y << ' ' << a.to.x << ' ' << a.to.y
        << ' ' << a.box.x << ' ' << a.box.y << ' ' << a.box.w << ' ' << a.box.h << ' ' << a.path << '\n';
    return out.str();
}

void writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

HintPlanner::HintPlanner(Stage& stage, std::function<PlayArea()> area, std::size_t mostStates)
    : stage_(stage), area_(std::move(area)), most_(mostStates) {}

HintPlanner::~HintPlanner() { forget(); }

void HintPlanner::forget() {
    if (child_ > 0) {
        // The copy and the copies it made share its process group.
        ::kill(-child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (pipe_ >= 0) ::close(pipe_);
    child_ = -1;
    pipe_ = -1;
    got_.clear();
    done_ = false;
    step_.reset();
}

void HintPlanner::begin() {
    if (done_ || child_ > 0 || isGameCopy(stage_)) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    const pid_t pid = forkGameCopy(stage_);
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        // The game's frames come first: the copy takes what time is left over.
        [[maybe_unused]] const int niceness = ::nice(19);
        ::close(fds[0]);
        answerInCopy(fds[1]);
        ::_exit(0);
    }
    ::setpgid(pid, pid);
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    child_ = pid;
    pipe_ = fds[0];
}

// An open puzzle part way to its answer (a state the level's search, which solves a puzzle in
// one step, never stands in) is brought on piece by piece, with no new search.
std::optional<Action> HintPlanner::nextPiece() const {
    for (const Action& a : actionsNow(stage_, area_(), true))
        if (a.kind == ActionKind::Solve) return a;
    return std::nullopt;
}

// The copy: the state now is the search's start, and starting afresh is staying where it is
// (every copy the search makes is forked from here).
void HintPlanner::answerInCopy(int out) {
    // A glide the pointer set going since (an icon let go of) ends first, as in the search.
    settle(stage_);
    const StateDigest now = digestNow(stage_, area_());
    std::string text;
    if (const auto hit = known_.find(now); hit != known_.end()) {
        text = std::to_string(now) + "\n" + line(now, hit->second);
    } else if (const auto piece = nextPiece(); piece) {
        text = std::to_string(now) + "\n" + line(now, *piece);
    } else {
        // The search looks at the state again as it starts: its own first state is the one
        // to answer for.
        const LevelMap map = searchLevel({.stage = &stage_, .freshStart = [] {}, .area = area_, .mostStates = most_});
        if (!map.states.empty()) text = std::to_string(map.states[0].digest) + "\n";
        for (const LevelMap::State& s : map.states)
            if (s.bestMove >= 0) text += line(s.digest, s.moves[static_cast<std::size_t>(s.bestMove)].action);
    }
    writeAll(out, text);
    ::close(out);
}

void HintPlanner::collect() {
    if (pipe_ < 0) return;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(pipe_, buffer, sizeof buffer);
        if (n > 0) {
            got_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) break;  // the copy has said all it has to say
        if (errno == EINTR) continue;
        return;  // not ready yet
    }
    ::close(pipe_);
    pipe_ = -1;
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
    take(got_);
    got_.clear();
    done_ = true;
}

void HintPlanner::take(const std::string& text) {
    std::istringstream in(text);
    StateDigest now = 0;
    if (!(in >> now)) return;
    StateDigest d = 0;
    int kind = 0;
    Action a;
    while (in >> d >> kind >> a.at.x >> a.at.y >> a.to.x >> a.to.y >> a.box.x >> a.box.y >> a.box.w >> a.box.h) {
        in.get();
        std::getline(in, a.path);
        a.kind = static_cast<ActionKind>(kind);
        known_[d] = a;
    }
    if (const auto hit = known_.find(now); hit != known_.end()) step_ = hit->second;
}

}  // namespace ke
