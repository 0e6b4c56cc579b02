/*
 * Runs a room from its RoomTable: onCreate fetches the table, and the script of frame 1 calls
 * initfun, which arms the clips the table names. A pickup goes through takeUp into the bar, addobj
 * selects it and sets the hi flags, and a press on a target lets hitfunction run the rules that
 * hold, through fire or drop. Panels go through openPanel, withdraw and park. These paths share
 * flags_, the slot arrays with blockid_, the stack counters rcout and count, and panV and pc,
 * which guard the opening of panels and close-ups.
 */
#include "rooms/room.h"

#include <algorithm>
#include <charconv>

#include "engine/instance_names.h"
#include "engine/slot_fit.h"
#include "engine/stage.h"
#include "nature/random_number.h"
#include "rooms/room_host.h"

namespace ke {

namespace {
constexpr double kPanelMs = 1000;
const char* const kFlagPrefixes[] = {"hi", "de", "h", "n", "e", "a"};

// "hi3" -> true when the name is a known prefix followed by a number.
bool isFlagName(std::string_view name) {
    for (std::string_view prefix : kFlagPrefixes)
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    return false;
}

std::string listText(const std::vector<int>& v) {
    std::string out;
    for (int n : v) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}
}  // namespace

Room* roomOf(const Clip& clip) {
    // Starts at the clip itself, so a Room passed in is its own answer; a clip outside a room
    // gives null.
    for (const Clip* c = &clip; c; c = c->parent())
        if (auto* room = dynamic_cast<const Room*>(c)) return const_cast<Room*>(room);
    return nullptr;
}

Clip* reach(const Clip& from, std::string_view path) {
    const Clip* at = &from;
    // Each leading .. climbs one parent: ../../bo1 climbs two and then looks for bo1. Climbing
    // past the root ends with null.
    while (at && path.substr(0, 2) == "..") {
        at = at->parent();
        path.remove_prefix(path.size() > 2 && path[2] == '/' ? 3 : 2);
    }
    return at ? at->find(path) : nullptr;
}

ClassNeeds Room::needs() { return {.children = {{"inventory", ""}, {"panel_stop_mc", ""}, {"final_door", ""}}}; }

bool Room::flag(std::string_view name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

void Room::setFlag(std::string_view name, bool on) { flags_[std::string(name)] = on; }

bool Room::holds(std::string_view condition) const {
    if (condition.empty()) return true;
    // Negation recurses, so !a2 and !count=3 both work; a count= text with no number compares with
    // 0.
    if (condition.front() == '!') return !holds(condition.substr(1));
    if (condition.substr(0, 6) == "count=") {
        int want = 0;
        std::from_chars(condition.data() + 6, condition.data() + condition.size(), want);
        return count == want;
    }
    return flag(condition);
}

std::optional<std::string> Room::moreField(std::string_view name) const {
    if (name == "dummy") return fieldText(selected_);
    if (name == "ranArray1") return listText(ranArray1);
    if (name == "ranArray2") return listText(ranArray2);
    if (isFlagName(name)) return fieldText(flag(name));
    return std::nullopt;
}

// --- set-up ---

void Room::onCreate() {
    // The number in the class name picks the table, level7 giving 7. The bar's methods and initfun
    // read table_, so this has to come first.
    table_ = roomTable(numberAfter(symbol() ? symbol()->className : "", "level"));
    // One entry more than there are slots, so slot numbers from 1 index directly and 0 can mean no
    // slot.
    slotFree_.assign(static_cast<std::size_t>(table_->slots + 1), 0);
    slotObject_.assign(static_cast<std::size_t>(table_->slots + 1), 0);
    // Each new room deals its tile puzzle afresh.
    if (!table_->tiles.empty())
        ranArray2 = randomNumber::generateRandom(1, 4, [this] { return stage().random().next(); });
}

void Room::frameScript(int frame) {
    stop();
    if (frame == 1) initfun();
}

int Room::startFace(int tile) const {
    // Groups of tiles share a start frame: n1 n5 n9, n2 n6, n3 n7, n4 n8.
    static constexpr int kGroup[10] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    // Without a dealt ranArray2, or for a tile outside 1 to 9, face 1 stands in.
    if (tile < 1 || tile > 9 || ranArray2.size() < 4) return 1;
    // For n6 the group is 2: if ranArray2 is {3,1,4,2}, its entry 2 is 4 and the face is
    // ranArray1[4], the same as for n2.
    return ranArray1[static_cast<std::size_t>(ranArray2[static_cast<std::size_t>(kGroup[tile])])];
}

void Room::showTilePattern() {
    if (Clip* copy = find(table_->tiles))
        for (int k = 1; k <= 9; ++k)
            if (Clip* tile = copy->child("n" + std::to_string(k))) tile->gotoAndStop(startFace(k));
}

void makeButton(Clip* c, Handler h) {
    if (!c) return;
    c->buttonMode = true;
    c->on(EventType::Down, std::move(h));
}

void takeButton(Clip* c, const Handler& h) {
    if (!c) return;
    c->buttonMode = false;
    c->off(EventType::Down, h);
}

void Room::button(const std::string& path, void (Room::*handler)(Event&)) {
    makeButton(find(path), Handler(this, handler));
}

void Room::initfun() {
    showTilePattern();
    // The rest happens once: a second pass would empty the bar's slots and register the handlers
    // again.
    if (begin) return;
    selected_ = 0;
    begin = true;
    showOverlay(false);
    std::fill(slotFree_.begin(), slotFree_.end(), 0);
    std::fill(slotObject_.begin(), slotObject_.end(), 0);
    for (int item = 1; item <= table_->items; ++item)
        if (Clip* i = icon(item)) {
            i->buttonMode = true;
            i->on(EventType::Over, Handler(this, &Room::zoomin));
            i->on(EventType::Down, Handler(this, &Room::addobj));
        }
    if (Clip* label = child("name_mc")) label->visible = false;
    for (const std::string& target : table_->hitTargets) button(target, &Room::hitfunction);
    for (const PanelRow& row : table_->panels) {
        if (row.armed == PanelRow::Trigger::AtSetUp) button(row.trigger, &Room::pan_fun);
        button(row.close, &Room::close_fun);
    }
    for (const TapRow& row : table_->taps) button(row.path, &Room::tapfun);
    for (const std::string& pickup : table_->pickups) button(pickup, &Room::addinv);
    initExtra();
}

// --- the bar ---

Clip* Room::icon(int item) const { return find("inventory/obj" + std::to_string(item)); }

int Room::slotOf(int item) const {
    auto it = blockid_.find(item);
    return it == blockid_.end() ? 0 : it->second;
}

int Room::itemIn(int slot) const {
    return slot >= 1 && slot <= table_->slots ? slotObject_[static_cast<std::size_t>(slot)] : 0;
}

// Skips entry 0, which no slot uses and which would count as free.
int Room::freeSlots() const { return static_cast<int>(std::count(slotFree_.begin() + 1, slotFree_.end(), 0)); }

// Slots a pickup of `item` empties through the room's side effects.
int Room::slotsFreedBy(int item) const {
    int freed = 0;
    // An effect counts while its guard is unset and the item it removes is really in the bar. In
    // room 3, taking item 2 with item 1 held frees one slot.
    for (const PickupEffect& e : table_->pickupEffects)
        if (e.picked == item && !flag(e.guard) && slotOf(e.removes) &&
            slotObject_[static_cast<std::size_t>(slotOf(e.removes))] == e.removes)
            ++freed;
    return freed;
}

void Room::addinv(Event& ev) { takeUp(*ev.currentTarget, false); }

void Room::addinv1(Event& ev) { takeUp(*ev.currentTarget, true); }

// Shared by both pickup handlers. The order matters: refuse first, then update flags and counters,
// run the effects, close gaps, and only then claim a slot for the new icon.
void Room::takeUp(Clip& pickup, bool stacking) {
    const int item = numberAfter(pickup.name(), "object");
    if (item < 1) return;
    // A stack shares one slot, so only its first piece needs a free one.
    const bool needsSlot = !stacking || rcout == 0;
    // A full bar refuses the pickup, unless taking it makes another item leave.
    if (needsSlot && freeSlots() + slotsFreedBy(item) == 0) return;
    pickup.visible = false;
    if (item <= 34) setFlag("n" + std::to_string(item));
    Clip* added = icon(item);
    if (stacking) {
        // With no fixed icon, the first piece picked gives the stack its icon: its de flag records
        // which, and e5 keeps later pieces from replacing it.
        if (!flag("e5") && table_->stack.icon == 0) {
            setFlag("e5");
            setFlag("de" + std::to_string(item));
        }
        // Drops lower rcout but leave rvar set, so the rest of a filled stack can still be
        // selected and dropped.
        if (++rcout == table_->stack.full) rvar = true;
        added = rcout == 1 ? stackIcon() : nullptr;
    }
    // Effects come before the new item is placed because they may free the one slot it needs. The
    // guard makes each run once.
    for (const PickupEffect& e : table_->pickupEffects)
        if (flag("n" + std::to_string(e.picked)) && !flag(e.guard)) {
            setFlag(e.guard);
            removeItem(e.removes);
        }
    move_inv();
    if (added) {
        added->visible = true;
        added->alpha = 1;
        addinventory(added, numberAfter(added->name(), "obj"));
    }
    showHeldCount();
}

void Room::addinventory(Clip* i, int item) {
    const int slot = getfreespace();
    if (!slot) return;
    blockid_[item] = slot;
    slotObject_[static_cast<std::size_t>(slot)] = item;
    changeobj(i);
}

// Finding a slot also claims it, so the caller has to record an item there. A full bar gives 0.
int Room::getfreespace() {
    for (int s = 1; s <= table_->slots; ++s)
        if (slotFree_[static_cast<std::size_t>(s)] == 0) {
            slotFree_[static_cast<std::size_t>(s)] = 1;
            return s;
        }
    return 0;
}

void Room::changeobj(Clip* i) {
    const int slot = slotOf(numberAfter(i->name(), "obj"));
    if (const Clip* marker = find("inventory/block" + std::to_string(slot))) {
        i->x = marker->x;
        i->y = marker->y;
        putAtRest(*i);
    }
    showHeldCount();
}

void Room::removeItem(int item) {
    if (Clip* i = icon(item)) i->visible = false;
    const int slot = slotOf(item);
    // The slot is emptied only if it still belongs to this item, so removing an item that is not
    // held leaves the others alone. The gap stays until move_inv.
    if (slot && slotObject_[static_cast<std::size_t>(slot)] == item) {
        slotFree_[static_cast<std::size_t>(slot)] = 0;
        slotObject_[static_cast<std::size_t>(slot)] = 0;
    }
    blockid_.erase(item);
    showHeldCount();
}

void Room::move_inv() {
    // Each pass moves one item down into the first gap. With slots 1, 3 and 4 taken, 3 moves to 2,
    // then 4 to 3, and the next pass finds nothing to move.
    for (int pass = 0; pass < table_->slots; ++pass) {
        int empty = 0;
        for (int s = 1; s <= table_->slots && !empty; ++s)
            if (slotFree_[static_cast<std::size_t>(s)] == 0) empty = s;
        // A gap in the last slot has nothing behind it, and from would index past the end.
        if (!empty || empty == table_->slots) return;
        const auto to = static_cast<std::size_t>(empty), from = to + 1;
        if (slotFree_[from] == 0) return;
        const int item = slotObject_[from];
        slotFree_[to] = 1;
        slotObject_[to] = item;
        slotFree_[from] = 0;
        slotObject_[from] = 0;
        blockid_[item] = empty;
        if (Clip* i = icon(item)) changeobj(i);
    }
}

// Counts from 1 to match the hi flags, with 0 for an item not listed. In room 7, item 4 gives 2,
// hence hi2.
int Room::usableIndex(int item) const {
    auto it = std::find(table_->usable.begin(), table_->usable.end(), item);
    return it == table_->usable.end() ? 0 : static_cast<int>(it - table_->usable.begin()) + 1;
}

void Room::addobj(Event& ev) {
    if (table_->stack.selection == ItemStack::Selection::OnlyWhenFull && !rvar) return;
    Clip* pressed = ev.currentTarget;
    // Restored before the pressed icon is dimmed, so pressing the selected icon again leaves it
    // dimmed.
    if (Clip* previous = icon(selected_)) previous->alpha = 1;
    pressed->alpha = 0.4;
    selected_ = numberAfter(pressed->name(), "obj");
    // Clears the other flags as well as setting one, so a former selection cannot satisfy a rule.
    for (std::size_t k = 0; k < table_->usable.size(); ++k)
        setFlag("hi" + std::to_string(k + 1), table_->usable[k] == selected_);
    // The place in examinable picks the close-up: the second item listed opens panel2. An open
    // close-up or panel blocks it, yet the item is still selected.
    for (std::size_t k = 0; k < table_->examinable.size(); ++k) {
        if (table_->examinable[k] != selected_ || pc || panV) continue;
        Clip* panel = child("panel" + std::to_string(k + 1));
        if (!panel) continue;
        pc = true;
        pressed->visible = false;
        panel->x = kCloseUpOpen.x;
        panel->y = kCloseUpOpen.y;
    }
}

void Room::zoomin(Event& ev) {
    Clip* i = ev.currentTarget;
    enlarged_ = i;
    // Scaled from the rest size, not the current one, so hovering again during a tween does not
    // add up.
    const double zoomed = 1.2 * restScaleInSlot(*i);
    stage().tween(*i, {.durationMs = 250, .scaleX = zoomed, .scaleY = zoomed});
    i->on(EventType::Out, Handler(this, &Room::zoomout));
    if (const auto& s = table_->stack.items; std::find(s.begin(), s.end(), numberAfter(i->name(), "obj")) != s.end()) {
        showCount(true);
        // The label stands over the slot it counts, wherever the stack's icon has gone.
        if (Clip* label = child("name_mc"))
            label->x = globalToLocal(i->parent()->localToGlobal({i->x, i->y})).x;
    }
}

void Room::zoomout(Event& ev) {
    ev.currentTarget->off(EventType::Out, Handler(this, &Room::zoomout));
    if (enlarged_ && !enlarged_->discarded()) {
        const double rest = restScaleInSlot(*enlarged_);
        stage().tween(*enlarged_, {.durationMs = 850, .scaleX = rest, .scaleY = rest});
    }
    showCount(false);
}

void Room::showCount(bool shown) {
    Clip* label = child("name_mc");
    if (!label) return;
    label->visible = shown;
    writeCount(*label);
}

void Room::writeCount(Clip& label) {
    if (auto* text = dynamic_cast<TextField*>(label.child("name_txt")))
        text->text = std::to_string(rcout) + (rcout == 1 ? table_->stack.one : table_->stack.many);
    stage().markChanged();
}

void Room::showHeldCount() {
    // The label over a stack the pointer rests on follows the count as it changes.
    if (Clip* label = child("name_mc"); label && !table_->stack.items.empty()) writeCount(*label);
    Clip* badge = table_->stack.badge.empty() ? nullptr : find(table_->stack.badge);
    if (!badge) return;
    const Clip* i = stackIcon();
    const int slot = i ? slotOf(numberAfter(i->name(), "obj")) : 0;
    const Clip* marker = slot ? find("inventory/block" + std::to_string(slot)) : nullptr;
    // Hidden unless the stack's icon is visible in a slot and pieces are held. Methods that change
    // slots or counts call this to keep the badge in step.
    badge->visible = marker && i->visible && rcout > 0;
    if (marker) {
        badge->x = marker->x;
        badge->y = marker->y;
    }
    if (auto* text = dynamic_cast<TextField*>(badge->child("count_txt"))) text->text = std::to_string(rcout);
    stage().markChanged();
}

// Ends the selection but leaves the hi flags alone; drop clears those of the stack itself.
void Room::fixed(bool) {
    if (Clip* i = icon(selected_)) i->alpha = 1;
    selected_ = 0;
}

Clip* Room::stackIcon() const {
    if (table_->stack.icon) return icon(table_->stack.icon);
    for (int item : table_->stack.items)
        if (flag("de" + std::to_string(item))) return icon(item);
    return nullptr;
}

void Room::restoreStackIcon() {
    if (Clip* i = stackIcon()) {
        i->visible = true;
        putAtRest(*i);
        i->alpha = 1;
    }
    showHeldCount();
}

// --- use ---

bool Room::targetMatches(const UseRule& rule, const Clip& target) const {
    if (rule.targetFrame && target.currentFrame() != rule.targetFrame) return false;
    if (rule.target.back() != '*') return find(rule.target) == &target;
    // A trailing star matches numbered siblings: pan/hole* gives holder pan and prefix hole, so
    // hole3 in pan matches. Without a slash, npos + 1 wraps to 0 and the sums still give the
    // prefix.
    const auto slash = rule.target.rfind('/');
    const Clip* holder = slash == std::string::npos ? this : find(rule.target.substr(0, slash));
    const std::string prefix = rule.target.substr(slash + 1, rule.target.size() - slash - 2);
    return target.parent() == holder && numberAfter(target.name(), prefix) > 0;
}

bool Room::ruleHolds(const UseRule& rule, const Clip& target) const {
    if (rule.repeat == UseRule::Repeat::Once && flag(rule.done)) return false;
    if (rule.overlay == UseRule::Overlay::MustBeHidden)
        if (const Clip* veil = child("panel_stop_mc"); veil && veil->visible) return false;
    if (!targetMatches(rule, target)) return false;
    if (rule.kind == UseRule::Kind::Drop) {
        // Any icon of the stack stands for it, once the whole stack is held.
        const auto& s = table_->stack.items;
        const bool stackSelected = std::any_of(s.begin(), s.end(), [&](int item) {
            return usableIndex(item) && flag("hi" + std::to_string(usableIndex(item)));
        });
        return stackSelected && rvar;
    }
    const int k = usableIndex(rule.item);
    return k && flag("hi" + std::to_string(k));
}

void Room::hitfunction(Event& ev) {
    Clip& target = *ev.currentTarget;
    // Set before the rules run because fire uses it to choose the board's display.
    if (!table_->strPrefix.empty()) str1 = numberAfter(target.name(), table_->strPrefix);
    // Goes on after a match; each rule is tested after the earlier ones have run and changed the
    // flags.
    for (const UseRule& rule : table_->rules)
        if (ruleHolds(rule, target)) {
            if (rule.kind == UseRule::Kind::Drop) drop(rule, target);
            else fire(rule, target);
        }
}

void Room::fire(const UseRule& rule, Clip& target) {
    setFlag(rule.done);
    removeItem(rule.item);
    if (rule.kind == UseRule::Kind::Piece) {
        target.gotoAndStop(rule.frame);
        // In room 3, hole3 sets str1 to 3, so fit_mc/ho3 shows the same frame as the hole.
        if (Clip* display = find(table_->board.displays + std::to_string(str1))) display->gotoAndStop(rule.frame);
        // Equality schedules open_box once, when the last piece is in.
        if (++count == table_->board.pieces) after(300, [this] { open_box(); });
    }
    runSteps(rule.steps, &target);
    move_inv();
    fixed(true);
}

void Room::drop(const UseRule& rule, Clip& target) {
    if (rule.repeat == UseRule::Repeat::Once) setFlag(rule.done);
    // Clears the selection, so the next piece has to be selected again before it drops.
    for (int item : table_->stack.items)
        if (const int k = usableIndex(item)) setFlag("hi" + std::to_string(k), false);
    // Pieces move from held to dropped: with three, 3 and 0 become 2 and 1, and the third drop
    // makes count equal full.
    --rcout;
    ++count;
    showHeldCount();
    runSteps(rule.steps, &target);
    const ItemStack& stack = table_->stack;
    // Fixed now and captured by value, as count may change before the delayed finish runs.
    const bool wasLast = count == stack.full;
    // The last one in takes the stack out of the bar; before it, the icon comes back.
    auto finish = [this, wasLast] {
        if (!wasLast) return restoreStackIcon();
        if (Clip* i = stackIcon()) removeItem(numberAfter(i->name(), "obj"));
        runSteps(table_->stack.onLast);
    };
    if (const double delay = wasLast ? stack.lastDelay : stack.eachDelay; delay > 0) after(delay, finish);
    else finish();
    fixed(true);
}

void Room::runSteps(const std::vector<Step>& steps, Clip* target) {
    for (const Step& s : steps) {
        // Read just before its own step, so changes made by earlier steps show.
        if (!holds(s.when)) continue;
        // @target is the pressed clip; runs without one, such as onOpen, skip the step, as do
        // paths that find nothing.
        Clip* c = s.path == "@target" ? target : find(s.path);
        if (!c) continue;
        switch (s.what) {
        case Step::Do::Show:
            c->gotoAndStop(s.frame);
            break;
        case Step::Do::ShowAfresh:
            c->gotoAndStopAfresh(s.frame);
            break;
        case Step::Do::Hide:
            c->visible = false;
            break;
        case Step::Do::Opaque:
            c->alpha = 1;
            break;
        case Step::Do::EmptyText:
            if (auto* t = dynamic_cast<TextField*>(c)) t->text.clear();
            break;
        case Step::Do::Untarget:
            takeButton(c, Handler(this, &Room::hitfunction));
            break;
        }
    }
    stage().markChanged();
}

// --- panels ---

const PanelRow* Room::panelRow(std::string_view panel) const {
    for (const PanelRow& row : table_->panels)
        if (row.panel == panel) return &row;
    return nullptr;
}

void Room::pan_fun(Event& ev) {
    // A press that takes an item lying on a trigger takes the item only.
    for (const Clip* c = ev.target; c && c != ev.currentTarget; c = c->parent())
        if (numberAfter(c->name(), "object") > 0 && c->pressable()) return;
    for (const PanelRow& row : table_->panels)
        if (find(row.trigger) == ev.currentTarget) return openPanel(row);
}

void Room::openPanel(const PanelRow& row) {
    // A Free panel ignores panV and does not set it; PanVAndPc also waits for an open close-up.
    if (row.guard != PanelRow::Guard::Free && panV) return;
    if (row.guard == PanelRow::Guard::PanVAndPc && pc) return;
    Clip* panel = find(row.panel);
    if (!panel) return;
    if (row.guard != PanelRow::Guard::Free) panV = true;
    shown_.insert(row.panel);
    if (!row.flag.empty()) setFlag(row.flag);
    if (row.veil == PanelRow::Veil::Shown) showOverlay(true);
    // A panel rebuilt on closing has a new close button: arm it again.
    button(row.close, &Room::close_fun);
    runSteps(row.onOpen);
    panel->mouseEnabled = true;
    stage().tween(*panel, {.durationMs = kPanelMs, .x = row.open.x, .y = row.open.y});
}

void Room::close_fun(Event& ev) {
    for (const PanelRow& row : table_->panels) {
        if (find(row.close) != ev.currentTarget) continue;
        // A second press during the slide back stops here, before any steps run again.
        if (!withdraw(row)) return;
        // onClose comes before reset, so the scene takes over what the player left rather than a
        // cleared panel. A solved panel is not reset.
        runSteps(row.onClose);
        if (!solved_.contains(row.panel)) runSteps(row.reset);
        park(row);
        return;
    }
}

// A panel already on its way back is not closed twice: another panel may have opened since,
// and its panV and veil are not this one's to clear.
bool Room::withdraw(const PanelRow& row) {
    if (!shown_.erase(row.panel)) return false;
    // A Free panel did not set panV, so it may not clear another's.
    if (row.guard != PanelRow::Guard::Free) panV = false;
    showOverlay(false);
    return true;
}

void Room::tapfun(Event& ev) {
    for (const TapRow& row : table_->taps)
        if (find(row.path) == ev.currentTarget) runSteps(row.steps, ev.currentTarget);
}

// The scene has taken the panel's state over as it closed: on its way out it takes no press.
void Room::park(const PanelRow& row) {
    Clip* panel = find(row.panel);
    if (!panel) return;
    panel->mouseEnabled = false;
    stage().tween(*panel, {.durationMs = kPanelMs, .x = row.parked.x, .y = row.parked.y});
}

// A solved puzzle or keypad leaves its panel for good: it closes as the player would close it,
// unless the player already has, and the trigger no longer opens it.
void Room::closeForGood(const PanelRow& row) {
    takeButton(find(row.trigger), Handler(this, &Room::pan_fun));
    solved_.insert(row.panel);
    // Runs neither onClose nor reset. If the panel is already withdrawn, nothing moves.
    if (withdraw(row)) park(row);
}

void Room::puzzleSolved(const Clip& puzzle) {
    // Climbs from the puzzle to the panel holding it and marks that row solved without closing it,
    // so a close before the delayed operation keeps the solved state.
    for (const Clip* c = &puzzle; c && c != this; c = c->parent())
        for (const PanelRow& row : table_->panels)
            if (find(row.panel) == c) solved_.insert(row.panel);
}

void Room::solvedOperation(const std::string& name) {
    // Rows are matched by name: in room 8, sedf1 removes item 2 and closes pan2 for good.
    for (const SolvedRow& row : table_->solved) {
        const PanelRow* panel = row.name == name ? panelRow(row.panel) : nullptr;
        if (!panel) continue;
        if (row.removesItem) removeItem(row.removesItem);
        closeForGood(*panel);
    }
}

void Room::open_box() {
    const PanelRow* row = panelRow(table_->board.panel);
    if (!row) return;
    closeForGood(*row);
    if (Clip* board = find(table_->board.board)) board->gotoAndStop(2);
}

void Room::showOverlay(bool shown) {
    // ruleHolds reads this visibility, so showing the veil also blocks the MustBeHidden rules.
    if (Clip* veil = child("panel_stop_mc")) veil->visible = shown;
    stage().markChanged();
}

void Room::interAdFun() { stage().get<RoomHost>().interAdFun(); }

}  // namespace ke
