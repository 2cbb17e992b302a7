// A key script, parsed whole before the program starts: the machine it asks for and its timeline
// of commands, each at the virtual time the waits before it reached.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pc/host.h"

namespace hosts::headless {

struct KeyStroke {  // press or release; `tap` gives two
    pc::KeyEvent event;
};
struct TypedText {  // printable ASCII, each character tapped when its turn comes
    std::string text;
};
struct ScreenDump {};
struct AttributeDump {};
struct PngDump {
    std::string path;
};
struct Expectation {
    int row = 1, column = 1;  // from 1
    std::u32string text;      // the characters the row must show from `column`
};
// `disk ok|full|...` sets the condition (ok also gives back the file system's free space);
// `disk free N` only the free-space answer.
struct DiskChange {
    pc::DiskCondition condition = pc::DiskCondition::Ok;
    std::optional<uint64_t> freeBytes;
};

using Action =
    std::variant<KeyStroke, TypedText, ScreenDump, AttributeDump, PngDump, Expectation, DiskChange>;

struct ScriptCommand {
    int line = 0;  // where it stands in the script, for messages
    pc::HostTime at{};
    Action action;
};

struct Script {
    pc::MachineConfig machine;
    // Every wait of the program ends by the next timer tick, as before the PC learnt to sleep
    // until something is due; the screens are the same either way, which a test checks.
    bool wakeEveryTick = false;
    std::vector<ScriptCommand> commands;  // in time order
    pc::HostTime end{};                   // the time the last wait reaches
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script; false with the first error when any line is wrong.
bool ParseScript(std::string_view text, Script& script, ScriptError& error);

}  // namespace hosts::headless
