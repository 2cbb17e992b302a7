// Single-key answers: the yes/no questions of the setup and the exit confirmation. Keys are read
// through the BIOS; nothing is echoed.
#pragma once

#include <cstdint>

namespace screens {

constexpr uint8_t EscapeKey = 27;

// Waits for Y or N in either case and returns 'Y' or 'N'; every other key is ignored.
uint8_t AskYesNo();
// The same wait that also takes Escape: returns EscapeKey, 'Y' or 'N'. Enter is not taken.
uint8_t AskYesNoEscape();

}  // namespace screens
