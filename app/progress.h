#pragma once
// Progress: the store "levels", read at start-up and raised by the completion hook.
#include <functional>

#include "engine/field_source.h"

namespace ke {

class Adverts;
class Stage;
class Store;

// The numbers a finished door, stage or room hands to the completion hook (nos, nos3, nos2).
struct HandOver {
    int door = 0, stage = 0, room = 0;
};

#define PROGRESS_FIELDS(X) X(int, selectCnt, 1) X(int, selectCnt1, 1) X(int, stageCnt, 1) X(bool, nextVar1, false)

class Progress : public FieldSource {
public:
    KE_FIELDS(PROGRESS_FIELDS)
    Progress(Stage& stage, Adverts& adverts, std::function<HandOver()> handedOver)
        : stage_(stage), adverts_(adverts), handedOver_(std::move(handedOver)) {}

    void readProgress();
    // The completion hook of every door, stage and room.
    void incFun();
    Store& sharedObj();
    // Writes every door, stage and room unlocked into a "levels" record (for the attacks and
    // the guide's search, which start anywhere).
    static void unlockEverything(Store& levels);

private:
    Stage& stage_;
    Adverts& adverts_;
    std::function<HandOver()> handedOver_;
};

}  // namespace ke
