// The key script parser on any text: a script is read whole or refused at a line it has, and
// what it reads is in time order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "hosts/headless/script.h"

using namespace hosts::headless;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = int(std::ranges::count(text, '\n')) + 1;
    Script script;
    ScriptError error;
    if (!ParseScript(text, script, error)) {
        if (error.line < 1 || error.line > lines || error.message.empty()) std::abort();
        return 0;
    }
    pc::HostTime last{};
    for (const ScriptCommand& command : script.commands) {
        if (command.at < last || command.at > script.end) std::abort();
        if (command.line < 1 || command.line > lines) std::abort();
        last = command.at;
    }
    for (const ScoreEntry& entry : script.scores)
        if (entry.name.size() > ScoreNameLength) std::abort();
    return 0;
}
