#include "screens/key_answers.h"

#include <string_view>

#include "display/console.h"

namespace screens {
namespace {

// Reads keys until one of `taken` comes, letters in upper case. Function and cursor keys arrive
// as 0 and a scan code; both halves are read so that the scan code is not taken for a letter.
uint8_t WaitForOneOf(std::string_view taken) {
    for (;;) {
        uint8_t key = display::WaitForKey();
        if (key == 0) {
            display::WaitForKey();
            continue;
        }
        if (key >= 'a' && key <= 'z') key = uint8_t(key - 'a' + 'A');
        if (taken.find(char(key)) != std::string_view::npos) return key;
    }
}

}  // namespace

uint8_t AskYesNo() {
    return WaitForOneOf("YN");
}

uint8_t AskYesNoEscape() {
    return WaitForOneOf("YN\x1B");
}

}  // namespace screens
