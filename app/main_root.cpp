#include "app/main_root.h"

#include <cctype>
#include <set>

#include "app/exit_dialog.h"
#include "app/progress.h"
#include "app/save_notice.h"
#include "app/sound.h"
#include "corridor/bar.h"
#include "corridor/corridor_tables.h"
#include "corridor/doors.h"
#include "corridor/item_rules.h"
#include "engine/instance_names.h"
#include "engine/stage.h"
#include "guide/hint.h"
#include "guide/play_area.h"
#include "guide/screen_spots.h"
#include "i18n/language.h"
#include "platform/store.h"
#include "promo/adverts.h"
#include "rooms/room.h"
#include "rooms/room_host.h"

namespace ke {

namespace {
constexpr double kPanelOnScreenX = 602.95;
constexpr double kPanelY = 362.3;
using corridor::kDoorScenes;
constexpr int kRooms = 10;

// What a scene shows as it opens; its close-ups wait parked below the window until asked for.
bool placedOnWindow(const Placement& p) { return p.x >= 0 && p.x < Stage::kWidth && p.y >= 0 && p.y < Stage::kHeight; }

// What a list's player most often picks, likeliest first: back from a scene, that scene (still
// held: kept, not drawn again) and the one after it; else the newest one opened and the first.
// Guessed on every return, the newest and the first would be drawn again each time.
void queueLikeliest(int left, int newest, const std::function<void(int)>& queue) {
    if (left > 0) {
        queue(left);
        if (left < newest) queue(left + 1);
        return;
    }
    queue(newest);
    queue(1);
}

// "lev1" .. "levN", each with an optional part below it.
std::vector<std::string> numbered(const std::string& prefix, int count, const std::string& below = "") {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i) + below);
    return out;
}

// The exit dialog's captions, on every screen the back key may bring it up on, and the save
// notice, which may come up on any screen.
std::vector<std::string> withDialog(std::vector<std::string> children) {
    for (const char* caption :
         {"gamesClose_mc/aru/txt", "gamesClose_mc/yes_btn/txt", "gamesClose_mc/no_btn/txt", "notice_mc/txt"})
        children.push_back(caption);
    return children;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

Main::Main() = default;

Main::~Main() {
    for (const auto& withdraw : withdrawals_) withdraw();
}

const std::vector<Main::Screen>& Main::screens() {
    static const std::vector<Screen> table = [] {
        std::vector<Screen> t = {
            {.frame = "1", .children = {"preloader"}, .next = {"start_page", "skip_page"}},
            {.frame = "start_page",
             .enter = &Main::enterStartPage,
             .children =
                 withDialog(joined(joined({"play_btn/txt", "ttt/txt", "combobox/txt", "combobox/flag", "Rate_mc/Rate"},
                                          numbered("langbox/lb", kLanguageCount, "/txt")),
                                   numbered("langbox/lb", kLanguageCount, "/flag"))),
             .next = {"skip_page"}},
            {.frame = "skip_page",
             .enter = &Main::enterSkipPage,
             .children =
                 withDialog({"coml/comlevel/stage1", "coml/comlevel/stage2", "nextlevel", "prevlevel", "more_btn"}),
             .next = {"level_page", "level_page2"}},
            {.frame = "level_page",
             .enter = &Main::enterLevelPage,
             .children = withDialog(joined({"next_btn"}, numbered("lev", kDoorScenes)))},
            {.frame = "level_page2",
             .enter = &Main::enterLevelPage2,
             .children = withDialog(joined({"prev_btn"}, numbered("leve", kRooms))),
             .next = {"gamepage2"}},
            {.frame = "game_page1", .enter = &Main::enterGamePage1},
            {.frame = "gamepage2",
             .enter = &Main::enterGamePage2,
             .children = withDialog({"option_btn", "panel", "level_txt", "cont_mc", "hint_btn", "hint_ring", "hint_arrow"})},
            {.frame = "play_again_bg",
             .enter = &Main::enterPlayAgain,
             .children = withDialog({"replay_btnn", "more_btn", "Rate_mc/Rate", "gamesPanel_mc"})},
        };
        for (const std::string& scene : numbered("level", kDoorScenes))
            t.push_back({.frame = scene,
                         .enter = &Main::enterDoorScene,
                         .children = withDialog({"option_btn", "level_txt", "panel", "hint_btn", "hint_ring", "hint_arrow"})});
        return t;
    }();
    return table;
}

std::vector<std::string> Main::shellOf(const std::string& label) {
    for (const Screen& s : screens())
        if (s.frame == label) return s.children;
    return {};
}

ClassNeeds Main::needs() {
    ClassNeeds n;
    for (const Screen& s : screens()) {
        if (!std::isdigit(static_cast<unsigned char>(s.frame[0]))) n.labels.push_back(s.frame);
        for (const std::string& c : s.children) n.children.push_back({c, s.frame});
    }
    return n;
}

// Start-up: adverts, display, keep-awake, the back key, language, progress; then the
// loading screen holds the root on its first frame.
void Main::onCreate() {
    stop();
    buildParts();
    adverts_->start();
    exitDialog_->start();
    saveNotice_->start();
    language_->load();
    progress_->readProgress();
    for (const std::string& label : screens().front().next) queueScreen(label);
}

template <class T>
void Main::share(T& part) {
    stage().provide<T>(part);
    withdrawals_.push_back([this, &part] { stage().withdraw<T>(part); });
}

void Main::buildParts() {
    adverts_ = std::make_unique<Adverts>(*this);
    sound_ = std::make_unique<Sound>(stage());
    exitDialog_ = std::make_unique<ExitDialog>(*this, *sound_);
    language_ = std::make_unique<Language>(*this);
    saveNotice_ = std::make_unique<SaveNotice>(*this, *language_);
    progress_ = std::make_unique<Progress>(stage(), *adverts_,
                                           [this] { return HandOver{.door = nos, .stage = nos3, .room = nos2}; });
    bar_ = std::make_unique<Bar>(*this);
    // The key opened the scene's door: the record is written at once.
    rules_ = std::make_unique<ItemRules>(*this, *bar_, [this] {
        progress_->incFun();
        progress_->sharedObj().commit();
    });
    doors_ = std::make_unique<Doors>(*this, *bar_, *rules_,
                                     Doors::Reports{.doorFinished =
                                                        [this](int door) {
                                                            nos = door;
                                                            progress_->incFun();
                                                        },
                                                    .stageFinished =
                                                        [this] {
                                                            nos3 = 1;
                                                            progress_->incFun();
                                                        },
                                                    .corridorPassed =
                                                        [this] {
                                                            nos3 = 1;
                                                            progress_->nextVar1 = true;
                                                            progress_->incFun();
                                                            gotoAndStop("skip_page");
                                                        }});
    rooms_ = std::make_unique<RoomHost>(
        stage(), RoomHost::Links{.roomFinished =
                                     [this](int room) {
                                         nos2 = room;
                                         progress_->incFun();
                                     },
                                 .stageFinished = [this] { gotoAndStop("play_again_bg"); },
                                 .interstitial = [this] { adverts_->interAdFun(); },
                                 .showNumber = [this](Clip& field, int n) { language_->showNumber(&field, n); },
                                 .roomShown =
                                     [this](int room) {
                                         // Drawn while the player is busy with this room.
                                         roomEntered_ = room;
                                         noticeFollows();
                                         queuePanel();
                                         queueCloseUps(room);
                                         queueScreen("level_page2");
                                         queueRoom(room + 1);
                                     }});
    // The hint plays in the level on the stage now: a door scene, or a room once it stands.
    hint_ = std::make_unique<Hint>(stage(), [this] {
        const std::string label = currentLabel();
        const bool onLevel = (label.starts_with("level") && numberAfter(label, "level") > 0) ||
                             (label == "gamepage2" && bgClip());
        return onLevel ? playAreaNow(stage(), shellOf(label)) : PlayArea{};
    });
    // Built after the exit dialog, so that a back key has opened it when the focus hears it.
    focus_ = std::make_unique<Focus>(stage(), Focus::Setup{.spots = [this] { return spotsOnScreen(stage()); },
                                                          .rightToLeft = [this] { return language_->rightToLeft(); },
                                                          .shortcuts = {{Key::Options, "option_btn"}, {Key::Hint, "hint_btn"}},
                                                          // A back press and an Enter must not leave the game.
                                                          .opensOn = {"no_btn"}});
    fields_ = std::make_unique<FieldSources>();
    for (const FieldSource* part :
         std::initializer_list<const FieldSource*>{this, progress_.get(), bar_.get(), rules_.get(), sound_.get(),
                                                   language_.get(), adverts_.get(), rooms_.get(), hint_.get()})
        fields_->add(*part);
    share(*this);
    share(*adverts_);
    share(*sound_);
    share<SoundEffects>(*sound_);
    share(*exitDialog_);
    share(*language_);
    share(*progress_);
    share(*bar_);
    share(*rules_);
    share(*doors_);
    share(*rooms_);
    share(*fields_);
    share(*focus_);
    share<KeyRoute>(*focus_);
}

// Queues for preparation the pictures of what `from` places where the test picks, and all
// they hold: what lies on the window is drawn, what waits off it (the close-ups) only
// measured, so the frame that opens the screen knows where it lies without reading its art.
// The root hides only what shows when something goes wrong (the save notice, a plate for each
// size of its words): measured too. A room's hidden parts (its veil, its labels) show at a
// press, so they are drawn ahead.
void Main::queueArt(const Symbol& from, const std::function<bool(const Placement&)>& wanted, bool offWindowToo) {
    using Visit = std::pair<const Symbol*, bool>;  // and whether it is drawn
    std::set<Visit> seen;
    std::vector<Visit> todo;
    for (const Placement& p : from.placements) {
        if (!wanted(p)) continue;
        if (const Symbol* s = p.isText ? nullptr : stage().library().find(p.symbol))
            todo.emplace_back(s, offWindowToo || (placedOnWindow(p) && (p.visible || &from != symbol())));
    }
    std::vector<const Symbol*> measured;
    while (!todo.empty()) {
        const Visit v = todo.back();
        todo.pop_back();
        if (!seen.insert(v).second) continue;
        const auto [s, drawn] = v;
        if (drawn) stage().art().queue(*s);
        else measured.push_back(s);
        for (const Placement& p : s->placements)
            if (const Symbol* inner = p.isText ? nullptr : stage().library().find(p.symbol)) todo.emplace_back(inner, drawn);
    }
    for (const Symbol* s : measured)
        if (!seen.contains({s, true})) stage().art().queueMeasure(*s);
}

void Main::queueScreen(const std::string& label) {
    if (const int frame = frameOf(label))
        queueArt(*symbol(), [frame](const Placement& p) { return p.onFrame(frame); });
}

void Main::queueRoom(int room) {
    if (const Symbol* s = stage().library().find("level" + std::to_string(room)))
        queueArt(*s, [](const Placement&) { return true; });
}

// A room's close-ups, parked off the window, drawn ahead: sliding in they move pictures that
// exist, and the first frame of a slide draws nothing new.
void Main::queueCloseUps(int room) {
    if (const Symbol* s = stage().library().find("level" + std::to_string(room)))
        queueArt(*s, [](const Placement& p) { return !placedOnWindow(p); }, true);
}

void Main::frameScript(int frame) {
    if (frame == 2) return;  // passed through on the way to the start page
    stop();
    const std::string label = currentLabel();
    for (const Screen& s : screens()) {
        if (s.frame != label) continue;
        for (const std::string& next : s.next) queueScreen(next);
        if (s.enter) (this->*s.enter)();
        noticeFollows();
        return;
    }
}

void Main::loadCompleteFun() { gotoAndPlay(2); }

// Once the screen (or room) just entered is wired, the save notice finds room on it.
void Main::noticeFollows() {
    stage().whenSettled(*this, [this] { saveNotice_->screenChanged(); });
}

// --- screens ---

void Main::enterStartPage() {
    language_->resetfun();
    language_->startfunloc();
    language_->showRateFrame();
    child("play_btn")->on(EventType::Down, Handler(this, &Main::playfun));
    sound_->enterStartPage();
    child("Rate_mc")->on(EventType::Click, Handler(adverts_.get(), &Adverts::ratefun2));
    // The play caption and the title take the current language now, not only when a label
    // on the page next asks for a text.
    language_->getLanguage();
}

void Main::enterSkipPage() {
    child("more_btn")->on(EventType::Click, Handler(adverts_.get(), &Adverts::decorefun));
    Clip* strip = find("coml/comlevel");
    for (int n = 1; n <= progress_->stageCnt; ++n) {
        Clip* tile = strip->child("stage" + std::to_string(n));
        if (!tile) continue;
        tile->gotoAndStop(2);
        tile->buttonMode = true;
        tile->on(EventType::Down, Handler(this, &Main::stageelSelectFun));
    }
    child("nextlevel")->visible = false;
    child("prevlevel")->visible = false;
}

void Main::unlockEntries(const std::string& prefix, int count, void (Main::*handler)(Event&), bool hover) {
    for (int n = 1; n <= count; ++n) {
        Clip* entry = child(prefix + std::to_string(n));
        if (!entry) continue;
        entry->gotoAndStop(2);
        entry->buttonMode = true;
        entry->on(EventType::Down, Handler(this, handler));
        if (hover) {
            entry->on(EventType::Over, Handler(this, &Main::overFun));
            entry->on(EventType::Out, Handler(this, &Main::outFun));
        }
    }
}

void Main::enterLevelPage() {
    Clip* next = child("next_btn");
    next->visible = progress_->nextVar1;
    next->on(EventType::Down, Handler(this, &Main::next_fun));
    unlockEntries("lev", progress_->selectCnt, &Main::levelSelectFun, false);
    // While the list is read, the doors a player most often picks, with the options panel
    // every door shows.
    queuePanel();
    queueLikeliest(doorEntered_, progress_->selectCnt, [this](int door) { queueDoorScene(door); });
}

void Main::enterLevelPage2() {
    child("prev_btn")->on(EventType::Down, Handler(this, &Main::prev_fun));
    unlockEntries("leve", progress_->selectCnt1, &Main::levelSelectFun1, true);
    // As the door list does.
    queuePanel();
    queueLikeliest(roomEntered_, progress_->selectCnt1, [this](int room) {
        queueRoom(room);
        // The room just left is kept whole, its close-ups too.
        if (room == roomEntered_) queueCloseUps(room);
    });
}

void Main::enterGamePage1() {
    bar_->startplay();
    const bool toScene = gotoAndStop("level" + std::to_string(nos));
    // The choice has been used: only a door that opens may hand a number to incFun.
    nos = 0;
    if (!toScene) return;  // no door was chosen: the page has nothing of its own to wire
    child("option_btn")->on(EventType::Down, Handler(this, &Main::optionfun));
    language_->showNumber(child("level_txt"), level);
}

void Main::enterDoorScene() {
    const int door = numberAfter(currentLabel(), "level");
    level = door;
    doorEntered_ = door;
    language_->showNumber(child("level_txt"), level);
    doors_->wireScene();
    hint_->enterLevel();
    // The options panel first, then the next scene and the list the panel leads to: drawn
    // while the player is busy with this one.
    queuePanel();
    queueDoorScene(door + 1);
    queueScreen("level_page");
}

// The panel waits off the window until the options button brings it in; its pictures are
// ready before then, so the frame it appears in draws nothing new.
void Main::queuePanel() {
    queueArt(*symbol(), [](const Placement& p) { return p.name == "panel"; }, true);
}

void Main::enterPlayAgain() {
    child("replay_btnn")->on(EventType::Down, Handler(this, &Main::replay_funn));
    // The badge takes presses a moment after arrival: the save notice keeps clear of it then.
    after(10, [this] {
        adverts_->rateCallFun();
        noticeFollows();
    });
    // The end screen: the music no longer follows focus, and the store page opens.
    sound_->removeEventFun();
    adverts_->rateFun();
    child("more_btn")->on(EventType::Click, Handler(adverts_.get(), &Adverts::decorefun));
    language_->showRateFrame();
}

// --- navigation ---

void Main::playfun(Event&) {
    language_->referstring();
    gotoAndStop("skip_page");
}

void Main::stageelSelectFun(Event& e) {
    nos1 = numberAfter(e.currentTarget->name(), "stage");
    if (nos1 == 1) gotoAndStop("level_page");
    else if (nos1 == 2) gotoAndStop("level_page2");
}

void Main::levelSelectFun(Event& e) {
    nos = numberAfter(e.currentTarget->name(), "lev");
    level = nos;
    doors_->refreshfun();
    gotoAndStop("game_page1");
}

void Main::next_fun(Event&) { gotoAndStop("level_page2"); }

void Main::prev_fun(Event&) { gotoAndStop("level_page"); }

void Main::optionfun(Event&) {
    if (Clip* panel = child("panel")) {
        panel->x = kPanelOnScreenX;
        panel->y = kPanelY;
    }
}

void Main::replay_funn(Event&) { gotoAndStop("start_page"); }

void Main::overFun(Event& e) {
    e.currentTarget->glow = Glow{0xFFFFFF, 1, 5, 5, 4};
    e.currentTarget->scaleX += 0.01;
    e.currentTarget->scaleY += 0.01;
}

void Main::outFun(Event& e) {
    e.currentTarget->glow.reset();
    e.currentTarget->scaleX -= 0.01;
    e.currentTarget->scaleY -= 0.01;
}

// --- the room host ---

Clip* Main::bgClip() const { return rooms_ ? rooms_->bgClip() : nullptr; }

void Main::levelSelectFun1(Event& e) {
    nos2 = numberAfter(e.currentTarget->name(), "leve");
    rooms_->lev = nos2;
    gotoAndStop("gamepage2");
}

void Main::enterGamePage2() {
    // The room list's choice is in lev; only a room's exit door may hand nos2 to incFun.
    nos2 = 0;
    child("option_btn")->on(EventType::Down, Handler(this, &Main::optionfun));
    rooms_->init(*this);
    hint_->enterLevel();
}

}  // namespace ke
