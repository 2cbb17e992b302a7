// The window host's factory, and the entry of the module that holds it; null with a one-line
// reason on failure.
#pragma once

#include <memory>
#include <string>

#include "pc/host.h"

namespace hosts::sdl {

std::unique_ptr<pc::Host> MakeWindowHost(std::string& error);

}  // namespace hosts::sdl

// The programs load the window host as a module (window_module.cpp), only when a window opens, and
// look these two up by name.
#define BLOXEN_WINDOW_MODULE_EXPORT __attribute__((visibility("default")))
extern "C" {
// The build of the interfaces the module was made with; a program takes only a module of its own.
BLOXEN_WINDOW_MODULE_EXPORT extern const char BloxenWindowHostBuild[];
// MakeWindowHost; the caller owns the host.
BLOXEN_WINDOW_MODULE_EXPORT pc::Host* BloxenOpenWindowHost(std::string& error);
}
