// What one key does to the position of a menu bar: the rules of ChooseFromMenuBar's keys,
// apart from the drawing.
#pragma once

#include <span>

#include "ui/dialog_keys.h"
#include "ui/menu_bar.h"

namespace ui {

enum class MenuStepKind {
    Moved,    // the position may have changed; the bar stays open
    Chosen,   // an item was chosen; the bar closes
    Closed,   // the bar closes without a choice
    Refused,  // the key means nothing here
};

struct MenuStep {
    MenuStepKind kind;
    int choice;  // of the item chosen
};

MenuStep StepMenu(std::span<const Menu> menus, MenuPosition& position, DialogKey key);

}  // namespace ui
