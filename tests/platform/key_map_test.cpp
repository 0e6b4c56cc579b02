/*
 * Checks how keyboard scancodes, controller buttons and stick movements become the game's own
 * keys. Keys and buttons are looked up without memory, so a table and single calls cover them. A
 * stick needs memory, since it reports a stream of values for one push: Pads keeps what was last
 * sent, and that test is one sequence in which the order of the lines matters.
 */
#include "platform/sdl/key_map.h"

#include <gtest/gtest.h>

namespace ke {
namespace {

// An unmapped scancode such as Q still gives Key::Other, while an unmapped button gives no key at
// all. The digit 0 stands for slot 10, as it follows 9 on the keyboard.
TEST(KeyMap, KeysAndButtonsAreTheGamesKeys) {
    const struct {
        SDL_Scancode code;
        Uint16 mods;
        Key key;
    } keys[] = {
        {SDL_SCANCODE_ESCAPE, 0, Key::Back},       {SDL_SCANCODE_LEFT, 0, Key::Left},
        {SDL_SCANCODE_DOWN, 0, Key::Down},         {SDL_SCANCODE_TAB, 0, Key::Next},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, Key::Previous}, {SDL_SCANCODE_RETURN, 0, Key::Press},
        {SDL_SCANCODE_SPACE, 0, Key::Press},       {SDL_SCANCODE_H, 0, Key::Hint},
        {SDL_SCANCODE_1, 0, slotKey(1)},           {SDL_SCANCODE_9, 0, slotKey(9)},
        {SDL_SCANCODE_0, 0, slotKey(10)},          {SDL_SCANCODE_Q, 0, Key::Other},
    };
    for (const auto& k : keys) EXPECT_EQ(keyOfScancode(k.code, k.mods), k.key) << SDL_GetScancodeName(k.code);
    EXPECT_EQ(slotOf(slotKey(10)), 10);
    // Slots count from 1, which leaves 0 to say that a key is not a slot.
    EXPECT_EQ(slotOf(Key::Press), 0);
    EXPECT_EQ(keyOfButton(SDL_CONTROLLER_BUTTON_A), Key::Press);
    EXPECT_EQ(keyOfButton(SDL_CONTROLLER_BUTTON_B), Key::Back);
    EXPECT_EQ(keyOfButton(SDL_CONTROLLER_BUTTON_Y), Key::Hint);
    EXPECT_EQ(keyOfButton(SDL_CONTROLLER_BUTTON_START), Key::Options);
    EXPECT_EQ(keyOfButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Key::BarNext);
    EXPECT_EQ(keyOfButton(SDL_CONTROLLER_BUTTON_DPAD_UP), Key::Up);
    EXPECT_EQ(keyOfButton(SDL_CONTROLLER_BUTTON_X), std::nullopt);
}

TEST(KeyMap, AStickGivesOneArrowPerPushOver) {
    Pads pads;
    // The events come from the same pad, number 3, so they share one remembered state. The value
    // runs from -32768 to 32767.
    const auto axis = [&](Uint8 which, Sint16 value) {
        SDL_ControllerAxisEvent e{};
        e.which = 3;
        e.axis = which;
        e.value = value;
        return pads.moved(e);
    };
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Key::Right);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 32000), std::nullopt);  // still held over
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 12000), std::nullopt);  // easing off, not yet back
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), std::nullopt);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), std::nullopt);
    // After the drop to 12000 a return to 20000 gave nothing, but after 0 the same 20000 counts as
    // a new push. The gap between the two levels keeps a trembling stick from repeating.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), Key::Right);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -20000), Key::Left);  // flung across
    // The horizontal axis is still held to the left here, so the two axes must be remembered
    // apart. SDL reports up as negative.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, -20000), Key::Up);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 0), std::nullopt);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 25000), Key::Down);
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), std::nullopt);  // the right stick is not used
}

}  // namespace
}  // namespace ke
