#pragma once
// The corridor's bar: four slots, 38 icons, pick-up, the selected item and the close-ups
// it opens. It lies on the root, which it is built with.
#include <array>
#include <vector>

#include "engine/clip.h"
#include "engine/lifetime.h"

namespace ke {

#define BAR_FIELDS(X) X(int, dummy, 0) X(bool, pc, false) X(bool, setV, false) X(bool, t3, false)

class Bar : public Lifetime, public FieldSource {
public:
    KE_FIELDS(BAR_FIELDS)
    explicit Bar(Clip& screen) : screen_(screen) {}

    // The numbered pick-up flags n1..n20 and their removal marks e1..e20, by number.
    std::array<bool, 21> pickFlags{}, removedMarks{};
    std::array<int, 5> slotFree{}, slotObject{};
    std::array<int, 39> refid{};

    // A door scene begins with an empty bar.
    void startplay();
    void addinv(Event&);
    void addinventory(int item);
    int getfreespace();
    void placeobj(int item, int slot);
    void selectobj(Event&);
    // The end of a selection: used up (a rule matched) or handed back.
    void fixed(bool used);
    void resetMc(Clip* icon);
    void zoomin(Event&);
    void zoomout(Event&);
    Clip* icon(int item) const;
    // Takes an item out of the bar: icon hidden, its slot free.
    void consume(int item);
    void giveBack(int item);
    bool takenHere(int item) const;
    // The scene is left: what was taken there is forgotten.
    void forgetVisit() { takenHere_.clear(); }
    // The stage's flags start afresh (a door chosen from the list, the corridor passed).
    void forgetFlags();

protected:
    std::optional<std::string> moreField(std::string_view name) const override;
    std::vector<std::string> moreFieldNames() const override;

private:
    Clip& screen_;
    std::vector<int> takenHere_;  // items taken during the current scene visit
};

}  // namespace ke
