// The language picker on the start page: a closed box and a list that opens while the
// pointer is over either; a pick takes effect at once and is saved in "Rador".
#include "engine/instance_names.h"
#include "engine/stage.h"
#include "i18n/language.h"
#include "i18n/localised_label.h"
#include "platform/device.h"
#include "platform/store.h"

namespace ke {

namespace {
void showFlag(Clip* flag, const std::string& label) {
    if (flag) flag->gotoAndStop(label);
}
void showFlag(Clip* flag, int frame) {
    if (flag) flag->gotoAndStop(frame);
}
}  // namespace

void Language::readLanguageChoice() {
    Store& s = screen_.stage().get<StoreProvider>().open("Rador");
    const auto n = readWholeNumber(s, "strloc");
    if (!n) {
        startInSystemLanguage();
        return;
    }
    // A choice no language answers to reads as English, its name and flag as well.
    if (*n < 1 || *n > kLanguageCount) return;
    strloc = static_cast<int>(*n);
    // The name as the list shows it now: an earlier version may have kept another spelling.
    if (readText(s, "loc1")) loc1 = kLanguages[static_cast<std::size_t>(strloc)].name;
    if (const auto v = readWholeNumber(s, "loc2")) loc2 = static_cast<int>(*v);
}

// No choice made yet: the first of the system's languages the game speaks, else English. Nothing
// is saved until the player picks.
void Language::startInSystemLanguage() {
    const Device* device = screen_.stage().find<Device>();
    if (!device) return;
    for (const std::string& tag : device->systemLanguages()) {
        const int n = languageForTag(tag);
        if (n == 0) continue;
        if (n == 1) return;  // English, as with no choice at all
        strloc = n;
        loc1 = kLanguages[static_cast<std::size_t>(n)].name;
        loc2 = n;  // the flags' frames run in the languages' order
        return;
    }
}

void Language::showRateFrame() {
    if (Clip* rate = screen_.find("Rate_mc/Rate")) rate->gotoAndStop(strloc);
    if (languages_.empty()) return;
    // The badge's words in the current language, set to fit the badge.
    if (auto words = languages_[static_cast<std::size_t>(strloc - 1)].lookup("IDS_TR_RATE_THIS_GAME="))
        locText(screen_.find("Rate_mc/rate_txt"), *words, languageTag());
}

void Language::startfunloc() {
    Clip* box = screen_.child("combobox");
    Clip* list = screen_.child("langbox");
    locText(box->child("txt"), kLanguages[1].name, kLanguages[1].tag);
    showFlag(box->child("flag"), kLanguages[1].flag);
    if (!loc1.empty()) {
        locText(box->child("txt"), loc1, languageTag());
        showFlag(box->child("flag"), loc2);
    }
    showRateFrame();
    list->visible = false;
    for (Clip* c : {box, list}) {
        c->on(EventType::Over, Handler(this, &Language::over_fun));
        c->on(EventType::Out, Handler(this, &Language::out_fun));
    }
    for (int n = 1; n <= kLanguageCount; ++n) {
        Clip* entry = list->child("lb" + std::to_string(n));
        if (!entry) continue;
        entry->buttonMode = true;
        entry->on(EventType::Down, Handler(this, &Language::click_fun));
        locText(entry->child("txt"), kLanguages[static_cast<std::size_t>(n)].name,
                kLanguages[static_cast<std::size_t>(n)].tag);
        showFlag(entry->child("flag"), kLanguages[static_cast<std::size_t>(n)].flag);
    }
}

void Language::over_fun(Event&) { screen_.child("langbox")->visible = true; }
void Language::out_fun(Event&) { screen_.child("langbox")->visible = false; }

// A press anywhere on an entry, its flag as much as its name, picks that language.
void Language::click_fun(Event& e) {
    Clip* entry = e.currentTarget;
    const int n = numberAfter(entry->name(), "lb");
    if (n < 1 || n > kLanguageCount) return;
    strloc = n;
    loc1 = kLanguages[static_cast<std::size_t>(n)].name;
    loc2 = entry->child("flag") ? entry->child("flag")->currentFrame() : n;
    Clip* box = screen_.child("combobox");
    locText(box->child("txt"), loc1, languageTag());
    showFlag(box->child("flag"), loc2);
    showRateFrame();
    getLanguage();
    refreshOverlayLabels();
    loadcook();
    screen_.child("langbox")->visible = false;
}

// The house banner stays up across screens: its words follow a pick at once.
void Language::refreshOverlayLabels() {
    std::vector<Clip*> pending{&screen_.stage().overlay()};
    while (!pending.empty()) {
        Clip* c = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<LocalisedLabel*>(c)) label->refill();
        for (Clip* child : c->children()) pending.push_back(child);
    }
}

void Language::loadcook() {
    Store& s = screen_.stage().get<StoreProvider>().open("Rador");
    s.set("strloc", static_cast<std::int64_t>(strloc));
    s.set("loc1", loc1);
    s.set("loc2", static_cast<std::int64_t>(loc2));
    s.commit();
}

}  // namespace ke
