// The web host's factory, which the browser's program calls.
#pragma once

#include <memory>

#include "pc/host.h"

namespace hosts::web {

// The folder of the browser's storage that holds the high-score file.
constexpr const char* StoredFolder = "/bloxen";

std::unique_ptr<pc::Host> MakeWebHost();

}  // namespace hosts::web
