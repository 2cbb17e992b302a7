// What the environment tells the program about its user: the variables, and the folder where the
// user's own data goes. A DOS program had its environment too.
#pragma once

#include <optional>
#include <string>

namespace pc {

// The value of an environment variable; nothing when it is unset or empty.
std::optional<std::string> EnvironmentVariable(const char* name);

// The folder where the user's programs keep their data, with a trailing '/': $XDG_DATA_HOME when
// it is an absolute path, else .local/share/ in $HOME; empty when there is no home to go by.
std::string UserDataDirectory();

}  // namespace pc
