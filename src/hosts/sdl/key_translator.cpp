#include "hosts/sdl/key_translator.h"

#include "hosts/sdl/scancodes.h"

namespace hosts::sdl {

namespace {

size_t HeldIndex(const pc::KeyCode& key) {
    return key.make | (key.extended ? 0x80 : 0);
}

}  // namespace

std::optional<pc::KeyEvent> KeyTranslator::Press(SDL_Scancode scancode, uint8_t character) {
    const auto key = SetOneKeyOf(scancode);
    if (!key) return std::nullopt;
    held_.set(HeldIndex(*key));
    return pc::KeyEvent{key->make, key->extended, false, character};
}

std::optional<pc::KeyEvent> KeyTranslator::Release(SDL_Scancode scancode) {
    const auto key = SetOneKeyOf(scancode);
    if (!key || !held_.test(HeldIndex(*key))) return std::nullopt;
    held_.reset(HeldIndex(*key));
    return pc::KeyEvent{key->make, key->extended, true, 0};
}

std::vector<pc::KeyEvent> KeyTranslator::ReleaseAll() {
    std::vector<pc::KeyEvent> releases;
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_.test(i))
            releases.push_back(pc::KeyEvent{uint8_t(i & 0x7F), (i & 0x80) != 0, true, 0});
    held_.reset();
    return releases;
}

}  // namespace hosts::sdl
