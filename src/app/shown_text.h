// Outside text (an argument, a file's name, a script's words) as a message on standard error may
// show it: control characters and bytes that are not UTF-8 written as \xNN, so that what a file
// holds cannot move the cursor, retitle the window or answer for the user in their terminal.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string ShownText(std::string_view text);
// Each line as ShownText shows it, with the line ends kept: for messages of several lines.
std::string ShownLines(std::string_view text);

}  // namespace app
