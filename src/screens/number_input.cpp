/*
 * Turns typed lines into whole numbers and repeats the reading until one fits the bounds. Text
 * that cannot be read counts as 0, so an empty line is accepted when the bounds include 0 and
 * asked again when they do not.
 */
#include "screens/number_input.h"

#include <limits>

#include "display/console.h"

namespace screens {
namespace {

constexpr uint8_t AnswerLength = 10;

// The value of one digit in the base, or -1 when the character is none.
int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    // Refuses hexadecimal letters in a decimal number: 'A' is 10, which is not below base 10.
    return value < base ? value : -1;
}

}  // namespace

int32_t NumberFromText(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size()) return 0;

    // The magnitude may reach 2^31 only for a negative number.
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return 0;
        magnitude = magnitude * base + digit;
        // Tested after each digit, so the magnitude stays below 16 times the limit plus 16 and
        // cannot overflow 64 bits.
        if (magnitude > limit) return 0;
    }
    return int32_t(negative ? -magnitude : magnitude);
}

int32_t AskLongNumber(int32_t least, int32_t greatest) {
    const uint8_t column = display::CursorColumn();
    const uint8_t row = display::CursorRow();
    for (;;) {
        display::MoveCursor(column, row);
        const int32_t answer = NumberFromText(display::ReadLineText(AnswerLength));
        if (answer >= least && answer <= greatest) return answer;
    }
}

uint8_t AskNumber(uint8_t least, uint8_t greatest) {
    // Both bounds fit a byte, so the cast loses nothing: 300 is refused before it gets here.
    return uint8_t(AskLongNumber(least, greatest));
}

}  // namespace screens
