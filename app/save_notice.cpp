#include "app/save_notice.h"

#include <algorithm>
#include <cmath>

#include "engine/stage.h"
#include "engine/text_raster.h"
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

// The parts the plate must leave in view: what takes presses, the bars with their slots, and
// the plate that says which level this is; with `captions`, the words on the screen as well,
// as a screen's title, which the plate leaves in view where it can.
void collectObstacles(const Clip& c, const Clip& plate, bool captions, std::vector<Rect>& out) {
    if (!c.visible || &c == &plate) return;
    const bool readout = c.name() == "inv_box" || c.name() == "inventory" || c.name() == "level_plate";
    // The language box opens its list when the pointer comes over it.
    const bool opens = c.hasListener(EventType::Over);
    const auto* words = dynamic_cast<const TextField*>(&c);
    const bool caption = captions && words && !words->text.empty();
    if (readout || opens || caption || c.pressable()) out.push_back(c.stageBounds());
    for (const Clip* k : c.children()) collectObstacles(*k, plate, captions, out);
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
    keepClear();
    screen_.after(kSettleMs, [this, life = life()] {
        if (!life.expired()) keepClear();
    });
}

// Saving that fails during play is told at once; what start-up found waits for the start page,
// where the plate first exists.
void SaveNotice::receive(const StoreNotice& notice) {
    waiting_.push_back(notice);
    showNext();
}

std::vector<Rect> SaveNotice::obstacles(const Clip& plate, bool captions) const {
    const Rect stageRect{0, 0, Stage::kWidth, Stage::kHeight};
    std::vector<Rect> found;
    collectObstacles(screen_, plate, captions, found);
    collectObstacles(screen_.stage().overlay(), plate, captions, found);
    std::erase_if(found, [&](const Rect& r) { return !r.overlaps(stageRect); });
    return found;
}

bool SaveNotice::standsClear(const Clip& plate) const {
    const Rect at = plate.stageBounds();
    const std::vector<Rect> found = obstacles(plate, false);
    return std::none_of(found.begin(), found.end(), [&](const Rect& r) { return r.overlaps(at); });
}

std::optional<Point> SaveNotice::clearSpot(const Clip& plate, bool captions) const {
    const std::vector<Rect> obstacles = this->obstacles(plate, captions);
    // The plate's box about its centre, as it stands now.
    const Rect box = plate.stageBounds();
    const double left = box.x - plate.x, top = box.y - plate.y;
    // Where a clear place can begin: the stage's middle and edges, and against each part's sides.
    std::vector<double> lefts = {(Stage::kWidth - box.w) / 2, 0, Stage::kWidth - box.w};
    std::vector<double> tops = {(Stage::kHeight - box.h) / 2, 0, Stage::kHeight - box.h};
    for (const Rect& r : obstacles) {
        lefts.insert(lefts.end(), {r.x + r.w, r.x - box.w});
        tops.insert(tops.end(), {r.y + r.h, r.y - box.h});
    }
    std::erase_if(lefts, [&](double x) { return x < 0 || x + box.w > Stage::kWidth; });
    std::erase_if(tops, [&](double y) { return y < 0 || y + box.h > Stage::kHeight; });
    // Nearest the middle of the stage first, where a notice reads best.
    std::vector<Point> spots;
    for (double y : tops)
        for (double x : lefts) spots.push_back({x - left, y - top});
    const Point middle{Stage::kWidth / 2, Stage::kHeight / 2};
    const auto away = [&](Point p) {
        return std::hypot(p.x + left + box.w / 2 - middle.x, p.y + top + box.h / 2 - middle.y);
    };
    std::stable_sort(spots.begin(), spots.end(), [&](Point a, Point b) { return away(a) < away(b); });
    for (Point p : spots) {
        const Rect at{p.x + left, p.y + top, box.w, box.h};
        if (std::none_of(obstacles.begin(), obstacles.end(), [&](const Rect& r) { return r.overlaps(at); })) return p;
    }
    return std::nullopt;
}

// On a new screen the notice takes the best place that screen has.
void SaveNotice::screenChanged() {
    Clip* plate = screen_.child("notice_mc");
    if (!plate || !plate->visible) return showNext();
    if (!place(*plate)) putAside(*plate);
}

// After a press it stays where it is while that is clear and its plate is at its widest, so it
// does not jump about; a narrow plate set beside what has gone since (the open language list)
// takes the better place the screen now has.
void SaveNotice::keepClear() {
    Clip* plate = screen_.child("notice_mc");
    if (!plate || !plate->visible) return showNext();
    if (width_ == 0 && standsClear(*plate)) return;
    if (!place(*plate)) putAside(*plate);
}

// Nowhere clear (a close-up over the whole scene): the notice waits, first in line, and comes
// back as soon as the screen has room.
void SaveNotice::putAside(Clip& plate) {
    plate.visible = false;
    if (shown_) waiting_.push_front(*shown_);
    shown_.reset();
}

void SaveNotice::showNext() {
    Clip* plate = screen_.child("notice_mc");
    if (!plate || plate->visible || waiting_.empty()) return;
    const StoreNotice notice = waiting_.front();
    const std::string text = language_.textFor(keyOf(notice.kind)).value_or("");
    const bool withFile = notice.kind == StoreNotice::Kind::KeptAside;
    language_.locText(plate->child("txt"), withFile ? withPath(text, notice.detail) : text, language_.languageTag());
    if (!place(*plate)) return;
    waiting_.pop_front();
    shown_ = notice;
    plate->visible = true;
    plate->on(EventType::Down, Handler(this, &SaveNotice::closeNoticeFun));
}

// The widest plate that finds a clear place, nearest the middle: a wide plate reads in fewer
// lines, a narrower one finds room between the parts of a busy room. A place that leaves the
// screen's words in view comes first.
bool SaveNotice::place(Clip& notice) {
    for (const bool captions : {true, false})
        for (std::size_t width = 0; width < std::size(kTextWidths); ++width) {
            if (!fitToText(notice, width)) continue;
            if (const auto spot = clearSpot(notice, captions)) {
                notice.x = spot->x;
                notice.y = spot->y;
                width_ = width;
                return true;
            }
        }
    width_ = 0;
    fitToText(notice, 0);
    return false;
}

// The words stay at the size a player can read; the plate takes as many lines as they need,
// so it is no larger than what it says. False when they need more lines than a plate has.
bool SaveNotice::fitToText(Clip& notice, std::size_t width) {
    auto* field = dynamic_cast<TextField*>(notice.child("txt"));
    Clip* plate = notice.child("plate");
    if (!field || !plate) return false;
    field->style.width = kTextWidths[width];
    bool fits = false;
    int lines = 1;
    for (;; ++lines) {
        field->style.lines = lines;
        field->style.height = kLineHeight * lines;
        fits = setText(field->text, field->style).fits;
        if (fits || lines == kMostLines) break;
    }
    field->x = -field->style.width / 2;
    field->y = -field->style.height / 2;
    plate->gotoAndStop(static_cast<int>(width) * kMostLines + lines);
    return fits;
}

void SaveNotice::closeNoticeFun(Event&) {
    if (Clip* plate = screen_.child("notice_mc")) plate->visible = false;
    shown_.reset();
    showNext();
}

}  // namespace ke
