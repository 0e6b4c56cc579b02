#pragma once
// One room of stage two: its own bar, pickups, selection, use rules, panels and exit. The
// ten rooms are this one machinery over their tables; a room's few oddities are subclasses.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"
#include "rooms/room_table.h"

namespace ke {

class RoomHost;

// Where an item close-up stands while its item is examined, and where it waits.
inline constexpr Point kCloseUpOpen{630.65, 315.75}, kCloseUpParked{630.65, 1200};

// clang-format off
#define ROOM_FIELDS(X)                                  \
    X(bool, begin, false) X(bool, panV, false)          \
    X(bool, pc, false) X(int, count, 0)                 \
    X(int, str1, 0) X(int, rcout, 0) X(bool, rvar, false)
// clang-format on

class Room : public Clip {
public:
    KE_FIELDS(ROOM_FIELDS)
    static ClassNeeds needs();

    const RoomTable& table() const { return *table_; }
    // The selected item, 0 when none (the design's `dummy` holds its icon).
    int dummy() const { return selected_; }
    std::vector<int> ranArray1{3, 2, 1, 4, 2, 3, 1, 2, 3};
    std::vector<int> ranArray2;

    // Numbered flags by name: hi1.., h1.., n1.., e1.., a1.., de1..; unset ones read false.
    bool flag(std::string_view name) const;
    void setFlag(std::string_view name, bool on = true);
    const std::map<std::string, bool, std::less<>>& flags() const { return flags_; }
    // "a1", "!a1" or "count=3"; an empty condition holds.
    bool holds(std::string_view condition) const;

    // --- the bar ---
    void initfun();
    void addinv(Event&);
    void addinv1(Event&);
    void addinventory(Clip* icon, int item);
    int getfreespace();
    void changeobj(Clip* icon);
    void move_inv();
    void addobj(Event&);
    void zoomin(Event&);
    void zoomout(Event&);
    void fixed(bool used);
    Clip* icon(int item) const;
    // Takes an item out of the bar: icon hidden, slot free; the gap stays until the next move_inv.
    void removeItem(int item);
    int slotOf(int item) const;
    int itemIn(int slot) const;

    // --- use and panels ---
    void hitfunction(Event&);
    void pan_fun(Event&);
    void close_fun(Event&);
    void tapfun(Event&);
    void openPanel(const PanelRow& row);
    // A solved puzzle's room operation (sedf1, sedf2).
    void solvedOperation(const std::string& name);
    // A puzzle or keypad is solved: closing the panel that holds it no longer resets it.
    void puzzleSolved(const Clip& puzzle);
    void open_box();
    const PanelRow* panelRow(std::string_view panel) const;
    // Tweens a panel back below the stage.
    void park(const PanelRow& row);
    void closeForGood(const PanelRow& row);
    // The start face of tile n1..n9 of the shuffled nine-tile puzzle.
    int startFace(int tile) const;
    void runSteps(const std::vector<Step>& steps, Clip* target = nullptr);
    void showOverlay(bool shown);
    void interAdFun();

    std::optional<std::string> moreField(std::string_view name) const override;

protected:
    void onCreate() override;
    void frameScript(int frame) override;
    // A room's own set-up after the common one.
    virtual void initExtra() {}

private:
    bool ruleHolds(const UseRule& rule, const Clip& target) const;
    bool targetMatches(const UseRule& rule, const Clip& target) const;
    void fire(const UseRule& rule, Clip& target);
    // Clears panV and the veil for a panel that is open; false when it is not.
    bool withdraw(const PanelRow& row);
    void drop(const UseRule& rule, Clip& target);
    int usableIndex(int item) const;
    void takeUp(Clip& pickup, bool stacking);
    int slotsFreedBy(int item) const;
    int freeSlots() const;
    Clip* stackIcon() const;
    void restoreStackIcon();
    void showCount(bool shown);
    void writeCount(Clip& label);
    // The stack's count on its icon's slot, shown while the icon is in the bar.
    void showHeldCount();
    void button(const std::string& path, void (Room::*handler)(Event&));
    void showTilePattern();

    const RoomTable* table_ = nullptr;
    std::map<std::string, bool, std::less<>> flags_;
    std::vector<int> slotFree_, slotObject_;  // by slot number, from 1
    std::map<int, int> blockid_;              // an icon's slot, by item
    std::set<std::string, std::less<>> shown_;   // panels open or opening, by panel path
    std::set<std::string, std::less<>> solved_;  // panels whose puzzle is solved
    int selected_ = 0;
    Clip* enlarged_ = nullptr;
};

// A pointer-down handler with the hand cursor, and both taken away again.
void makeButton(Clip* c, Handler h);
void takeButton(Clip* c, const Handler& h);

// The room a clip belongs to: the nearest room among its ancestors, or null.
Room* roomOf(const Clip& clip);
// A path from a clip: "a/b" through children, "../a" from the parent, "@target" unsupported.
Clip* reach(const Clip& from, std::string_view path);

}  // namespace ke
