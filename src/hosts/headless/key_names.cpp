#include "hosts/headless/key_names.h"

#include "hosts/headless/script_text.h"

namespace hosts::headless {

std::optional<pc::KeyCode> KeyByName(std::string_view name) {
    for (const pc::KeyboardKey& key : pc::KeyboardKeys)
        if (SameIgnoringCase(key.name, name)) return key.code;
    return std::nullopt;
}

}  // namespace hosts::headless
