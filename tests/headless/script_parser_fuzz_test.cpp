// Key scripts of every kind: any machine, table and timeline of commands written as a recording
// writes them read back as they were written; the same scripts with a line damaged anywhere, and
// text that is no script at all, never crash the parser, and a rejected script is rejected at a
// line that is there, for what that line and those before it say.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "hosts/headless/script.h"
#include "hosts/headless/script_writer.h"
#include "pc/cp437.h"
#include "pc/keyboard_keys.h"
#include "pc/types.h"
#include "pc/video.h"

namespace hosts::headless {
namespace {

// The lines of `script` as the parser reads them; with `lines`, the line each command stands on.
std::vector<std::string> WriteScript(const Script& script, std::vector<int>* lines = nullptr) {
    // The order is the one the parser demands: clock first, then adapter, and scores after the
    // delay loop but before the first wait or command. `wake` may stand on either side of the
    // delay loop.
    std::vector<std::string> text = {ClockLine(script.machine.startTime),
                                     AdapterLine(script.machine.adapter),
                                     DelayLoopLine(script.machine.delayLoopPassesPerTick)};
    if (script.wakeEveryTick) text.push_back("wake every-tick");
    for (const ScoreEntry& entry : script.scores) text.push_back(ScoreLine(entry));
    pc::HostTime now{};
    // Times are absolute in a Script but relative in its text, so each step writes the waits from
    // `now` to `t` and moves `now` along.
    const auto waitUntil = [&](pc::HostTime t) {
        for (std::string& wait : WaitLines(now, t)) text.push_back(std::move(wait));
        now = t;
    };
    for (const ScriptCommand& command : script.commands) {
        waitUntil(command.at);
        text.push_back(std::visit(
            [](const auto& action) -> std::string {
                using A = std::decay_t<decltype(action)>;
                if constexpr (std::is_same_v<A, KeyStroke>) return *KeyLine(action.event, true);
                if constexpr (std::is_same_v<A, TypedText>) return "type " + action.text;
                if constexpr (std::is_same_v<A, ScreenDump>) return "screen";
                if constexpr (std::is_same_v<A, AttributeDump>) return "attrs";
                if constexpr (std::is_same_v<A, TableDump>) return "scores";
                if constexpr (std::is_same_v<A, PngDump>) return "png " + action.path;
                if constexpr (std::is_same_v<A, ChecksumExpectation>)
                    return ChecksumLine(action.checksum);
                if constexpr (std::is_same_v<A, LeaveRequest>) return QuitLine(action.status);
                if constexpr (std::is_same_v<A, DiskChange>) {
                    // Indexed by the enum's value, so the names must stand in the order of
                    // pc::DiskCondition.
                    static constexpr const char* Names[] = {"ok", "full", "write-protected",
                                                            "not-ready"};
                    // A free-space answer hides the condition, which would be lost on reading back
                    // unless it is Ok.
                    if (action.freeBytes) return "disk free " + std::to_string(*action.freeBytes);
                    return std::string("disk ") + Names[size_t(action.condition)];
                }
                if constexpr (std::is_same_v<A, Expectation>) {
                    std::string line = "expect " + std::to_string(action.row) + " " +
                                       std::to_string(action.column) + " ";
                    for (const char32_t c : action.text) line += pc::Utf8(c);
                    return line;
                }
            },
            command.action));
        // The command was just added as the last line, so the size of `text` is its line number
        // counted from 1.
        if (lines) lines->push_back(int(text.size()));
    }
    waitUntil(script.end);
    return text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Builds random scripts that the grammar accepts, and damages single lines of them. AnyScript
// draws the machine, table and timeline, with AnyAction and Later filling in each command. All
// draws share `random`, so adding or reordering one changes the scripts that follow.
class ScriptParserFuzzTest : public ::testing::Test {
  protected:
    // A fixed seed makes a failing round come up again on the next run. Each test gets its own
    // fixture, so it starts from the same seed whichever tests ran before.
    std::mt19937 random{1225};

    // Gives 0 to n - 1. `n` must be at least 1: for 0 the subtraction wraps and the result may be
    // any 32-bit number.
    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); }

    std::string AsciiText(size_t most) {
        // 1 to `most` characters from 0x20 to 0x7E, so blanks may lead or trail. Empty text would
        // be rejected after `type`.
        std::string text(1 + Below(uint32_t(most)), ' ');
        for (char& c : text) c = char(0x20 + Below(0x5F));
        return text;
    }
    // Each action must stay within what the parser accepts, or the round trip would fail on a
    // script that was wrong from the start. Draws 0 and 1 give keys; 9 and 10 fall to the disk
    // changes.
    Action AnyAction() {
        switch (Below(11)) {
            case 0:
            case 1: {
                const pc::KeyCode key = pc::KeyboardKeys[Below(std::size(pc::KeyboardKeys))].code;
                const bool released = Below(2);
                // 0 means no character. A release carries none, since `release` takes nothing
                // after the key.
                const uint8_t character = released || Below(2) ? 0 : uint8_t(1 + Below(255));
                return KeyStroke{{key.make, key.extended, released, character}};
            }
            case 2:
                return TypedText{AsciiText(40)};
            case 3:
                return Below(2) ? Action(ScreenDump{}) : Action(AttributeDump{});
            case 4:
                return TableDump{};
            case 5:
                // The blank inside the name checks that it is read to the line end; a blank at its
                // end would be dropped in parsing.
                return PngDump{"shots/" + std::to_string(random()) + " a.png"};
            case 6: {
                Expectation expectation{int(1 + Below(pc::MaxTextRows)),
                                        int(1 + Below(pc::TextColumns)), {}};
                // Keeps the text inside the row: at column 80 of 80 the length is 1, at column 78
                // it is 1 to 3. Code 0 is left out.
                for (uint32_t n = 1 + Below(uint32_t(pc::TextColumns - expectation.column + 1));
                     n > 0; --n)
                    expectation.text += pc::Cp437ToUnicode[1 + Below(255)];
                return expectation;
            }
            case 7:
                return ChecksumExpectation{uint32_t(random())};
            case 8:
                return LeaveRequest{int(Below(256))};
            default:
                if (Below(2)) return DiskChange{pc::DiskCondition::Ok, uint64_t(random()) << Below(32)};
                return DiskChange{pc::DiskCondition(Below(4)), {}};
        }
    }
    // Onwards from `t` on the times a written script can reach: within the tick, or ticks on.
    pc::HostTime Later(pc::HostTime t) {
        if (Below(3) == 0) return t;
        if (Below(2)) {
            for (uint32_t steps = 1 + Below(20); steps > 0; --steps) t = GridAfter(t);
            return t;
        }
        // Takes the edge 1 to 5000 ticks on, then up to 54 ms more. Rounding down to the grid
        // matters, as a time between grid points could not come back exactly from written waits.
        const pc::HostTime edge = pc::TimeOfTick(pc::TicksBy(t) + 1 + Below(5000));
        return GridAtOrBefore(edge + std::chrono::milliseconds(Below(55)));
    }
    Script AnyScript() {
        Script script;
        script.machine.startTime = {uint8_t(Below(24)), uint8_t(Below(60)), uint8_t(Below(60)),
                                    uint8_t(Below(100))};
        script.machine.adapter = pc::Adapter(Below(4));
        // The remainder is at most UINT32_MAX - 1, so adding 1 cannot wrap to 0, which the parser
        // rejects.
        script.machine.delayLoopPassesPerTick = 1 + uint32_t(random() % UINT32_MAX);
        script.wakeEveryTick = Below(4) == 0;
        std::set<std::pair<int, int>> places;
        for (uint32_t n = Below(12); n > 0; --n) {
            ScoreEntry entry{int(1 + Below(ScoreModes)), int(1 + Below(ScorePlaces)),
                             int32_t(random()), {}};
            for (uint32_t c = Below(ScoreNameLength + 1); c > 0; --c)
                entry.name += char(1 + Below(255));
            // A second score for the same mode and place is an error in a script, so a repeated
            // draw is dropped.
            if (places.insert({entry.mode, entry.place}).second) script.scores.push_back(entry);
        }
        pc::HostTime now{};
        for (uint32_t n = Below(40); n > 0; --n) {
            now = Later(now);
            script.commands.push_back({0, now, AnyAction()});
        }
        script.end = Later(now);
        return script;
    }

    // A line ends only where the script's lines end.
    static std::string OnOneLine(std::string line) {
        std::replace(line.begin(), line.end(), '\n', ' ');
        return line;
    }
    // Cuts the line, inserts one byte, changes up to three bytes or adds text at the end. The
    // result may still be a valid line, or even the same one when the cut is at its full length.
    std::string Damaged(std::string line) {
        switch (Below(4)) {
            case 0:
                return line.substr(0, Below(uint32_t(line.size()) + 1));
            case 1:
                line.insert(Below(uint32_t(line.size()) + 1), 1, char(Below(256)));
                return line;
            case 2:
                // XOR with a nonzero value changes the byte it hits, though a second hit on the
                // same place may undo it. The line must not be empty, or Below(0) would pick an
                // index out of range.
                for (uint32_t n = 1 + Below(3); n > 0; --n) line[Below(uint32_t(line.size()))] ^= char(1 + Below(255));
                return line;
            default:
                return line + " " + AsciiText(10);
        }
    }
};

TEST_F(ScriptParserFuzzTest, AnyWrittenScriptReadsBackAsWritten) {
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Script model = AnyScript();
        std::vector<int> lines;
        const std::vector<std::string> written = WriteScript(model, &lines);
        Script parsed;
        ScriptError error;
        ASSERT_TRUE(ParseScript(Joined(written), parsed, error))
            << "line " << error.line << " \"" << written[size_t(error.line - 1)]
            << "\": " << error.message;
        // Comparing the rewritten text checks the machine, scores and actions at once, without an
        // equality for each action type.
        ASSERT_EQ(Joined(WriteScript(parsed)), Joined(written));
        ASSERT_EQ(parsed.commands.size(), model.commands.size());
        for (size_t i = 0; i < parsed.commands.size(); ++i) {
            EXPECT_EQ(parsed.commands[i].line, lines[i]);
            EXPECT_EQ(parsed.commands[i].at, model.commands[i].at);
        }
        EXPECT_EQ(parsed.end, model.end);
    }
}

TEST_F(ScriptParserFuzzTest, ADamagedScriptIsRejectedAtALineThatIsThere) {
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> written = WriteScript(AnyScript());
        const size_t damaged = Below(uint32_t(written.size()));
        // OnOneLine keeps one element of `written` to one line, so that error.line can be used
        // below to cut the vector.
        written[damaged] = OnOneLine(Damaged(written[damaged]));
        if (Below(4) == 0) {  // and a line of anything at all
            std::string junk(Below(80), '\0');
            for (char& c : junk) c = char(Below(256));
            written.insert(written.begin() + Below(uint32_t(written.size()) + 1), OnOneLine(junk));
        }
        const std::string text = Joined(written);
        Script script;
        ScriptError error;
        if (ParseScript(text, script, error)) continue;
        SCOPED_TRACE(text);
        int lineCount = 0;
        for (const char c : text) lineCount += c == '\n';
        ASSERT_GE(error.line, 1);
        ASSERT_LE(error.line, lineCount);
        EXPECT_FALSE(error.message.empty());
        // The lines up to the one named are enough for the same error; those before it pass.
        const std::vector<std::string> upTo(written.begin(), written.begin() + error.line);
        ScriptError again;
        ASSERT_FALSE(ParseScript(Joined(upTo), script, again));
        EXPECT_EQ(again.line, error.line);
        EXPECT_EQ(again.message, error.message);
        const std::vector<std::string> before(written.begin(), written.begin() + error.line - 1);
        EXPECT_TRUE(ParseScript(Joined(before), script, again)) << again.message;
    }
}

}  // namespace
}  // namespace hosts::headless
