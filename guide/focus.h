#pragma once
// The keyboard's and the pad's focus: one of the things a player can do now at a time,
// moved by the arrows (to the nearest that way), Tab (in reading order) and the bar's keys,
// pressed with Enter, shown by a ring once a key is used and hidden when the mouse moves.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/lifetime.h"
#include "guide/focus_moves.h"
#include "guide/focus_ring.h"
#include "platform/key_route.h"

namespace ke {

class Stage;

// One thing the focus can stand on, as the list of a player's actions gives it.
struct FocusSpot {
    enum class Kind { Press, Select, Turn };  // Select: an item of the bar; Turn: a dial
    Kind kind = Kind::Press;
    std::string path;  // names the thing across lists
    Rect box;          // on the stage
    Point at;          // where a press lands
};

class Focus : public Lifetime, public KeyRoute {
public:
    struct Setup {
        // What can be pressed now, on the whole screen.
        std::function<std::vector<FocusSpot>()> spots;
        // The language reads right to left.
        std::function<bool()> rightToLeft = [] { return false; };
        // Buttons that keys press wherever the focus stands (the hint, the options), by the
        // last name of their path.
        std::vector<std::pair<Key, std::string>> shortcuts;
        // Buttons a panel or dialog opens on, by the last name of their path, before the
        // first a reader meets in it.
        std::vector<std::string> opensOn;
    };
    Focus(Stage& stage, Setup setup);
    ~Focus();

    void keyDown(Event& e);
    void pointerMoved(Event& e);
    void follow(Event& e);

    // The thing the focus stands on while the ring shows.
    std::optional<FocusSpot> focused() const;
    bool shown() const { return shown_; }

    std::optional<Key> nextKeyTo(Point p) override;
    std::optional<Key> nextTurnTo(Point p) override;
    const Clip* focusedPart() const override;

    // A dial turns this far for each arrow, to one of the directions this many degrees apart.
    static constexpr double kTurnDegrees = 45;

private:
    std::vector<FocusSpot> spotsNow() const;
    // Finds the focus's thing in a new list: itself, else the thing that opened what has
    // gone, else the first of what came new (a panel's inside), else the nearest.
    std::optional<std::size_t> resolve(const std::vector<FocusSpot>& spots);
    void moveTo(const std::vector<FocusSpot>& spots, std::size_t k);
    // Where the focus goes into what the last press opened beside the pressed thing, once
    // that holds still; none while nothing did (or it still moves in).
    std::optional<std::size_t> intoOpened(const std::vector<FocusSpot>& spots);
    void watchWhatOpens(const std::string& opener);
    // Where the focus goes into what came new: a button it opens on, else the first a
    // reader meets.
    std::size_t firstOf(const std::vector<FocusSpot>& spots, const std::vector<std::size_t>& fresh) const;
    void press(const FocusSpot& s);
    void turn(const FocusSpot& s, double degrees);
    void stepBar(const std::vector<FocusSpot>& spots, std::optional<std::size_t> from, int step);
    // Puts the focus where it now belongs (after a press, a panel sliding in).
    void lookAgain();
    void startFollowing();
    void stopFollowing();

    Stage& stage_;
    Setup setup_;
    FocusRing ring_;
    bool shown_ = false;
    bool pressing_ = false;
    std::optional<FocusSpot> at_;           // where the focus last stood
    // A panel a press opened: what was pressed and what came with it.
    struct Opening {
        std::string opener;
        std::vector<std::string> inside;
    };
    std::vector<Opening> openings_;          // newest last
    std::optional<double> turnedTo_;         // the angle the focus last turned its dial to
    std::vector<std::string> seen_;         // paths in the list the last key met
    int followFrames_ = 0;
    // What the last press met: what was pressed, what showed then, and what came new since
    // (once it holds still, the focus goes in: a panel has opened beside its button).
    std::optional<std::string> pressed_;
    std::vector<std::string> seenAtPress_;
    std::vector<std::string> cameSincePress_;
};

}  // namespace ke
