#pragma once
// What the player is told about saving, in their language: a saved record that could not be
// read and where the old file was kept, another game already running on the same data,
// progress not being saved. Each is told once, on the plate `notice_mc`; a tap on the plate
// shows the next one or puts it away. The plate stands where it covers neither bar, the level
// plate nor anything a player can press, as wide as finds such a place; where a close-up
// leaves no room at all it waits until there is.
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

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
    // Shows the next notice when there is one, the plate is free and the screen has room.
    void showNext();
    // A new screen or room is up: the notice shown moves clear of what this one holds.
    void screenChanged();
    void closeNoticeFun(Event&);
    // After a press, and once what it set going has happened: what it made pressable
    // stays in view.
    void pressedFun(Event&);

private:
    void receive(const StoreNotice& notice);
    // The boxes of what the plate leaves in view, on the stage; with `captions`, the screen's
    // words too.
    std::vector<Rect> obstacles(const Clip& plate, bool captions) const;
    bool standsClear(const Clip& plate) const;
    // Where the plate's centre may go on the screen shown; none when nowhere is clear.
    std::optional<Point> clearSpot(const Clip& plate, bool captions) const;

    void keepClear();
    void putAside(Clip& plate);
    bool place(Clip& notice);
    bool fitToText(Clip& notice, std::size_t width);

    static constexpr double kSettleMs = 1000;
    // The plate's art has a frame for each of these widths of text and each number of lines
    // up to kMostLines, each line this tall: width w with n lines is frame w * kMostLines + n.
    static constexpr double kTextWidths[] = {820, 680, 560, 460, 420, 360, 260};
    static constexpr int kMostLines = 5;
    static constexpr double kLineHeight = 36;

    Clip& screen_;
    Language& language_;
    std::deque<StoreNotice> waiting_;
    std::optional<StoreNotice> shown_;
    std::size_t width_ = 0;  // of the plate shown, as an index into kTextWidths
};

}  // namespace ke
