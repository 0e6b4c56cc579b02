#pragma once
// The scrolling panel of the maker's other games, and the tiles of the series.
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

class SeriesTile : public Clip {
public:
    static ClassNeeds needs() { return {.children = {{"level", ""}}}; }
    void tileFun(Event&);

protected:
    void onCreate() override;
};

}  // namespace ke
