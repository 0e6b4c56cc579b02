#include "app/main_root.h"

#include <cctype>
#include <set>

#include "app/build_config.h"
#include "engine/stage.h"
#include "platform/ad_service.h"
#include "platform/device.h"

namespace ke {

namespace {
constexpr double kPanelOnScreenX = 602.95;
constexpr double kPanelY = 362.3;

}  // namespace

namespace {
bool isDoorScene(const std::string& label, int& door) {
    door = numberAfter(label, "level");
    return door > 0;
}
}  // namespace

ClassNeeds Main::needs() {
    ClassNeeds n;
    n.labels = {"start_page", "skip_page", "level_page", "level_page2", "game_page1", "gamepage2", "play_again_bg"};
    for (int i = 1; i <= 25; ++i) n.labels.push_back("level" + std::to_string(i));
    n.children = {{"preloader", "1"},
                  {"play_btn/txt", "start_page"},
                  {"ttt/txt", "start_page"},
                  {"combobox/txt", "start_page"},
                  {"combobox/flag", "start_page"},
                  {"Rate_mc/Rate", "start_page"},
                  {"coml/comlevel/stage1", "skip_page"},
                  {"coml/comlevel/stage2", "skip_page"},
                  {"nextlevel", "skip_page"},
                  {"prevlevel", "skip_page"},
                  {"more_btn", "skip_page"},
                  {"next_btn", "level_page"},
                  {"prev_btn", "level_page2"},
                  {"option_btn", "gamepage2"},
                  {"panel", "gamepage2"},
                  {"level_txt", "gamepage2"},
                  {"cont_mc", "gamepage2"},
                  {"replay_btnn", "play_again_bg"},
                  {"more_btn", "play_again_bg"},
                  {"Rate_mc/Rate", "play_again_bg"},
                  {"gamesPanel_mc", "play_again_bg"}};
    for (int i = 1; i <= kLanguageCount; ++i) {
        n.children.push_back({"langbox/lb" + std::to_string(i) + "/txt", "start_page"});
        n.children.push_back({"langbox/lb" + std::to_string(i) + "/flag", "start_page"});
    }
    for (int i = 1; i <= 25; ++i) {
        n.children.push_back({"lev" + std::to_string(i), "level_page"});
        n.children.push_back({"option_btn", "level" + std::to_string(i)});
        n.children.push_back({"level_txt", "level" + std::to_string(i)});
        n.children.push_back({"panel", "level" + std::to_string(i)});
    }
    for (int i = 1; i <= 10; ++i) n.children.push_back({"leve" + std::to_string(i), "level_page2"});
    for (const char* frame : {"start_page", "skip_page", "level_page", "level_page2", "level1", "gamepage2",
                              "play_again_bg"}) {
        n.children.push_back({"gamesClose_mc/aru/txt", frame});
        n.children.push_back({"gamesClose_mc/yes_btn/txt", frame});
        n.children.push_back({"gamesClose_mc/no_btn/txt", frame});
    }
    return n;
}

// Start-up: adverts, display, keep-awake, the back key, language, progress; then the
// loading screen holds the root on its first frame.
void Main::onCreate() {
    stop();
    appID = config::kAdAppId;
    bannerID = config::kAdBannerUnit;
    fullID = config::kAdInterstitialUnit;
    videoID = config::kAdVideoUnit;
    stage().get<AdService>().showBanner(bannerID, 320, 50, BannerPosition::BottomCenter);
    initFun2();
    stage().get<Device>().keepAwake(true);
    stage().on(EventType::KeyDown, Handler(this, &Main::handleKeys));
    languages_ = loadLanguages(languageDir());
    readLanguageChoice();
    readProgress();
    queueFirstScreens();
}

// The pictures of every screen but the door scenes are prepared behind the loading screen.
void Main::queueFirstScreens() {
    queueArt([this](const Placement& p) {
        int door = 0;
        const std::string label = p.fromFrame >= 1 && p.fromFrame <= totalFrames()
                                      ? symbol()->frames[static_cast<std::size_t>(p.fromFrame - 1)].label
                                      : "";
        return p.fromFrame >= 3 && !isDoorScene(label, door);
    });
}

// Queues for preparation the pictures of the root's instances the test picks, and all they hold.
void Main::queueArt(const std::function<bool(const Placement&)>& wanted) {
    std::set<const Symbol*> seen;
    std::vector<const Symbol*> todo;
    for (const Placement& p : symbol()->placements) {
        if (!wanted(p)) continue;
        if (const Symbol* s = p.isText ? nullptr : stage().library().find(p.symbol)) todo.push_back(s);
    }
    while (!todo.empty()) {
        const Symbol* s = todo.back();
        todo.pop_back();
        if (!seen.insert(s).second) continue;
        stage().art().queue(*s);
        for (const Placement& p : s->placements)
            if (const Symbol* inner = p.isText ? nullptr : stage().library().find(p.symbol)) todo.push_back(inner);
    }
}

void Main::frameScript(int frame) {
    if (frame == 2) return;  // passed through on the way to the start page
    stop();
    const std::string label = currentLabel();
    int door = 0;
    if (label == "start_page") enterStartPage();
    else if (label == "skip_page") enterSkipPage();
    else if (label == "level_page") enterLevelPage();
    else if (label == "level_page2") enterLevelPage2();
    else if (label == "game_page1") enterGamePage1();
    else if (label == "gamepage2") enterGamePage2();
    else if (label == "play_again_bg") enterPlayAgain();
    else if (isDoorScene(label, door)) enterDoorScene(door);
}

void Main::loadCompleteFun() { gotoAndPlay(2); }

// --- screens ---

void Main::enterStartPage() {
    resetfun();
    startfunloc();
    showRateFrame();
    child("play_btn")->on(EventType::Down, Handler(this, &Main::playfun));
    stopAllSound();
    if (!pauseSoundVar) startMusic();
    stage().on(EventType::Activate, Handler(this, &Main::onActivate));
    stage().on(EventType::Deactivate, Handler(this, &Main::onDeactivate));
    child("Rate_mc")->on(EventType::Click, Handler(this, &Main::ratefun2));
    // The play caption and the title take the current language now, not only when a label
    // on the page next asks for a text.
    getLanguage();
}

void Main::enterSkipPage() {
    child("more_btn")->on(EventType::Click, Handler(this, &Main::decorefun));
    Clip* strip = find("coml/comlevel");
    for (int n = 1; n <= stageCnt; ++n) {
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
    next->visible = nextVar1;
    next->on(EventType::Down, Handler(this, &Main::next_fun));
    unlockEntries("lev", selectCnt, &Main::levelSelectFun, false);
}

void Main::enterLevelPage2() {
    child("prev_btn")->on(EventType::Down, Handler(this, &Main::prev_fun));
    unlockEntries("leve", selectCnt1, &Main::levelSelectFun1, true);
}

void Main::enterGamePage1() {
    startplay();
    gotoAndStop("level" + std::to_string(nos));
    // The choice has been used: only a door that opens may hand a number to incFun.
    nos = 0;
    child("option_btn")->on(EventType::Down, Handler(this, &Main::optionfun));
    locText(child("level_txt"), std::to_string(level));
}

void Main::enterDoorScene(int door) {
    level = door;
    locText(child("level_txt"), std::to_string(level));
    wireScene();
    // The next scene's pictures are drawn while the player is busy with this one.
    if (const int next = frameOf("level" + std::to_string(door + 1)))
        queueArt([next](const Placement& p) { return p.fromFrame == next && p.toFrame == next; });
}

void Main::enterGamePage2() {
    // The room list's choice is in lev; only a room's exit door may hand nos2 to incFun.
    nos2 = 0;
    child("option_btn")->on(EventType::Down, Handler(this, &Main::optionfun));
    init();
}

void Main::enterPlayAgain() {
    child("replay_btnn")->on(EventType::Down, Handler(this, &Main::replay_funn));
    after(10, [this] { rateCallFun(); });
    removeEventFun();
    child("more_btn")->on(EventType::Click, Handler(this, &Main::decorefun));
    showRateFrame();
}

// --- navigation ---

void Main::playfun(Event&) {
    referstring();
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
    refreshfun();
    gotoAndStop("game_page1");
}

void Main::next_fun(Event&) { gotoAndStop("level_page2"); }

void Main::levelSelectFun1(Event& e) {
    nos2 = numberAfter(e.currentTarget->name(), "leve");
    lev = nos2;
    gotoAndStop("gamepage2");
}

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

// The room host: builds room `lev` in the room container, when the rooms exist.
void Main::init() {
    locText(child("level_txt"), std::to_string(lev));
    Clip* container = child("cont_mc");
    auto room = stage().create("level" + std::to_string(lev));
    if (!container || !room) return;
    room_ = container->addChild(std::move(room));
    roomLife_ = lifeOf(room_);
}

}  // namespace ke
