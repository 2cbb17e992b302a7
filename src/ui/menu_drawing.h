// How the menu bar and its pull-downs look: the titles on the top row, each pull-down a framed
// window under its title, the highlighted title and item, the items' letters and marks.
#pragma once

#include <cstdint>
#include <span>

#include "ui/menu_bar.h"

namespace ui {

// The dialog colours with the OK button's green for the highlight on a colour display; black on
// light grey with white-on-black highlights on a monochrome one, as its OK button stands out.
struct MenuLooks {
    uint8_t normal, letter, selected, selectedLetter;
};
MenuLooks CurrentMenuLooks();

// The titles on row 1 (the bar's own window), `highlighted` in the selected look.
void DrawMenuTitles(std::span<const Menu> menus, uint8_t highlighted);

// Opens the framed window of menus[index] under its title, in TextAttribute; false when the
// toolkit refused it.
bool OpenPullDown(std::span<const Menu> menus, uint8_t index);

// The items of the open pull-down of `menu`, `highlighted` in the selected look.
void DrawPullDownItems(const Menu& menu, uint8_t highlighted);

}  // namespace ui
