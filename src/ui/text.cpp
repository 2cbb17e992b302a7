/*
 * Pads texts and numbers with blanks to a least width, cutting nothing.
 */
#include "ui/text.h"

namespace ui {

namespace {

std::string Blanks(size_t length, size_t width) {
    // Tested first, as the unsigned difference would wrap to a huge length for a longer text.
    return std::string(length < width ? width - length : 0, ' ');
}

}  // namespace

std::string PadRight(std::string_view text, uint8_t width) {
    return std::string(text) + Blanks(text.size(), width);
}

std::string NumberText(int32_t value, uint8_t width) {
    const std::string digits = std::to_string(value);
    return Blanks(digits.size(), width) + digits;
}

}  // namespace ui
