#include "hosts/sdl/pad_keys.h"

#include <array>

namespace hosts::sdl {

namespace {

using pc::Key;
using pc::KeyCode;
using Row = std::array<KeyCode, Players>;

constexpr KeyCode None{};

// Each player's keys, as the game binds them, in the order of PadControl.
constexpr std::array<Row, PadControls> GameKeys = {{
    {Key("Left"), Key("J"), Key("A")},        // move left
    {Key("Right"), Key("L"), Key("D")},       // move right
    {Key("Up"), Key("I"), Key("W")},          // turn backward, as the arrow cluster's up
    {Key("Down"), Key("Comma"), Key("X")},    // drop
    {Key("KP5"), Key("K"), Key("S")},         // turn forward
    {Key("Up"), Key("I"), Key("W")},          // turn backward
    {Key("End"), Key("M"), Key("Z")},         // down one row
    {Key("Ins"), Key("N"), Key("CapsLock")},  // a new game for this player
    {None, None, None},
    {None, None, None},
    {Key("F4"), Key("F4"), Key("F4")},     // pause
    {Key("Esc"), Key("Esc"), Key("Esc")},  // exit
}};

// What every pad presses in a dialog, in the order of PadControl.
constexpr std::array<KeyCode, PadControls> DialogKeys = {
    Key("Left"), Key("Right"), Key("Up"), Key("Down"), Key("Enter"), Key("Esc"),
    None,        None,         Key("Y"),  Key("N"),    Key("F4"),    Key("Esc"),
};

}  // namespace

KeyCode PadKey(PadControl control, int player, pc::KeyboardUse use) {
    const auto index = size_t(control);
    if (use == pc::KeyboardUse::Dialogs) return DialogKeys[index];
    if (player < 0 || player >= Players) return None;
    return GameKeys[index][size_t(player)];
}

}  // namespace hosts::sdl
