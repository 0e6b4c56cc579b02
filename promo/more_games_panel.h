#pragma once
// The scrolling panel of the maker's other games, and the tiles and links of the series.
#include <string>
#include <vector>

#include "engine/clip.h"

namespace ke {

#define MORE_GAMES_FIELDS(X) X(bool, movePanVar, false)

class MoreGamesPanel : public Clip {
public:
    KE_FIELDS(MORE_GAMES_FIELDS)
    static ClassNeeds needs();
    std::vector<std::string> linkArray;

    void upFun(Event&);
    void downFun(Event&);
    void endPanFun();
    void linkAddFun(Event&);
    void closeBtnFun(Event&);

protected:
    void onCreate() override;
};

// Opens the store page of the series game its settings name ("series": 1 to 5) on a click
// anywhere on it: the house adverts' banner and play button.
class SeriesLink : public Clip {
public:
    void tileFun(Event&);

protected:
    void onCreate() override;
};

// A tile of the series on the screens; its child `level` is art no step touches.
class SeriesTile : public SeriesLink {
public:
    static ClassNeeds needs() { return {.children = {{"level", ""}}}; }
};

}  // namespace ke
