/*
 * Plays a parsed script against the running program on a clock that moves only inside
 * WaitKeyEvent. Each wait first runs the commands that are due: keys join a queue, dumps and
 * checks read the last presented screen, and disk changes alter what Disk answers. It then hands
 * out one key event or moves the clock. A failed check or the script's end sets stopStatus, `quit`
 * sets leaveStatus, and the program learns of either through QuitRequested. Finish comes last and
 * runs the commands still left.
 */
#include "hosts/headless/headless_host.h"

#include <array>
#include <cstdio>

#include "hosts/headless/dumps.h"
#include "hosts/headless/key_names.h"
#include "hosts/raster/png_writer.h"
#include "pc/types.h"

namespace hosts::headless {
namespace {

// Joins several lambdas into one visitor with one call operator for each action type. An action
// type without a lambda in Run does not compile.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

std::string Hex(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", unsigned(value));
    return text;
}

// What the dumps read before the program has shown anything: a blank 80x25 screen.
const pc::VideoState& BlankScreen() {
    // Static because the blank screen keeps only a pointer to these cells.
    static const std::array<uint8_t, pc::TextColumns * 25 * 2> cells{};
    static const pc::VideoState blank = [] {
        pc::VideoState video;
        video.text = cells.data();
        return video;
    }();
    return blank;
}

}  // namespace

TextSink StreamSink(std::FILE* stream) {
    // The sink holds the bare pointer and does not close the stream, which must stay open as long
    // as the sink is used.
    return [stream](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    };
}

HeadlessHost::HeadlessHost(Script script, std::string scriptName, TextSink out, TextSink errors)
    : script(std::move(script)),
      scriptName(std::move(scriptName)),
      out(std::move(out)),
      errors(std::move(errors)) {}

std::optional<pc::KeyEvent> HeadlessHost::WaitKeyEvent(pc::HostTime until) {
    if (QuitRequested()) {
        // Only the exit handlers still run: let their waits pass so that they finish. A wait for
        // a key ends without one, and without moving the time the last dumps show.
        if (until != pc::NoDeadline) now = std::max(now, until);
        return std::nullopt;
    }
    // Cuts the wait at the next tick edge: from inside tick 5 it ends at tick 6 at the latest. An
    // earlier deadline stands.
    if (script.wakeEveryTick) until = std::min(until, pc::TimeOfTick(pc::TicksBy(now) + 1));
    RunDueCommands();
    // A command just run may have ended the run; keys still queued are then held back.
    if (QuitRequested()) return std::nullopt;
    if (const auto event = TakeKey()) return event;
    // A mere poll ends here, before the test for the script's end, so only a wait that needs time
    // to pass can end the run.
    if (until <= now) return std::nullopt;
    // RunDueCommands has taken what was due, so the next command lies after now and the clock can
    // only move forward below.
    const bool commandsLeft = nextCommand < script.commands.size();
    if (!commandsLeft && now >= script.end) {
        out("script ended\n");
        stopStatus = ScriptEndedStatus;
        return std::nullopt;
    }
    // Commands at the new time run at the next call, after the machine has delivered the tick
    // that may fall there, so that dumps show what the program made of it.
    now = std::min(until, commandsLeft ? script.commands[nextCommand].at : script.end);
    return std::nullopt;
}

pc::DiskState HeadlessHost::Disk(pc::DiskStep) {
    // A disk change due now counts at once, even before the next wait; other commands keep their
    // place in line.
    while (nextCommand < script.commands.size() && script.commands[nextCommand].at <= now &&
           std::holds_alternative<DiskChange>(script.commands[nextCommand].action))
        Run(script.commands[nextCommand++], true);
    return disk;
}

int HeadlessHost::Finish(int exitCode) {
    // After a failure or the script's end the remaining commands are dropped. A `quit` does not
    // stop them, and its status plays no part in the result here.
    if (stopStatus) return *stopStatus;
    while (nextCommand < script.commands.size() && !stopStatus)
        Run(script.commands[nextCommand++], false);
    return stopStatus.value_or(exitCode);
}

// Text is expanded one character at a time. With "Hi" in front, "i" goes back first, then Shift
// down, H down, H up and Shift up go before it, and the next round returns Shift down.
std::optional<pc::KeyEvent> HeadlessHost::TakeKey() {
    while (!keys.empty()) {
        if (const auto* event = std::get_if<pc::KeyEvent>(&keys.front())) {
            const pc::KeyEvent taken = *event;
            keys.pop_front();
            return taken;
        }
        // Text to type: its first character's key events take its place, before the rest.
        const std::string_view text = std::get<std::string_view>(keys.front());
        keys.pop_front();
        if (text.size() > 1) keys.push_front(text.substr(1));
        const TypedKeys typed = KeysTyping(char32_t(uint8_t(text.front())));
        // Pushed in reverse, so that the first event ends up at the front.
        for (size_t i = typed.count; i-- > 0;) keys.push_front(typed.events[i]);
    }
    return std::nullopt;
}

// Stops at a `quit` too; the commands after it are left for Finish.
void HeadlessHost::RunDueCommands() {
    while (nextCommand < script.commands.size() && script.commands[nextCommand].at <= now &&
           !QuitRequested())
        Run(script.commands[nextCommand++], true);
}

void HeadlessHost::Run(const ScriptCommand& command, bool programRunning) {
    const uint64_t tick = pc::TicksBy(now);
    std::visit(
        Overloaded{
            [&](const KeyStroke& key) {
                if (programRunning) keys.push_back(key.event);
            },
            [&](const TypedText& typed) {
                // The queue holds a view into the command's own text, so script.commands must not
                // change while keys are pending.
                if (programRunning) keys.emplace_back(std::string_view(typed.text));
            },
            [&](const ScreenDump&) { out(FormatScreen(Screen(), tick)); },
            [&](const AttributeDump&) { out(FormatAttributes(Screen(), tick)); },
            [&](const PngDump& png) {
                raster::PixelBuffer pixels;
                raster::DrawScreen(Screen(), pixels, true, true);
                std::string error;
                if (!raster::WritePng(pixels, png.path, error))
                    Stop(command, "cannot write " + png.path + ": " + error);
            },
            [&](const Expectation& expectation) {
                if (const auto found = CheckExpectation(Screen(), expectation))
                    Stop(command, "expect failed: " + *found);
            },
            [&](const DiskChange& change) {
                // Tests whether a number was given, not its value, so `disk free 0` counts. The
                // condition stays as it was.
                if (change.freeBytes) {
                    disk.freeBytes = change.freeBytes;
                    return;
                }
                disk.condition = change.condition;
                if (change.condition == pc::DiskCondition::Ok) disk.freeBytes.reset();
            },
            [&](const ChecksumExpectation& expected) {
                const uint32_t shown = ScreenChecksum(Screen());
                if (shown != expected.checksum)
                    Stop(command, "the replay no longer shows what was recorded, at tick " +
                                      std::to_string(tick) + ": the screen's checksum is " +
                                      Hex(shown) + ", the recording's " + Hex(expected.checksum) +
                                      " (recorded by another version of the program, or edited)");
            },
            [&](const LeaveRequest& request) {
                // The first `quit` wins; one reached from Finish does nothing, as the program has
                // already ended.
                if (programRunning && !leaveStatus) leaveStatus = request.status;
            },
            [&](const TableDump&) {
                out(FormatTable(tableSource ? tableSource() : std::vector<ScoreEntry>{}, tick));
            },
        },
        command.action);
}

// Reports as "name:line: message" and sets the status that ends the loops over the commands.
void HeadlessHost::Stop(const ScriptCommand& command, const std::string& message) {
    errors(scriptName + ":" + std::to_string(command.line) + ": " + message + "\n");
    stopStatus = ExpectFailedStatus;
}

const pc::VideoState& HeadlessHost::Screen() const {
    return shown ? *shown : BlankScreen();
}

}  // namespace hosts::headless
