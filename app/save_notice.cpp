#include "app/save_notice.h"

#include <algorithm>
#include <cmath>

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

// The parts the plate must leave in view: what takes presses, and the bars with their slots.
void collectObstacles(const Clip& c, const Clip& plate, std::vector<Rect>& out) {
    if (!c.visible || &c == &plate) return;
    const bool bar = c.name() == "inv_box" || c.name() == "inventory";
    if (bar || c.pressable()) out.push_back(c.stageBounds());
    for (const Clip* k : c.children()) collectObstacles(*k, plate, out);
}
}  // namespace

void SaveNotice::start() {
    screen_.stage().get<StoreProvider>().onNotice([this, life = life()](const StoreNotice& notice) {
        if (!life.expired()) receive(notice);
    });
    screen_.stage().on(EventType::Up, Handler(this, &SaveNotice::pressedFun));
}

// A door opening or a panel sliding in takes up to a second after the press.
void SaveNotice::pressedFun(Event&) {
    screenChanged();
    screen_.after(kSettleMs, [this, life = life()] {
        if (!life.expired()) screenChanged();
    });
}

// Saving that fails during play is told at once; what start-up found waits for the start page,
// where the plate first exists.
void SaveNotice::receive(const StoreNotice& notice) {
    waiting_.push_back(notice);
    showNext();
}

std::vector<Rect> SaveNotice::obstacles(const Clip& plate) const {
    const Rect stageRect{0, 0, Stage::kWidth, Stage::kHeight};
    std::vector<Rect> found;
    collectObstacles(screen_, plate, found);
    collectObstacles(screen_.stage().overlay(), plate, found);
    std::erase_if(found, [&](const Rect& r) { return !r.overlaps(stageRect); });
    return found;
}

bool SaveNotice::standsClear(const Clip& plate) const {
    const Rect at = plate.stageBounds();
    const std::vector<Rect> found = obstacles(plate);
    return std::none_of(found.begin(), found.end(), [&](const Rect& r) { return r.overlaps(at); });
}

std::optional<Point> SaveNotice::clearSpot(const Clip& plate) const {
    const std::vector<Rect> obstacles = this->obstacles(plate);
    // The plate's box about its centre, as it stands now.
    const Rect box = plate.stageBounds();
    const double left = box.x - plate.x, top = box.y - plate.y;
    // Nearest the middle of the stage first, where a notice reads best.
    constexpr double step = 8;
    std::vector<Point> spots;
    for (double y = -top; y + top + box.h <= Stage::kHeight; y += step)
        for (double x = -left; x + left + box.w <= Stage::kWidth; x += step) spots.push_back({x, y});
    const Point middle{Stage::kWidth / 2, Stage::kHeight / 2};
    std::stable_sort(spots.begin(), spots.end(), [&](Point a, Point b) {
        return std::hypot(a.x - middle.x, a.y - middle.y) < std::hypot(b.x - middle.x, b.y - middle.y);
    });
    for (Point p : spots) {
        const Rect at{p.x + left, p.y + top, box.w, box.h};
        if (std::none_of(obstacles.begin(), obstacles.end(), [&](const Rect& r) { return r.overlaps(at); })) return p;
    }
    return std::nullopt;
}

void SaveNotice::screenChanged() {
    Clip* plate = screen_.child("notice_mc");
    if (!plate || !plate->visible) return showNext();
    if (standsClear(*plate)) return;
    if (const auto spot = clearSpot(*plate)) {
        plate->x = spot->x;
        plate->y = spot->y;
        return;
    }
    // No room here: the notice waits, first in line, for a screen that has some.
    plate->visible = false;
    if (shown_) waiting_.push_front(*shown_);
    shown_.reset();
}

void SaveNotice::showNext() {
    Clip* plate = screen_.child("notice_mc");
    if (!plate || plate->visible || waiting_.empty()) return;
    const auto spot = clearSpot(*plate);
    if (!spot) return;
    plate->x = spot->x;
    plate->y = spot->y;
    const StoreNotice notice = waiting_.front();
    waiting_.pop_front();
    shown_ = notice;
    const std::string text = language_.textFor(keyOf(notice.kind)).value_or("");
    const bool withFile = notice.kind == StoreNotice::Kind::KeptAside;
    language_.locText(plate->child("txt"), withFile ? withPath(text, notice.detail) : text, language_.languageTag());
    plate->visible = true;
    plate->on(EventType::Down, Handler(this, &SaveNotice::closeNoticeFun));
}

void SaveNotice::closeNoticeFun(Event&) {
    if (Clip* plate = screen_.child("notice_mc")) plate->visible = false;
    shown_.reset();
    showNext();
}

}  // namespace ke
