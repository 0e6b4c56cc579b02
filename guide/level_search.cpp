#include "guide/level_search.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <stdexcept>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "guide/game_copy.h"

namespace ke {

std::vector<int> LevelMap::deadEnds() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].toFinish < 0) out.push_back(static_cast<int>(i));
    return out;
}

std::string wayText(const std::vector<Action>& way) {
    std::string text;
    for (const Action& a : way) {
        text += playLine(a) + "\n";
        if (a.kind == ActionKind::Solve) text += "# and every next step towards the puzzle's answer\n";
    }
    return text;
}

namespace {

// How many generations of copies the search makes before it starts afresh.
constexpr int kDeepest = 10;

// An action as it is kept in memory shared by every process of the search.
struct StoredAction {
    ActionKind kind;
    char path[200];
    double at[2], to[2], box[4];
};

StoredAction store(const Action& a) {
    StoredAction s{};
    s.kind = a.kind;
    std::strncpy(s.path, a.path.c_str(), sizeof s.path - 1);
    s.at[0] = a.at.x, s.at[1] = a.at.y, s.to[0] = a.to.x, s.to[1] = a.to.y;
    s.box[0] = a.box.x, s.box[1] = a.box.y, s.box[2] = a.box.w, s.box[3] = a.box.h;
    return s;
}

Action restore(const StoredAction& s) {
    return {.kind = s.kind,
            .path = s.path,
            .at = {s.at[0], s.at[1]},
            .box = {s.box[0], s.box[1], s.box[2], s.box[3]},
            .to = {s.to[0], s.to[1]}};
}

struct Edge {
    int from, to;
    StoredAction action;
};

// What the processes of one search share. Only one of them runs at a time: each waits for the
// child it made, so nothing here needs a lock.
struct Shared {
    static constexpr std::size_t kSlots = 1 << 18;  // the digest table, kept under half full
    static constexpr std::size_t kMostStates = kSlots / 2;
    static constexpr std::size_t kMostEdges = 2000000;
    std::size_t states = 0, edges = 0;
    std::size_t resume = 0;  // where the next copy of a state goes on trying its actions
    bool overflow = false;
    char fault[1024];
    StateDigest digest[kMostStates];
    int via[kMostStates];         // the edge that first reached the state, -1 for the start
    bool expanded[kMostStates];
    int slot[kSlots];  // state index + 1, 0: free
    Edge edge[kMostEdges];
};

// A level's states are reached again by copying the whole game: each action is tried in a
// child process, which goes on from there when the state it reached is new. Each generation of
// copies makes the next copy dearer, so past a depth a new state waits, and is reached later
// by starting afresh and doing its way again.
class Search {
public:
    explicit Search(const SearchSubject& s) : s_(s) {
        void* m = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::runtime_error("no memory for the search");
        sh_ = new (m) Shared;
    }
    ~Search() { ::munmap(sh_, sizeof(Shared)); }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    LevelMap run() {
        s_.freshStart();
        if (const PlayArea area = s_.area(); area.top) drawAhead(*area.top);
        level_ = levelNow(*s_.stage);
        const std::size_t most = std::min(s_.mostStates, Shared::kMostStates);
        most_ = most;
        const int start = addState(digestNow(*s_.stage, s_.area()));
        sh_->via[start] = -1;
        explore(start, 0);
        for (std::size_t n = 0; n < sh_->states && !sh_->overflow && !sh_->fault[0]; ++n)
            if (!sh_->expanded[n]) inChild([&] { reachAgain(static_cast<int>(n)); }, "reaching state " + std::to_string(n));
        return collect();
    }

private:
    // Every picture of the level a press may be tested against, drawn once before the first
    // copy: a copy's drawings are lost with it, and its siblings would draw them again.
    void drawAhead(const Clip& c) {
        Stage& stage = *s_.stage;
        if (const Symbol* symbol = c.symbol())
            for (int f = 1; f <= c.totalFrames(); ++f) stage.art().frame(*symbol, f, stage.displayScaleX(), stage.displayScaleY());
        for (const Clip* k : c.children()) drawAhead(*k);
    }

    int lookUp(StateDigest d, bool add) {
        std::size_t i = static_cast<std::size_t>(d) & (Shared::kSlots - 1);
        while (sh_->slot[i]) {
            if (sh_->digest[sh_->slot[i] - 1] == d) return sh_->slot[i] - 1;
            i = (i + 1) & (Shared::kSlots - 1);
        }
        if (!add) return -1;
        const int n = static_cast<int>(sh_->states++);
        sh_->digest[n] = d;
        sh_->slot[i] = n + 1;
        return n;
    }
    int addState(StateDigest d) { return lookUp(d, true); }

    void addEdge(int from, int to, const Action& a) {
        if (sh_->edges >= Shared::kMostEdges) {
            sh_->overflow = true;
            return;
        }
        sh_->edge[sh_->edges++] = {from, to, store(a)};
    }

    void say(const std::string& fault) {
        if (sh_->fault[0]) return;
        std::strncpy(sh_->fault, fault.c_str(), sizeof sh_->fault - 1);
    }

    // Runs `work` in a copy of this process and waits for it.
    template <class Work>
    void inChild(Work work, const std::string& what) {
        const pid_t child = forkGameCopy(*s_.stage);
        if (child < 0) return say("no process for the search");
        if (child == 0) {
            work();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            say("the game stopped (status " + std::to_string(status) + ") " + what);
    }

    std::vector<Action> wayTo(int n) const {
        std::vector<Action> way;
        for (int e = sh_->via[n]; e >= 0; e = sh_->via[sh_->edge[e].from]) way.push_back(restore(sh_->edge[e].action));
        std::reverse(way.begin(), way.end());
        return way;
    }

    void reachAgain(int n) {
        s_.freshStart();
        const std::vector<Action> way = wayTo(n);
        for (const Action& a : way) perform(*s_.stage, a, s_.area);
        if (digestNow(*s_.stage, s_.area()) != sh_->digest[n])
            return say("the same actions led elsewhere the second time:\n" + wayText(way));
        explore(n, 0);
    }

    // In the process that stands in state n: every action, each in a child of its own.
    void explore(int n, int depth) {
        sh_->expanded[n] = true;
        const std::vector<Action> actions = actionsNow(*s_.stage, s_.area(), true);
        // A copy tries actions one after another for as long as they change nothing, and
        // says in `resume` where the next copy begins.
        for (std::size_t i = 0; i < actions.size() && !sh_->overflow && !sh_->fault[0]; i = sh_->resume)
            inChild([&] { tryFrom(n, actions, i, depth + 1); },
                    "on " + playLine(actions[i]) + " or after it, from state " + std::to_string(n));
    }

    void tryFrom(int n, const std::vector<Action>& actions, std::size_t i, int depth) {
        for (; i < actions.size(); ++i)
            if (tryAction(n, actions[i], depth)) break;
        sh_->resume = i + 1;
    }

    // True when the action changed the state (it is then explored from here).
    bool tryAction(int n, const Action& a, int depth) {
        perform(*s_.stage, a, s_.area);
        if (levelNow(*s_.stage) != level_) {
            addEdge(n, LevelMap::kFinished, a);
            return true;
        }
        const StateDigest d = digestNow(*s_.stage, s_.area());
        if (d == sh_->digest[n]) return false;
        const int known = lookUp(d, false);
        if (known >= 0) {
            addEdge(n, known, a);
            return true;
        }
        if (sh_->states >= most_) {
            sh_->overflow = true;
            return true;
        }
        const int m = addState(d);
        addEdge(n, m, a);
        sh_->via[m] = static_cast<int>(sh_->edges) - 1;
        if (depth < kDeepest) explore(m, depth);
        return true;
    }

    LevelMap collect() {
        LevelMap map;
        map.fault = sh_->fault;
        if (sh_->overflow && map.fault.empty()) map.fault = "more than " + std::to_string(most_) + " states";
        map.states.resize(sh_->states);
        for (std::size_t n = 0; n < sh_->states; ++n) map.states[n].digest = sh_->digest[n];
        for (std::size_t e = 0; e < sh_->edges; ++e) {
            const Edge& edge = sh_->edge[e];
            map.states[edge.from].moves.push_back({restore(edge.action), edge.to});
        }
        shortestWays(map);
        distances(map);
        return map;
    }

    // Forwards from the fresh start: each state's shortest way.
    static void shortestWays(LevelMap& map) {
        if (map.states.empty()) return;
        std::vector<bool> seen(map.states.size(), false);
        std::deque<int> todo{0};
        seen[0] = true;
        while (!todo.empty()) {
            const int n = todo.front();
            todo.pop_front();
            for (const LevelMap::Move& m : map.states[n].moves) {
                if (m.to == LevelMap::kFinished || seen[m.to]) continue;
                seen[m.to] = true;
                map.states[m.to].way = map.states[n].way;
                map.states[m.to].way.push_back(m.action);
                todo.push_back(m.to);
            }
        }
    }

    // Backwards from the finish: each state's fewest actions to finish and the first of them.
    static void distances(LevelMap& map) {
        std::vector<std::vector<std::pair<int, int>>> into(map.states.size());  // (from, move)
        std::deque<int> todo;
        for (std::size_t n = 0; n < map.states.size(); ++n) {
            LevelMap::State& st = map.states[n];
            for (std::size_t m = 0; m < st.moves.size(); ++m) {
                if (st.moves[m].to != LevelMap::kFinished) {
                    into[st.moves[m].to].push_back({static_cast<int>(n), static_cast<int>(m)});
                } else if (st.toFinish != 1) {
                    st.toFinish = 1;
                    st.bestMove = static_cast<int>(m);
                    todo.push_back(static_cast<int>(n));
                }
            }
        }
        while (!todo.empty()) {
            const int n = todo.front();
            todo.pop_front();
            for (const auto& [from, move] : into[n]) {
                LevelMap::State& st = map.states[from];
                if (st.toFinish >= 0) continue;
                st.toFinish = map.states[n].toFinish + 1;
                st.bestMove = move;
                todo.push_back(from);
            }
        }
    }

    const SearchSubject& s_;
    Shared* sh_ = nullptr;
    std::string level_;
    std::size_t most_ = 0;
};

}  // namespace

LevelMap searchLevel(const SearchSubject& subject) { return Search(subject).run(); }

}  // namespace ke
