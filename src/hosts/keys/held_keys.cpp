/*
 * Keeps one bit per key to decide which events go out: a press sets the bit even when it is
 * already set, and a release passes only if it finds the bit set, then clears it.
 */
#include "hosts/keys/held_keys.h"

#include "pc/cp437.h"

namespace hosts::keys {

namespace {

size_t HeldIndex(const pc::KeyCode& key) {
    // Make codes must stay below 0x80, or they would run into the E0 bit: 0x1D with E0 is 0x9D,
    // which ReleaseAll splits again.
    return key.make | (key.extended ? 0x80 : 0);
}

}  // namespace

std::optional<pc::KeyEvent> HeldKeys::Press(pc::KeyCode key, uint8_t character) {
    if (key.make == 0) return std::nullopt;
    held_.set(HeldIndex(key));
    return pc::KeyEvent{key.make, key.extended, false, character};
}

std::optional<pc::KeyEvent> HeldKeys::Release(pc::KeyCode key) {
    if (key.make == 0 || !held_.test(HeldIndex(key))) return std::nullopt;
    held_.reset(HeldIndex(key));
    return pc::KeyEvent{key.make, key.extended, true, 0};
}

std::vector<pc::KeyEvent> HeldKeys::ReleaseAll() {
    std::vector<pc::KeyEvent> releases;
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_.test(i))
            releases.push_back(pc::KeyEvent{uint8_t(i & 0x7F), (i & 0x80) != 0, true, 0});
    held_.reset();
    return releases;
}

uint8_t TypedCp437(char32_t typed) {
    if (typed < 0x20 || typed == 0x7F) return 0;
    const int code = pc::Cp437FromUnicode(typed);
    return code > 0 ? uint8_t(code) : 0;
}

}  // namespace hosts::keys
