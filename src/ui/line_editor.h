// The small line editor of the name entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// Lets the player edit a line of at most maxLength characters (0 means 255) at the console
// cursor, starting from initial, which is offered in inverse colours: Home, End, Left, Right,
// Delete and Backspace edit it, the first character typed replaces it, Enter ends. Returns the
// line, or an empty text when Escape was pressed.
std::string EditLine(std::string_view initial, uint8_t maxLength);

}  // namespace ui
