// The window host lives in a module of its own, loaded only when a window opens, so that the
// terminal and headless paths map no SDL, X11 or sound library. The programs find it beside their
// own program file (the build tree, or a copy with the module beside it), else in the install's
// library folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pc/host.h"

namespace app {

// The places the module may be, in the order they are tried, for a program file in programDir.
std::vector<std::string> WindowModulePlaces(const std::string& programDir);

// The first of those places that holds the module, for this process's program file; empty when
// none does.
std::string FindWindowModule();

// Loads the module found and opens its window; null with a one-line reason (the module missing, a
// library it needs missing, a module of another build, or no window).
std::unique_ptr<pc::Host> OpenWindowModule(std::string& error);

}  // namespace app
