// The numeric answers of the setup questions: a line typed where the cursor stands, asked again
// in the same place until it lies within the question's bounds.
#pragma once

#include <cstdint>
#include <string_view>

namespace screens {

// The whole number a typed answer holds: leading blanks skipped, then an optional sign and
// decimal digits, or a dollar sign and hexadecimal digits. Anything else (an empty line, letters,
// a trailing blank) and a number beyond the signed 32-bit range give 0.
int32_t NumberFromText(std::string_view text);

// Reads answers of up to 10 characters at the cursor until one lies in least..greatest; a wrong
// answer is typed over from the same place, without clearing it first.
uint8_t AskNumber(uint8_t least, uint8_t greatest);
int32_t AskLongNumber(int32_t least, int32_t greatest);

}  // namespace screens
