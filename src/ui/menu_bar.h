// A menu bar on the top screen row with a pull-down menu under each title, read through the BIOS
// keyboard. The caller gives the menus; the bar gives back the screen and the status line it
// covered whenever it returns.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

struct MenuItem {
    std::string_view label;    // empty for a separator line
    uint8_t letter;            // upper case, highlighted where it first stands in the label
    std::string_view keyHint;  // a key that does the same outside the menu, or empty
    bool marked;               // shows a check mark: an option that is on, the value chosen
    int choice;                // what ChooseFromMenuBar returns for it
};

struct Menu {
    std::string_view title;
    uint8_t letter;        // upper case, highlighted in the title; with Alt it opens this menu
    uint8_t shortcutCode;  // the scan code of the letter's key, as the BIOS gives it with Alt
    std::vector<MenuItem> items;
};

// Which menu is highlighted, whether it is pulled down, and its highlighted item.
struct MenuPosition {
    uint8_t menu;
    uint8_t item;
    bool pulledDown;
    friend bool operator==(const MenuPosition&, const MenuPosition&) = default;
};

// The menu a letter names pulled down at its first item; with no letter (0), the first menu.
MenuPosition MenuOpeningAt(std::span<const Menu> menus, uint8_t letter);

// Shows the bar at position and lets the player move through it: Left and Right between the
// menus, Up, Down, Home and End between the items, Enter or an item's letter to choose, Alt with
// a menu's letter to pull that menu down, Escape back one level, F10 to close. Returns the choice
// of the item chosen, or 0 when the bar was closed; position stays where the player left it.
int ChooseFromMenuBar(std::span<const Menu> menus, MenuPosition& position);

}  // namespace ui
