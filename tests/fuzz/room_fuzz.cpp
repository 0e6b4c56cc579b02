// Presses, drags and waits of any bytes inside rooms 1 to 10: the room machinery never
// crashes and its bar keeps its rules after every input. The game is built once; each input
// builds its room afresh in the room screen, which is all a room's state.
//
// Bytes: the room (1 + first % 10), the seed its shuffles are dealt with, then inputs of a
// kind byte and its arguments: a press on one of the room's pressable parts, a press at a
// point, a drag from a part to a point, a wait.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/game.h"
#include "engine/stage.h"
#include "platform/script/headless_launch.h"
#include "promo/build_config.h"
#include "rooms/room.h"
#include "rooms/room_host.h"
#include "tests/fuzz/fuzz_input.h"
#include "tools/attacks/monkey/bar_checks.h"
#include "tools/attacks/monkey/progress_checks.h"

using namespace ke;

namespace {

constexpr Rect kStageRect{0, 0, Stage::kWidth, Stage::kHeight};

// The whole game, headless, standing on the room screen.
class RoomBench {
public:
    RoomBench() {
        const auto data = fuzz::scratch() / "data";
        unlockEverything(data);
        launch_ = std::make_unique<HeadlessLaunch>(std::vector<std::string>{}, allowedAddresses(), data,
                                                   [this](const Services& services, ArtLibrary& art) -> Stage& {
                                                       game_.reset();
                                                       game_ = std::make_unique<Game>(defaultAssetsDir(), services,
                                                                                      1, art);
                                                       return game_->stage();
                                                   });
        stage().advance(3000);  // past the loading screen
        if (game_->root().currentLabel() != "start_page") fuzz::broken("the game did not reach its start page");
    }
    ~RoomBench() {
        game_.reset();  // while the services it uses still exist
    }

    Stage& stage() { return game_->stage(); }

    // Room `number` as a player finds it on entering, on the room screen.
    Room& freshRoom(int number, std::uint64_t seed) {
        Clip& root = game_->root();
        RoomHost& host = stage().get<RoomHost>();
        stage().random().reseed(seed);
        host.lev = number;
        if (root.currentLabel() == "gamepage2") {
            if (Room* old = host.bgClip(); old && old->parent()) old->parent()->removeChild(old);
            host.init(root);
        } else {
            root.gotoAndStop("gamepage2");
        }
        Room* room = host.bgClip();
        if (!room || room->table().number != number) fuzz::broken("room " + std::to_string(number) + " was not built");
        return *room;
    }

    // The room the input acts in: gone when its exit door was passed.
    Room* room() { return game_->root().currentLabel() == "gamepage2" ? stage().get<RoomHost>().bgClip() : nullptr; }

private:
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessLaunch> launch_;
};

// Reads the input's bytes in turn; zeros once they run out.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    bool left() const { return at < size; }
    unsigned next() { return at < size ? data[at++] : 0u; }
};

void collectPressable(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible || !c.mouseEnabled) return;
    if (c.pressable() && c.stageBounds().overlaps(kStageRect)) out.push_back(&c);
    for (Clip* k : c.children()) collectPressable(*k, out);
}

bool within(const Clip* hit, const Clip& c) {
    for (; hit; hit = hit->parent())
        if (hit == &c) return true;
    return false;
}

// The middle of the part's box on the stage, or the first point of a small grid that lands on it.
Point pointOn(Stage& stage, const Clip& c) {
    const Rect b = c.stageBounds();
    const double l = std::max(b.x, 0.0), t = std::max(b.y, 0.0);
    const double r = std::min(b.x + b.w, Stage::kWidth), btm = std::min(b.y + b.h, Stage::kHeight);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            const Point p{l + (r - l) * i / 4, t + (btm - t) * j / 4};
            if (within(stage.hitTest(p), c)) return p;
        }
    return {(l + r) / 2, (t + btm) / 2};
}

Point pointFrom(Bytes& in) {
    return {(in.next() * 256 + in.next()) % 1280 * 1.0, (in.next() * 256 + in.next()) % 720 * 1.0};
}

void press(Stage& stage, Point p) {
    stage.pointerMove(p.x, p.y);
    stage.pointerDown(p.x, p.y);
    stage.pointerUp(p.x, p.y);
}

long gInputs = 0, gRuns = 0;

// KE_FUZZ_TRACE set: each input is printed as a play line (a drag as a comment), and the bar
// after it, to follow a finding.
const bool gTrace = std::getenv("KE_FUZZ_TRACE") != nullptr;

void trace(const char* form, double a = 0, double b = 0, double c = 0, double d = 0) {
    if (gTrace) std::fprintf(stderr, form, a, b, c, d);
}

void sayHowMany() {
    std::fprintf(stderr, "fuzz_room: %ld inputs in %ld runs\n", gInputs, gRuns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RoomBench* bench = [] {
        std::atexit(sayHowMany);
        return new RoomBench;  // lives for the run: rebuilding the game is what this avoids
    }();
    Bytes in{data, size};
    const int number = 1 + static_cast<int>(in.next() % 10);
    Room* room = &bench->freshRoom(number, in.next());
    Stage& stage = bench->stage();
    ++gRuns;
    for (int n = 1; in.left() && room; ++n) {
        const unsigned kind = in.next() % 8;
        std::vector<Clip*> parts;
        collectPressable(*room, parts);
        Clip* part = parts.empty() ? nullptr : parts[in.next() % parts.size()];
        if (kind < 4 && part) {  // most inputs press what the room offers
            const Point p = pointOn(stage, *part);
            if (gTrace) std::fprintf(stderr, "# on %s\n", part->name().c_str());
            trace("press %g %g\n", p.x, p.y);
            press(stage, p);
        } else if (kind == 4) {
            // A point anywhere in the room; the room screen's own buttons lead out of it.
            const Point p = pointFrom(in);
            if (within(stage.hitTest(p), *room) || !stage.hitTest(p)) {
                trace("press %g %g\n", p.x, p.y);
                press(stage, p);
            }
        } else if (kind == 5 && part) {
            const Point from = pointOn(stage, *part), to = pointFrom(in);
            trace("# drag from %g %g to %g %g\n", from.x, from.y, to.x, to.y);
            stage.pointerMove(from.x, from.y);
            stage.pointerDown(from.x, from.y);
            const int steps = 1 + static_cast<int>(in.next() % 8);
            for (int i = 1; i <= steps; ++i)
                stage.pointerMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            stage.pointerUp(to.x, to.y);
        } else {
            const double ms = 16.0 * (1 + in.next() % 64);  // up to a second: every tween and timer ends
            trace("wait %g\n", ms);
            stage.advance(ms);
        }
        ++gInputs;
        room = bench->room();
        if (gTrace && room) {
            std::fprintf(stderr, "#   bar:");
            for (int s = 1; s <= room->table().slots; ++s) std::fprintf(stderr, " %d", room->itemIn(s));
            std::fprintf(stderr, "  pc %d panV %d\n", room->pc, room->panV);
        }
        if (!room || room->table().number != number) break;  // through the exit door: the next is another input's
        if (const auto faults = roomBarFaults(*room); !faults.empty()) {
            std::string all;
            for (const auto& f : faults) all += "\n  " + f;
            fuzz::broken("after input " + std::to_string(n) + " in room " + std::to_string(number) + ":" + all);
        }
    }
    return 0;
}
