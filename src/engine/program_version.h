// The program's version, shown by the title, the about box, the closing lines and --version.
#pragma once

#include <string_view>

namespace engine {

inline constexpr std::string_view ProgramVersion = "1.13.102003";

}  // namespace engine
