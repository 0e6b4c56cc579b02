#pragma once
// The puzzle panels of the rooms. Each class serves several members, told apart by the
// class name their symbol gives (lev6_puzzle1, lev7_puzzle2, ...), whose rows are tables.
#include <array>
#include <string>
#include <vector>

#include "engine/clip.h"

namespace ke {

class Room;

// A row of pieces bo1.. whose frames must match a target: cycled by taps, or painted with the
// colour the room picked last.
class BlockPuzzle : public Clip {
public:
    struct Member {
        std::string className;
        enum class Tap { Cycles, Paints } tap = Tap::Cycles;
        int pieces = 4, frames = 4;
        std::array<int, 4> target{};
        std::vector<std::string> gate;  // room flags that must all be set
        std::string copy;               // the scene copy in the room
        std::string operation;          // the room operation run 1 ms after solving
        std::string flag;               // set 300 ms after solving
        std::string reveal;             // shows frame 2 300 ms after solving
    };
    static const std::vector<Member>& members();
    static ClassNeeds needs();
    int str = 0;

    void startfun();
    void select_fun(Event&);
    void sedf();

protected:
    void onCreate() override;

private:
    Clip* piece(int k) const { return child("bo" + std::to_string(k)); }
    bool solvedNow(const Room& room) const;
    void solve(Room& room);
    const Member* member_ = nullptr;
    bool solved_ = false;
};

// Nine tiles n1..n9 of four faces, all to be turned to face 1 from a shuffled start.
class TilePuzzle : public Clip {
public:
    struct Member {
        std::string className;
        std::string solvedFlag;     // set 300 ms after solving; a puzzle made after that stays dead
        std::string operation;      // the room operation run 1 ms after solving, if any
        std::string ownFrame2Flag;  // the puzzle shows its own frame 2, which sets this flag
    };
    static const std::vector<Member>& members();
    static ClassNeeds needs();
    int str = 0;

    void startfun();
    void select_fun(Event&);
    void sedf();

protected:
    void onCreate() override;
    void frameScript(int frame) override;

private:
    const Member* member_ = nullptr;
};

// Four number wheels n1..n4 (1 to 10) to be set to one combination once the room allows it.
class NumberWheels : public Clip {
public:
    static ClassNeeds needs();
    // The wheels' values that open the lock, wheel 1 first (index 0 is unused).
    static const std::array<int, 5>& combination();
    std::array<int, 5> countu{0, 1, 1, 1, 1};

    void startfun();
    void clik_fun(Event&);
    void recfun();

protected:
    void onCreate() override;
};

// A disc that follows the pointer while dragged and must be let go with its marker on the mark.
class DialPuzzle : public Clip {
public:
    static ClassNeeds needs() {
        return {.children = {{"round_mc", "1"}, {"round_mc/hit", "1"}, {"hit1", "1"}}, .minFrames = 2};
    }

    void startfun();
    void rot_fun(Event&);
    void Movefun(Event&);
    void Upfun(Event&);

protected:
    void onCreate() override;
    void frameScript(int frame) override;
};

}  // namespace ke
