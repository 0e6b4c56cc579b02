#pragma once
// The root "main": the screens and the navigation between them. It builds and owns the
// game's parts (the bar, the item rules, the doors, the language, adverts and links,
// progress, the save notice, sound, the exit dialog), provides each to the stage, and wires their reports.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"

namespace ke {

class Adverts;
class Bar;
class Doors;
class ExitDialog;
class FieldSources;
class Hint;
class Focus;
class ItemRules;
class Language;
class Progress;
class RoomHost;
class SaveNotice;
class Sound;

// clang-format off
#define MAIN_FIELDS(X)                                   \
    /* screens and hand-over */                          \
    X(int, nos, 0) X(int, level, 1) X(int, nos1, 0)      \
    X(int, nos2, 0) X(int, nos3, 0)
// clang-format on

class Main : public Clip {
public:
    KE_FIELDS(MAIN_FIELDS)
    Main();
    ~Main() override;
    static ClassNeeds needs();

    // --- navigation (press handlers) ---
    void playfun(Event&);
    void stageelSelectFun(Event&);
    void levelSelectFun(Event&);
    void next_fun(Event&);
    void prev_fun(Event&);
    void optionfun(Event&);
    void replay_funn(Event&);
    void overFun(Event&);
    void outFun(Event&);
    // The loading screen lets the root go on.
    void loadCompleteFun();

    // --- stage two: the room list leaves its choice in the room host's lev and in nos2 ---
    // The current room; null when there is none or its screen has been left.
    Clip* bgClip() const;
    Clip* linkedClip(std::string_view name) const override { return name == "bgClip" ? bgClip() : nullptr; }
    void levelSelectFun1(Event&);
    // The root's children a screen puts around the level it shows (buttons, panels, dialogs).
    static std::vector<std::string> shellOf(const std::string& label);
    RoomHost& rooms() { return *rooms_; }

private:
    void enterGamePage2();

protected:
    void onCreate() override;
    void frameScript(int frame) override;

private:
    // One row per screen: its frame (a label, or the number of the unlabelled loading
    // frame), the step its arrival runs, and the children that step and its parts address.
    struct Screen {
        std::string frame;
        void (Main::*enter)() = nullptr;
        std::vector<std::string> children;
        // The screens a player reaches from this one, prepared while it is read.
        std::vector<std::string> next;
    };
    static const std::vector<Screen>& screens();

    void buildParts();
    // Provides a part to the stage for as long as this root lives.
    template <class T>
    void share(T& part);
    void enterStartPage();
    void enterSkipPage();
    void enterLevelPage();
    void enterLevelPage2();
    void enterGamePage1();
    void enterDoorScene();
    void enterPlayAgain();
    void queueArt(const Symbol& from, const std::function<bool(const Placement&)>& wanted, bool offWindowToo = false);
    void queueScreen(const std::string& label);
    void queueDoorScene(int door) { queueScreen("level" + std::to_string(door)); }
    void queueRoom(int room);
    void queueCloseUps(int room);
    void queuePanel();
    void noticeFollows();
    void unlockEntries(const std::string& prefix, int count, void (Main::*handler)(Event&), bool hover);

    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<ExitDialog> exitDialog_;
    std::unique_ptr<Language> language_;
    std::unique_ptr<Progress> progress_;
    std::unique_ptr<SaveNotice> saveNotice_;
    int doorEntered_ = 0;  // the door scene last opened in this run
    int roomEntered_ = 0;  // and the room
    std::unique_ptr<Bar> bar_;
    std::unique_ptr<ItemRules> rules_;
    std::unique_ptr<Doors> doors_;
    std::unique_ptr<RoomHost> rooms_;
    std::unique_ptr<Hint> hint_;
    std::unique_ptr<FieldSources> fields_;
    std::unique_ptr<Focus> focus_;
    std::vector<std::function<void()>> withdrawals_;
};

}  // namespace ke
