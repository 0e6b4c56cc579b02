#include "app/save_notice.h"

#include "engine/stage.h"
#include "i18n/language.h"

namespace ke {

namespace {
const char* keyOf(StoreNotice::Kind kind) {
    switch (kind) {
    case StoreNotice::Kind::AnotherGameRunning:
        return "IDS_TR_ALREADY_RUNNING=";
    case StoreNotice::Kind::KeptAside:
        return "IDS_TR_SAVE_UNREADABLE=";
    case StoreNotice::Kind::NotSaving:
        return "IDS_TR_NOT_SAVING=";
    }
    return "";
}

// The text with "{path}" replaced by the notice's path, kept left to right as a whole inside
// right-to-left text (a left-to-right isolate), so its slashes stay where they belong.
std::string withPath(std::string text, const std::string& path) {
    const std::string mark = "{path}";
    if (const auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), "\u2066" + path + "\u2069");
    return text;
}
}  // namespace

void SaveNotice::start() {
    screen_.stage().get<StoreProvider>().onNotice([this, life = life()](const StoreNotice& notice) {
        if (!life.expired()) receive(notice);
    });
}

// Saving that fails during play is told at once; what start-up found waits for the start page,
// where the plate first exists.
void SaveNotice::receive(const StoreNotice& notice) {
    waiting_.push_back(notice);
    showNext();
}

void SaveNotice::showNext() {
    Clip* plate = screen_.child("notice_mc");
    if (!plate || plate->visible || waiting_.empty()) return;
    const StoreNotice notice = waiting_.front();
    waiting_.pop_front();
    const std::string text = language_.textFor(keyOf(notice.kind)).value_or("");
    const bool withFile = notice.kind == StoreNotice::Kind::KeptAside;
    language_.locText(plate->child("txt"), withFile ? withPath(text, notice.detail) : text, language_.languageTag());
    plate->visible = true;
    plate->on(EventType::Down, Handler(this, &SaveNotice::closeNoticeFun));
}

void SaveNotice::closeNoticeFun(Event&) {
    if (Clip* plate = screen_.child("notice_mc")) plate->visible = false;
    showNext();
}

}  // namespace ke
