// A key script, parsed whole before the program starts: the machine it asks for and its timeline
// of commands, each at the virtual time the waits before it reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pc/host.h"

namespace hosts::headless {

struct KeyStroke {  // press or release; `tap` gives two
    pc::KeyEvent event;  // with the character typed, where `press` names one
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
struct ChecksumExpectation {  // `expect checksum`: what a recording saw at this point
    uint32_t checksum = 0;
};
struct LeaveRequest {  // `quit`: as a closed window or a signal asks the program to leave
    int status = 0;
};
struct TableDump {};  // `scores`

using Action = std::variant<KeyStroke, TypedText, ScreenDump, AttributeDump, PngDump, Expectation,
                            DiskChange, ChecksumExpectation, LeaveRequest, TableDump>;

struct ScriptCommand {
    int line = 0;  // where it stands in the script, for messages
    pc::HostTime at{};
    Action action;
};

// One result of the high-score table as a `score` line gives it.
constexpr int ScoreModes = 9, ScorePlaces = 10;
constexpr size_t ScoreNameLength = 18;
struct ScoreEntry {
    int mode = 1, place = 1;  // 1..9, 1..10
    int32_t points = 0;
    std::string name;  // code page 437, at most 18 characters
    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

struct Script {
    pc::MachineConfig machine;
    // Every wait of the program ends by the next timer tick, as before the PC learnt to sleep
    // until something is due; the screens are the same either way, which a test checks.
    bool wakeEveryTick = false;
    // The high-score table the program starts with, where the script gives one: the entries of
    // its `score` lines, the defaults elsewhere.
    std::vector<ScoreEntry> scores;
    std::vector<ScriptCommand> commands;  // in time order
    pc::HostTime end{};                   // the time the last wait reaches
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script; false with the first error when any line is wrong.
bool ParseScript(std::string_view text, Script& script, ScriptError& error);

// Reads and parses the script at `path` ("-": standard input); false with a one-line error that
// names the file, and the line where one is wrong. `name` names the file in later messages.
struct LoadedScript {
    Script script;
    std::string name;
};
bool LoadScript(const std::string& path, LoadedScript& loaded, std::string& error);

}  // namespace hosts::headless
