// The in-game menu's choices by number, grouped into the bar's four menus as the players look for
// them: the game itself (F), the level and speed (L), the options (O) and help (H); each item
// shows the state it would change.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/keyboard_keys.h"
#include "ui/menu_bar.h"

namespace game {

// An Alt shortcut: the scan code that, with Alt held, opens the menu at its letter.
struct MenuShortcutKey {
    uint8_t code;
    uint8_t letter;
};
inline constexpr MenuShortcutKey MenuShortcuts[] = {{pc::Key("F").make, 'F'},
                                                     {pc::Key("L").make, 'L'},
                                                     {pc::Key("O").make, 'O'},
                                                     {pc::Key("H").make, 'H'}};

// The four menus, marked from the settings as they stand.
std::vector<ui::Menu> GameMenus();

}  // namespace game
