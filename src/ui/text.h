// Small text helpers for the dialogs' tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// The text followed by blanks up to width characters; a longer text comes back unchanged.
std::string PadRight(std::string_view text, uint8_t width);

// The value in decimal, right-aligned in width characters as WriteNumber writes it, never cut.
std::string NumberText(int32_t value, uint8_t width);

}  // namespace ui
