#include "app/progress.h"

#include <algorithm>

#include "corridor/corridor_tables.h"
#include "engine/stage.h"
#include "platform/store.h"
#include "promo/adverts.h"

namespace ke {

namespace {
constexpr int kDoors = corridor::kDoorScenes, kStages = 2, kRooms = 10;

// A stored counter outside 1..bound reads as the nearest bound; another type keeps the default.
void readCounter(Store& s, const char* key, int bound, int& field) {
    if (const auto v = readWholeNumber(s, key)) field = static_cast<int>(std::clamp<std::int64_t>(*v, 1, bound));
}
}  // namespace

Store& Progress::sharedObj() { return stage_.get<StoreProvider>().open("levels"); }

void Progress::readProgress() {
    Store& s = sharedObj();
    readCounter(s, "selectCnt", kDoors, selectCnt);
    readCounter(s, "selectCnt1", kRooms, selectCnt1);
    readCounter(s, "stageCnt", kStages, stageCnt);
    if (const auto v = readFlag(s, "nextVar1")) nextVar1 = *v;
}

// The completion hook of every door, stage and room: an interstitial attempt, then each
// counter below its bound is raised to the number handed over plus one. The record is
// committed whenever it changes, so a game killed in the background keeps the unlock.
void Progress::incFun() {
    adverts_.interAdFun();
    const HandOver given = handedOver_();
    Store& s = sharedObj();
    bool changed = false;
    auto put = [&](const char* key, StoreValue value) {
        if (s.get(key) != value) changed = true;
        s.set(key, std::move(value));
    };
    auto raise = [&](const char* key, int& field, int bound, int handedOver) {
        if (field >= bound) return;
        readCounter(s, key, bound, field);
        field = std::min(bound, std::max(field, handedOver + 1));
        put(key, static_cast<std::int64_t>(field));
    };
    raise("selectCnt", selectCnt, kDoors, given.door);
    raise("stageCnt", stageCnt, kStages, given.stage);
    raise("selectCnt1", selectCnt1, kRooms, given.room);
    put("nextVar1", nextVar1);
    if (changed) s.commit();
}

void Progress::unlockEverything(Store& levels) {
    levels.set("selectCnt", std::int64_t{kDoors});
    levels.set("selectCnt1", std::int64_t{kRooms});
    levels.set("stageCnt", std::int64_t{kStages});
    levels.set("nextVar1", true);
}

}  // namespace ke
