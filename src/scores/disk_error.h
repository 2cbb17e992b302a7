// The window that tells the player why the high scores could not be saved.
#pragma once

#include <string_view>

namespace scores {

// Shows `message` and "ESC-Abort ENTER-Retry" in a window titled " ERROR! ", in the attributes
// in force, and waits for Enter or Escape. True when Enter asked to try again.
bool ShowDiskError(std::string_view message);

}  // namespace scores
