#pragma once
// The root "main": the screens and the navigation between them, progress, sound,
// the back key and the exit dialog, the language lookup and picker, adverts and links.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/instance_names.h"
#include "i18n/language_table.h"

namespace ke {

class Store;

// clang-format off
#define MAIN_FIELDS(X)                                   \
    /* screens and hand-over */                          \
    X(int, nos, 0) X(int, level, 1) X(int, nos1, 0)      \
    X(int, nos2, 0) X(int, lev, 1) X(int, nos3, 0)       \
    /* progress */                                       \
    X(int, selectCnt, 1) X(int, selectCnt1, 1)           \
    X(int, stageCnt, 1) X(bool, nextVar1, false)         \
    /* stage one: the selected item, the panels, flags */ \
    X(bool, pc, false) X(int, dummy, 0)                  \
    X(bool, fix, false) X(bool, t1, false)               \
    X(bool, t3, false) X(bool, setV, false)              \
    /* sound */                                          \
    X(bool, pauseSoundVar, false)                        \
    /* language */                                       \
    X(int, strloc, 1) X(std::string, loc1, "")           \
    X(int, loc2, 0)                                      \
    X(std::string, getstring1, "")                       \
    X(std::string, getstring3, "IDS_TR_ARE_YOU_SURE=")   \
    X(std::string, getstring4, "IDS_TR_YES=")            \
    X(std::string, getstring5, "IDS_TR_NO=")             \
    X(std::string, getstring7, "")                       \
    X(std::string, commanString1, "")                    \
    X(std::string, commanString2, "")                    \
    /* adverts */                                        \
    X(std::string, appID, "") X(std::string, bannerID, "") \
    X(std::string, fullID, "") X(std::string, videoID, "") \
    X(std::string, nativeID, "")
// clang-format on

class Main : public Clip {
public:
    KE_FIELDS(MAIN_FIELDS)
    static ClassNeeds needs();

    // The current room (stage two); null when there is none or its screen has been left.
    Clip* bgClip() const { return roomLife_.expired() ? nullptr : room_; }
    Clip* linkedClip(std::string_view name) const override { return name == "bgClip" ? bgClip() : nullptr; }

    // --- navigation (press handlers) ---
    void playfun(Event&);
    void stageelSelectFun(Event&);
    void levelSelectFun(Event&);
    void next_fun(Event&);
    void levelSelectFun1(Event&);
    void prev_fun(Event&);
    void optionfun(Event&);
    void replay_funn(Event&);
    void overFun(Event&);
    void outFun(Event&);

    // --- progress ---
    void incFun();
    Store& sharedObj();

    // --- sound ---
    void playsound(const std::string& name);
    void startMusic();
    void stopAllSound();
    void mutefun2(Event&);
    void onActivate(Event&);
    void onDeactivate(Event&);

    // --- device and exit dialog ---
    void initFun2();
    void handleKeys(Event&);
    void yesFunclose1(Event&);
    void noFunclose1(Event&);

    // --- loading ---
    void loadCompleteFun();

    // --- language ---
    void getLanguage();
    void resetfun();
    void referstring();
    // Sets a text field's text; with a language tag, the field takes that language's fonts.
    void locText(Clip* field, const std::string& text, const char* lang = nullptr);
    const char* languageTag() const;
    void startfunloc();
    void over_fun(Event&);
    void out_fun(Event&);
    void click_fun(Event&);
    void loadcook();

    // --- adverts and links ---
    void interAdFun();
    void rateFun();
    void ratefun2(Event&);
    void rateCallFun();
    void removeEventFun();
    void decorefun(Event&);

    // --- stage one: the bar ---
    void startplay();
    void addinv(Event&);
    void addinventory(int item);
    int getfreespace();
    void placeobj(int item, int slot);
    void selectobj(Event&);
    void fixed(bool used);
    void resetMc(Clip* icon);
    void zoomin(Event&);
    void zoomout(Event&);
    Clip* icon(int item) const;
    // Takes an item out of the bar: icon hidden, its slot free.
    void consume(int item);
    void giveBack(int item);
    bool takenHere(int item) const;
    // The numbered pick-up flags n1..n20 and their removal marks e1..e20, by number.
    std::array<bool, 21> pickFlags{}, removedMarks{};
    std::array<int, 5> slotFree{}, slotObject{};
    std::array<int, 39> refid{};

    // --- stage one: item use, doors, keypad ---
    void hitobject(Event&);
    void doorfun(Event&);
    void refreshfun();
    void gfun(Event&);
    void funpw1(Event&);
    void openKeypad();
    void closeKeypad(Event&);
    Clip* sceneDoor() const;

    // --- stage two ---
    void init();

    std::optional<std::string> moreField(std::string_view name) const override;

protected:
    void onCreate() override;
    void frameScript(int frame) override;

private:
    void enterStartPage();
    void enterSkipPage();
    void enterLevelPage();
    void enterLevelPage2();
    void enterGamePage1();
    void enterDoorScene(int door);
    void wireScene();
    void enterGamePage2();
    void enterPlayAgain();
    void readProgress();
    void queueFirstScreens();
    void queueArt(const std::function<bool(const Placement&)>& wanted);
    void readLanguageChoice();
    void unlockEntries(const std::string& prefix, int count, void (Main::*handler)(Event&), bool hover);
    void showRateFrame();
    void fillCaption(const std::string& request, const char* path);

    std::vector<LanguageTable> languages_;
    std::vector<int> takenHere_;  // items taken during the current scene visit
    Clip* room_ = nullptr;
    std::weak_ptr<void> roomLife_;
};

}  // namespace ke
