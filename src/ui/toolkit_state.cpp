#include "ui/toolkit_state.h"

namespace ui {

ToolkitState toolkit;

}  // namespace ui
