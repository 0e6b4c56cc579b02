/*
 * Starts the game on a throwaway data directory, unlocked beforehand, and reaches a level by
 * pressing its button in the door or room list. The launch calls back to build the game and the
 * bench owns the result, so stage, area and search subject all refer to the same running game. A
 * level can be started again from wherever the last one ended, because the root first jumps back
 * to the list page.
 */
#include "tests/guide/level_bench.h"

#include <stdexcept>

#include <unistd.h>

#include "app/main_root.h"
#include "app/progress.h"
#include "engine/press_point.h"
#include "platform/store.h"
#include "promo/build_config.h"

namespace ke {

namespace {

std::filesystem::path freshDataDir() {
    char pattern[] = "/tmp/keyhole-guide-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then names the new directory.
    if (!::mkdtemp(pattern)) throw std::runtime_error("no temporary directory");
    FileStoreProvider stores(pattern);
    Progress::unlockEverything(stores.open("levels"));
    stores.closeAll();
    return pattern;
}

void pressNamed(Stage& stage, const std::string& name) {
    Clip* c = stage.root()->child(name);
    const auto at = c ? pointIn(*c) : std::nullopt;
    if (!at) throw std::runtime_error("no " + name + " to press");
    perform(stage, {.path = name, .at = *at, .to = *at});
}

}  // namespace

LevelBench::LevelBench() {
    launch_ = std::make_unique<HeadlessLaunch>(std::vector<std::string>{}, allowedAddresses(), freshDataDir(),
                                               [this](const Services& services, ArtLibrary& art) -> Stage& {
                                                   // If the launch calls this again, the old game is
                                                   // gone before its successor is built.
                                                   game_.reset();
                                                   game_ = std::make_unique<Game>(defaultAssetsDir(), services, 1, art);
                                                   return game_->stage();
                                               });
    stage().advance(3000);
}

LevelBench::~LevelBench() {
    // Copied now, as launch_ no longer exists when the directory is removed.
    const std::filesystem::path dir = launch_->dataDir();
    launch_->close();
    game_.reset();
    launch_.reset();
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::string LevelBench::name(int level) {
    return level <= kDoors ? "door " + std::to_string(level) : "room " + std::to_string(level - kDoors);
}

// Rooms 8 and 10 hold many thousands of states (items found in any order, flags of what was
// looked at).
bool LevelBench::heavy(int level) { return level == 33 || level == 35; }

std::vector<int> LevelBench::levels(bool heavy) {
#ifdef KE_GUIDE_LIGHT
    // Under the sanitizers every copy of the game costs tenfold: a door with a keypad, one
    // with several items, and the smaller rooms (one with the dial).
    if (!heavy) return {1, 5, 12, 27, 29, 34};
#endif
    std::vector<int> out;
    for (int level = 1; level <= kLevels; ++level)
        if (LevelBench::heavy(level) == heavy) out.push_back(level);
    return out;
}

std::string LevelBench::testName(const testing::TestParamInfo<int>& info) {
    std::string n = name(info.param);
    // GoogleTest takes no spaces in parameter names.
    n[n.find(' ')] = '_';
    return n;
}

void LevelBench::start(int level) {
    const bool door = level <= kDoors;
    stage().root()->gotoAndStop(door ? "level_page" : "level_page2");
    settle(stage());
    // Seeded after settling, so draws made on the list page do not shift the level's own.
    stage().random().reseed(1);
    // Level 29 is past the 25 doors, so it presses leve4.
    pressNamed(stage(), door ? "lev" + std::to_string(level) : "leve" + std::to_string(level - kDoors));
}

PlayArea LevelBench::area() const {
    const Stage& s = game_->stage();
    return playAreaNow(s, Main::shellOf(s.root()->currentLabel()));
}

SearchSubject LevelBench::subject(int level) {
    // Both callbacks hold this bench, which must outlive the subject.
    return {.stage = &stage(), .freshStart = [this, level] { start(level); }, .area = [this] { return area(); }};
}

}  // namespace ke
