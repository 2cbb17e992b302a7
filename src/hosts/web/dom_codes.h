// The browser's names for the physical keys (KeyboardEvent.code), as the PC keyboard's keys.
#pragma once

#include <string_view>

#include "pc/keyboard_keys.h"

namespace hosts::web {

// The PC key at the place of the key that `code` names, whatever the user's layout; no key (make
// 0) for a name the PC keyboard has no key for, or does not send as one make and break pair
// (Pause, the media keys).
pc::KeyCode KeyOfDomCode(std::string_view code);

}  // namespace hosts::web
