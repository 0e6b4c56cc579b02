/*
 * Turns a key's written name into the Key it stands for, by scanning one table from the top. Names
 * must match exactly, capitals included. Several names may share a Key, as "enter", "space" and
 * "pad-a" all give Key::Press, so a Key does not lead back to one name.
 */
#include "platform/script/key_names.h"

#include <utility>

namespace ke {

namespace {
// A pad's buttons are the keys they stand for on the keyboard.
constexpr std::pair<std::string_view, Key> kNames[] = {
    {"back", Key::Back},         {"other", Key::Other},
    {"left", Key::Left},         {"right", Key::Right},
    {"up", Key::Up},             {"down", Key::Down},
    {"tab", Key::Next},          {"shift+tab", Key::Previous},
    {"enter", Key::Press},       {"space", Key::Press},
    {"h", Key::Hint},            {"1", slotKey(1)},
    {"2", slotKey(2)},           {"3", slotKey(3)},
    {"4", slotKey(4)},           {"5", slotKey(5)},
    {"6", slotKey(6)},           {"7", slotKey(7)},
    {"8", slotKey(8)},           {"9", slotKey(9)},
    {"0", slotKey(10)},          {"pad-left", Key::Left},
    {"pad-right", Key::Right},   {"pad-up", Key::Up},
    {"pad-down", Key::Down},     {"pad-a", Key::Press},
    {"pad-b", Key::Back},        {"pad-y", Key::Hint},
    {"pad-start", Key::Options}, {"pad-lb", Key::BarPrevious},
    {"pad-rb", Key::BarNext},
};
}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
    for (const auto& [n, k] : kNames)
        if (n == name) return k;
    // "Left" with a capital, or an empty name, ends here.
    return std::nullopt;
}

// Written by hand beside the table: a row added to kNames needs its name here too.
const char* keyNames() {
    return "back, other, left, right, up, down, tab, shift+tab, enter, space, h, 0 to 9, pad-left, pad-right, "
           "pad-up, pad-down, pad-a, pad-b, pad-y, pad-start, pad-lb or pad-rb";
}

}  // namespace ke
