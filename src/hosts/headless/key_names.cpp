/*
 * Looks script key names up in the PC's key table and turns a character into the presses and
 * releases that type it.
 */
#include "hosts/headless/key_names.h"

#include "hosts/headless/script_text.h"

namespace hosts::headless {

std::optional<pc::KeyCode> KeyByName(std::string_view name) {
    for (const pc::KeyboardKey& key : pc::KeyboardKeys)
        if (SameIgnoringCase(key.name, name)) return key.code;
    return std::nullopt;
}

TypedKeys KeysTyping(char32_t character) {
    TypedKeys typed;
    const auto us = pc::UsLayoutKeyOf(character);
    if (!us) return typed;
    const auto add = [&](pc::KeyCode key, bool released) {
        typed.events[typed.count++] = pc::KeyEvent{key.make, key.extended, released, 0};
    };
    // Shift encloses the key: "A" gives four events, Shift down, A down, A up, Shift up, while "a"
    // gives two.
    if (us->shifted) add(pc::Key("Shift"), false);
    add(us->key, false);
    add(us->key, true);
    if (us->shifted) add(pc::Key("Shift"), true);
    return typed;
}

}  // namespace hosts::headless
