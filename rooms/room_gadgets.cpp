/*
 * Drives the clips inside a room from their frame numbers and layout settings. Entering a frame
 * stops the clip and wires its buttons; a press or a timer then moves it on, or calls the room
 * found among its ancestors, which holds the shared flags, bar and panels. The pieces meet at the
 * exit: a solved keypad closes its panel and sends the door to frame 2, and the door's last frame
 * reports the room finished and lets the player leave.
 */
#include "rooms/room_gadgets.h"

#include "engine/instance_names.h"
#include "engine/slot_fit.h"
#include "engine/stage.h"
#include "rooms/room.h"
#include "rooms/room_host.h"

namespace ke {

namespace {
constexpr double kDoorStepMs = 200;
}  // namespace

// --- the exit door ---

void FinalDoorClip::frameScript(int frame) {
    stop();
    if (frame == 1) return;
    if (frame < totalFrames()) {
        // Each opening frame schedules the next: with 4 frames, frame 2 leads to 3 and then 4,
        // reached after 400 ms. With 2 frames, frame 2 is already the last and no timer runs.
        after(kDoorStepMs, [this, frame] { gotoAndStop(frame + 1); });
        return;
    }
    Room* room = roomOf(*this);
    if (!room) return;
    stage().get<RoomHost>().roomFinished(room->table().number);
    makeButton(child("fin_door"), Handler(this, &FinalDoorClip::goThrough));
}

void FinalDoorClip::goThrough(Event&) { stage().get<RoomHost>().removefun(); }

// --- reveal and flag clips ---

nlohmann::json RoomGadget::stepOf(int frame) const {
    // A frame without an entry gives an empty object, so the frame script merely stops there.
    const auto& frames = settings().value("frames", nlohmann::json::object());
    return frames.value(std::to_string(frame), nlohmann::json::object());
}

void RoomGadget::frameScript(int frame) {
    stop();
    Room* room = roomOf(*this);
    if (!room) return;
    const nlohmann::json step = stepOf(frame);
    // The flag goes first so that an immediate "show" further down can already test it in its
    // "when".
    if (step.contains("flag")) room->setFlag(step["flag"].get<std::string>());
    for (const char* key : {"offer", "display"}) {
        if (!step.contains(key)) continue;
        const int item = step[key].get<int>();
        Clip* pickup = child("object" + std::to_string(item));
        if (!pickup) continue;
        // With n5 set, object5 is hidden whenever this frame is entered again, so the item can't
        // be taken twice. "display" shares the hiding but gets no handler.
        if (room->flag("n" + std::to_string(item))) {
            pickup->visible = false;
        } else if (std::string(key) == "offer") {
            const bool stacks = settings().value("stack", false);
            makeButton(pickup, stacks ? Handler(room, &Room::addinv1) : Handler(room, &Room::addinv));
        }
    }
    if (step.contains("opens"))
        makeButton(reach(*this, step["opens"].get<std::string>()), Handler(this, &RoomGadget::opens));
    // While "arm" is present, "tap" stays dead; the press on the armed clip makes it live.
    if (step.contains("arm")) {
        makeButton(reach(*this, step["arm"].get<std::string>()), Handler(this, &RoomGadget::armed));
    } else if (step.contains("tap")) {
        makeTapLive(step["tap"].get<std::string>());
    }
    for (const auto& show : step.value("show", nlohmann::json::array())) {
        const std::string path = show.value("path", "");
        const int to = show.value("frame", 1);
        const std::string when = show.value("when", "");
        // The condition is tested when this runs, so a delayed show sees the flags as they are
        // then. The captures are copies because `step` is gone by that time.
        auto go = [this, path, to, when] {
            if (Room* r = roomOf(*this); r && r->holds(when))
                if (Clip* c = reach(*this, path)) c->gotoAndStop(to);
        };
        if (show.contains("after")) after(show["after"].get<double>(), go);
        else go();
    }
    // "to" applies to the timed move and defaults to the following frame; "goto" moves at once and
    // comes last, after this frame's wiring.
    const int to = step.value("to", frame + 1);
    if (step.contains("next")) after(step["next"].get<double>(), [this, to] { gotoAndStop(to); });
    if (step.contains("goto")) gotoAndStop(step["goto"].get<int>());
}

void RoomGadget::makeTapLive(const std::string& path) {
    makeButton(reach(*this, path), Handler(this, &RoomGadget::tapped));
}

void RoomGadget::tapped(Event& ev) {
    const int frame = currentFrame();
    const nlohmann::json step = stepOf(frame);
    // The clip may have moved on since this button was wired, so a press counts only if the
    // current frame still names that clip.
    if (reach(*this, step.value("tap", "")) != ev.currentTarget) return;
    // Removed before the move: if the next frame taps the same clip, removing it afterwards could
    // strip the new handler.
    takeButton(ev.currentTarget, Handler(this, &RoomGadget::tapped));
    gotoAndStop(step.value("to", frame + 1));
}

// The first press of a two-part step (a screw turned before the mechanism moves on).
void RoomGadget::armed(Event& ev) {
    const nlohmann::json step = stepOf(currentFrame());
    if (reach(*this, step.value("arm", "")) != ev.currentTarget) return;
    takeButton(ev.currentTarget, Handler(this, &RoomGadget::armed));
    ev.currentTarget->gotoAndStop(step.value("armTo", 2));
    makeTapLive(step.value("tap", ""));
}

void RoomGadget::opens(Event& ev) {
    Room* room = roomOf(*this);
    if (!room) return;
    // Rows are matched by the clip their trigger resolves to, so the gadget's "opens" path and the
    // row's trigger must reach the same clip.
    for (const PanelRow& row : room->table().panels)
        if (room->find(row.trigger) == ev.currentTarget) room->openPanel(row);
}

// --- item close-ups ---

namespace {
std::string closeButtonOf(const nlohmann::json& settings) {
    // json's value() throws on anything but an object, hence the test for a panel without
    // settings.
    return settings.is_object() ? settings.value("close", "close1") : "close1";
}
}  // namespace

// Requires the close button and, if named, the mirrored clip. rfind("..", 0) returns 0, hence
// false, for a path starting with "..": that clip lies outside the panel and isn't demanded as its
// child.
ClassNeeds ItemCloseUpPanel::needs() {
    return {.fromSettings = [](const nlohmann::json& settings) {
        std::vector<ClassNeeds::Child> named{{closeButtonOf(settings), "1"}};
        // The clip whose frame the bar's icon copies, when it is not the panel itself.
        if (const auto mirror = settings.is_object() ? settings.find("mirror") : settings.end();
            mirror != settings.end() && mirror->is_object() && mirror->contains("clip") &&
            (*mirror)["clip"].is_string())
            if (const std::string clip = (*mirror)["clip"].get<std::string>(); !clip.empty() && clip.rfind("..", 0))
                named.push_back({clip, ""});
        return named;
    }};
}

void ItemCloseUpPanel::frameScript(int frame) {
    stop();
    if (frame != 1) return;
    makeButton(child(closeButtonOf(settings())), Handler(this, &ItemCloseUpPanel::closeFun));
}

void ItemCloseUpPanel::closeFun(Event&) {
    Room* room = roomOf(*this);
    if (!room) return;
    room->pc = false;
    const int item = settings().value("item", 0);
    Clip* icon = room->icon(item);
    // An unset flag reads false, so the icon returns unless the `keepUnless` flag has been set.
    if (icon && !room->flag(settings().value("keepUnless", ""))) {
        icon->visible = true;
        putAtRest(*icon);
        icon->alpha = 1;
    }
    // The bar shows the item as the close-up left it (a book opened, a box emptied).
    if (const auto mirror = settings().value("mirror", nlohmann::json::object()); icon && !mirror.empty()) {
        const Clip* content = reach(*this, mirror.value("clip", ""));
        // Only listed frames are copied: with [2, 3], content on frame 3 sends the icon to 3,
        // while content on frame 1 leaves it alone.
        for (int f : mirror.value("frames", std::vector<int>{}))
            if (content && content->currentFrame() == f) icon->gotoAndStop(f);
    }
    x = kCloseUpParked.x;
    y = kCloseUpParked.y;
    room->showOverlay(false);
}

// --- the room keypad ---

ClassNeeds RoomKeypad::needs() {
    ClassNeeds n{.children = {{"clear_mc", ""}, {"close2", ""}, {"dis_txt", ""}}};
    for (int d = 0; d <= 9; ++d) n.children.push_back({"n" + std::to_string(d), ""});
    return n;
}

void RoomKeypad::frameScript(int frame) {
    stop();
    if (frame != 1) return;
    for (int d = 0; d <= 9; ++d) makeButton(child("n" + std::to_string(d)), Handler(this, &RoomKeypad::digit));
    makeButton(child("clear_mc"), Handler(this, &RoomKeypad::clearFun));
}

void RoomKeypad::setTexts(const std::string& text) {
    Room* room = roomOf(*this);
    // The cast turns a missing clip or one that isn't a text field into null, which is skipped, so
    // the panel works without the scene keypad.
    for (Clip* field : {child("dis_txt"), room ? room->find("pw6_mc/dis_txt") : nullptr})
        if (auto* t = dynamic_cast<TextField*>(field)) t->text = text;
    stage().markChanged();
}

void RoomKeypad::digit(Event& ev) {
    Room* room = roomOf(*this);
    auto* shown = childAs<TextField>("dis_txt");
    if (!room || !shown) return;
    // Key "n7" adds "7".
    setTexts(shown->text + ev.currentTarget->name().substr(1));
    // The whole text must equal the code, so after a wrong digit the display has to be emptied
    // first. If the code is right but `needs` fails, nothing rechecks it until another digit is
    // pressed, and that digit spoils the match.
    if (shown->text != settings().value("code", "") || !room->holds(settings().value("needs", ""))) return;
    for (int d = 0; d <= 9; ++d) takeButton(child("n" + std::to_string(d)), Handler(this, &RoomKeypad::digit));
    // Marked solved before the 800 ms of timers, so closing the panel meanwhile doesn't reset it.
    room->puzzleSolved(*this);
    after(300, [this] {
        setTexts("open");
        after(500, [this] { solved(); });
    });
}

void RoomKeypad::solved() {
    Room* room = roomOf(*this);
    if (!room) return;
    // The panel row is looked up by this clip's own name, which must therefore match the table's
    // `panel`.
    if (const PanelRow* row = room->panelRow(name())) room->closeForGood(*row);
    if (Clip* door = room->child("final_door")) door->gotoAndStop(2);
}

void RoomKeypad::clearFun(Event&) { setTexts(""); }

}  // namespace ke
