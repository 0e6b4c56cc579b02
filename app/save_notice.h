#pragma once
// What the player is told about saving, in their language: a saved record that could not be
// read and where the old file was kept, another game already running on the same data,
// progress not being saved. Each is told once, on the plate `notice_mc`; a tap on the plate
// shows the next one or puts it away.
#include <deque>

#include "engine/clip.h"
#include "engine/lifetime.h"
#include "platform/store.h"

namespace ke {

class Language;

class SaveNotice : public Lifetime {
public:
    SaveNotice(Clip& screen, Language& language) : screen_(screen), language_(language) {}

    // Listens to the stores; what they reported before waits for the start page.
    void start();
    // Shows the next notice when there is one and the plate is free.
    void showNext();
    void closeNoticeFun(Event&);

private:
    void receive(const StoreNotice& notice);

    Clip& screen_;
    Language& language_;
    std::deque<StoreNotice> waiting_;
};

}  // namespace ke
