/*
 * Scrolls a list of links by fixed steps and opens the page that belongs to the pressed link; a
 * second class does the same for a single series page. onCreate() fills linkArray and attaches the
 * handlers, after which the panel is driven by presses alone. movePanVar is shared by both arrows
 * and lets one scroll run at a time, and endPanFun() releases it when the tween completes. Page
 * numbers are checked against the list before use.
 */
#include "promo/more_games_panel.h"

#include "engine/stage.h"
#include "platform/url_opener.h"
#include "promo/build_config.h"

namespace ke {

namespace {
constexpr double kStep = 162;
constexpr int kEntries = 17;
}  // namespace

// Names the children that onCreate() uses without a null check, as well as the 17 links inside the
// list, which it does check.
ClassNeeds MoreGamesPanel::needs() {
    ClassNeeds n{.children = {{"clip_mc", ""}, {"up_mc", ""}, {"down_mc", ""}, {"close_mc", ""}}};
    for (int i = 1; i <= kEntries; ++i) n.children.push_back({"clip_mc/link" + std::to_string(i), ""});
    return n;
}

void MoreGamesPanel::onCreate() {
    movePanVar = false;
    // Slot 0 is a placeholder, so the number in a link's name is its index: link1 opens
    // linkArray[1], the first promotion page.
    linkArray = {""};
    for (const auto& page : config::promotionPages()) linkArray.push_back(page);
    Clip* up = child("up_mc");
    Clip* down = child("down_mc");
    up->on(EventType::Down, Handler(this, &MoreGamesPanel::upFun));
    down->on(EventType::Down, Handler(this, &MoreGamesPanel::downFun));
    for (Clip* arrow : {up, down}) {
        arrow->buttonMode = true;
        stage().tween(*arrow, {.durationMs = 500, .scaleX = 1.2, .scaleY = 1.2, .yoyoForever = true, .pauseMs = 200});
    }
    down->visible = false;
    Clip* list = child("clip_mc");
    for (int i = 1; i <= kEntries; ++i)
        if (Clip* link = list->child("link" + std::to_string(i))) {
            link->buttonMode = true;
            link->on(EventType::Down, Handler(this, &MoreGamesPanel::linkAddFun));
        }
    child("close_mc")->buttonMode = true;
    child("close_mc")->on(EventType::Down, Handler(this, &MoreGamesPanel::closeBtnFun));
}

// Both arrows test the list's position at the press, before the step moves it.
void MoreGamesPanel::upFun(Event&) {
    Clip* list = child("clip_mc");
    const double at = list->y;
    // A press during a scroll starts no second tween; its target would be taken from a halfway
    // position and the list would leave its 162-unit steps.
    if (at > -1000 && !movePanVar) {
        child("down_mc")->visible = true;
        movePanVar = true;
        stage().tween(*list, {.durationMs = 500, .y = at - kStep, .onComplete = [this] { endPanFun(); }});
    }
    // This test ignores movePanVar and overlaps the one above: from -950 the list still moves, to
    // -1112, and the up arrow goes away. At -1000 or below, the arrow is hidden without a step.
    if (at < -900) {
        child("down_mc")->visible = true;
        child("up_mc")->visible = false;
    }
}

void MoreGamesPanel::downFun(Event&) {
    Clip* list = child("clip_mc");
    const double at = list->y;
    if (at < 1030 && !movePanVar) {
        child("up_mc")->visible = true;
        movePanVar = true;
        stage().tween(*list, {.durationMs = 500, .y = at + kStep, .onComplete = [this] { endPanFun(); }});
    }
    // The mirror case: from 1010 the list makes a last step to 1172 and the down arrow disappears.
    if (at > 1000) {
        child("down_mc")->visible = false;
        child("up_mc")->visible = true;
    }
}

void MoreGamesPanel::endPanFun() { movePanVar = false; }

void MoreGamesPanel::linkAddFun(Event& e) {
    const std::string& name = e.currentTarget->name();
    // Five characters mean one digit, as in "link7"; otherwise the last two are taken, so "link12"
    // gives 12. This holds for up to 99 entries. Text that is no number becomes 0 and fails the
    // range test.
    const std::string digits = name.size() == 5 ? name.substr(4) : name.substr(name.size() - 2);
    const int n = std::atoi(digits.c_str());
    if (n >= 1 && n < static_cast<int>(linkArray.size()))
        stage().get<UrlOpener>().open(linkArray[static_cast<std::size_t>(n)]);
}

// Only the panel's position changes, so the list keeps its scroll position and the arrows their
// visibility.
void MoreGamesPanel::closeBtnFun(Event&) { stage().tween(*this, {.durationMs = 700, .y = 1500}); }

void SeriesLink::onCreate() {
    buttonMode = true;
    on(EventType::Click, Handler(this, &SeriesLink::tileFun));
}

void SeriesLink::tileFun(Event&) {
    // The setting counts from 1, so 3 opens pages[2]. A missing setting reads as 0 and opens
    // nothing.
    const int n = settings().value("series", 0);
    const auto& pages = config::seriesPages();
    if (n >= 1 && n <= static_cast<int>(pages.size()))
        stage().get<UrlOpener>().open(pages[static_cast<std::size_t>(n - 1)]);
}

}  // namespace ke
