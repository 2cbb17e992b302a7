/*
 * Checks the functions that write script lines by reading their output back. Waits, set-up lines,
 * scores and commands go through the parser, and the parsed script must hold the values they were
 * written from; the disk lines go one step further and run in a host that is then asked how its
 * disk behaves. The time grid under the waits is checked on its own: tick edges, and whole
 * milliseconds counted from the last edge.
 */
#include "hosts/headless/script_writer.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"

namespace hosts::headless {
namespace {

using pc::HostTime;
using pc::TimeOfTick;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A failed parse is recorded without stopping the test, since a function that returns a value
// cannot use ASSERT. The caller goes on with whatever the parser left in the script, so the first
// failure reported, with the whole text and the line of the error, is the one to look at.
Script Parse(const std::string& text) {
    Script script;
    ScriptError error;
    EXPECT_TRUE(ParseScript(text, script, error)) << text << "\nline " << error.line << ": "
                                                  << error.message;
    return script;
}

// Ends every line with a newline, the last one too, so pieces can be put one after another. No
// lines give an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// GridAtOrBefore may give `t` itself, but GridAfter is strictly later even when `t` is on the
// grid: tick 3 gives tick 3 and tick 3 + 1 ms. Milliseconds start again at every tick edge, so 7
// ms and 5 ns after tick 3 lies between that tick's 7 ms and 8 ms points.
TEST(ScriptGrid, TickEdgesAndWholeMillisecondsAfterThem) {
    const HostTime tick3 = TimeOfTick(3);
    struct Case {
        HostTime t, atOrBefore, after;
    };
    const Case cases[] = {
        {HostTime(0), HostTime(0), milliseconds(1)},
        {nanoseconds(1), HostTime(0), milliseconds(1)},
        {tick3, tick3, tick3 + milliseconds(1)},
        {tick3 + milliseconds(7) + nanoseconds(5), tick3 + milliseconds(7), tick3 + milliseconds(8)},
        // A tick is a little less than 55 ms: the last whole millisecond is 54, then the next tick.
        {tick3 + milliseconds(54), tick3 + milliseconds(54), TimeOfTick(4)},
        {TimeOfTick(4) - nanoseconds(1), tick3 + milliseconds(54), TimeOfTick(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.count());
        EXPECT_EQ(GridAtOrBefore(c.t), c.atOrBefore);
        EXPECT_EQ(GridAfter(c.t), c.after);
        EXPECT_EQ(OnGrid(c.t), c.t == c.atOrBefore);
    }
}

// A wait in ticks counts tick edges, not a length of time. From 30 ms after tick 2, `wait 1` ends
// exactly on tick 3, about 25 ms later, and `wait 7` on tick 9, so the milliseconds that follow
// count from that edge. Within one tick, milliseconds alone are written: 30 ms to 41 ms is `wait
// 11ms`.
TEST(WaitLines, ReachTheTimeTheyAreWrittenFor) {
    struct Case {
        HostTime from, to;
        const char* lines;
    };
    const Case cases[] = {
        {HostTime(0), HostTime(0), ""},
        {HostTime(0), TimeOfTick(5), "wait 5\n"},
        {HostTime(0), milliseconds(20), "wait 20ms\n"},
        {TimeOfTick(2) + milliseconds(30), TimeOfTick(2) + milliseconds(41), "wait 11ms\n"},
        {TimeOfTick(2) + milliseconds(30), TimeOfTick(3), "wait 1\n"},
        {TimeOfTick(2) + milliseconds(30), TimeOfTick(9) + milliseconds(3), "wait 7\nwait 3ms\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string lines = Joined(WaitLines(c.from, c.to));
        EXPECT_EQ(lines, c.lines);
        // Read back after waits that reach `from`, they end at `to`.
        const std::string script = Joined(WaitLines(HostTime(0), c.from)) + lines + "screen\n";
        // Waits add no command of their own, so `screen` is command 0 and its time is where all
        // the waits together end.
        EXPECT_EQ(Parse(script).commands.at(0).at, c.to);
    }
}

TEST(ScriptLines, ReadBackAsWhatTheyWereWrittenFrom) {
    const pc::TimeOfDay time{7, 5, 9, 3};
    // Values that are easy to lose in a line of text: a name of nothing but spaces, a negative
    // score, and quotes and a byte above ASCII inside a name.
    const std::vector<ScoreEntry> scores = {
        {1, 1, 10000, std::string(18, ' ')}, {9, 10, -5, "Nobody"}, {4, 7, 0, "\"quoted\" \x84"}};
    std::string text = ClockLine(time) + "\n" + AdapterLine(pc::Adapter::Mono) + "\n" +
                       DelayLoopLine(1234567) + "\n";
    for (const ScoreEntry& entry : scores) text += ScoreLine(entry) + "\n";
    const std::vector<pc::KeyEvent> keys = {
        {0x1E, false, false, 0},    {0x1E, false, true, 0},   {0x48, true, false, 0},
        {0x28, false, false, 0x84},  // ä on the key of the quote
        {0x29, false, false, 0xFF},  // a no-break space, by its number
        {0x39, false, false, ' '},
    };
    // A key without a name gives no line, and value() would then throw, so every key in the list
    // above must be one that KeyLine can name.
    for (const pc::KeyEvent& key : keys) text += KeyLine(key, true).value() + "\n";
    text += ChecksumLine(0x0BADF00D) + "\n" + QuitLine(0) + "\n" + QuitLine(143) + "\n";

    const Script script = Parse(text);
    EXPECT_EQ(script.machine.startTime, time);
    EXPECT_EQ(script.machine.adapter, pc::Adapter::Mono);
    EXPECT_EQ(script.machine.delayLoopPassesPerTick, 1234567u);
    EXPECT_EQ(script.scores, scores);
    // The three more are the checksum and the two quits, in the order written. This has to hold
    // before the commands are indexed below.
    ASSERT_EQ(script.commands.size(), keys.size() + 3);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(std::get<KeyStroke>(script.commands[i].action).event, keys[i]) << i;
    EXPECT_EQ(std::get<ChecksumExpectation>(script.commands[keys.size()].action).checksum,
              0x0BADF00Du);
    EXPECT_EQ(std::get<LeaveRequest>(script.commands[keys.size() + 1].action).status, 0);
    EXPECT_EQ(std::get<LeaveRequest>(script.commands[keys.size() + 2].action).status, 143);
}

TEST(DiskLines, TakeTheDiskFromOneBehaviourToAnother) {
    using pc::DiskCondition;
    struct Case {
        pc::DiskState from, to;
        std::vector<std::string> lines;
    };
    // `disk ok` also resets the condition, which decides the order. From full with 5 free to plain
    // full, it drops the 5 but also the full, so `disk full` must follow. From full to ok with the
    // same 5 free, it is the way back to ok, so `disk free 5` has to be said again.
    const Case cases[] = {
        {{}, {}, {}},
        {{}, {DiskCondition::Full, {}}, {"disk full"}},
        {{}, {DiskCondition::Ok, 1679}, {"disk free 1679"}},
        {{DiskCondition::NotReady, {}}, {DiskCondition::WriteProtected, 5}, {"disk write-protected", "disk free 5"}},
        // The free-space answer goes back to the file system's only with `disk ok`.
        {{DiskCondition::Ok, 5}, {}, {"disk ok"}},
        {{DiskCondition::Full, 5}, {DiskCondition::Full, {}}, {"disk ok", "disk full"}},
        {{DiskCondition::Full, 5}, {DiskCondition::Ok, 5}, {"disk ok", "disk free 5"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = DiskLines(c.from, c.to);
        EXPECT_EQ(lines, c.lines);
        // A script's disk behaves as `to` after the lines for `from`, then these.
        std::string text;
        for (const std::string& line : DiskLines({}, c.from)) text += line + "\n";
        for (const std::string& line : lines) text += line + "\n";
        HeadlessHost host(Parse(text), "disk.script", [](std::string_view) {},
                          [](std::string_view) {});
        // The host is asked straight after it is made, with no time passed, so disk lines at the
        // start of a script must already hold at the first question.
        EXPECT_EQ(host.Disk(pc::DiskStep::FreeSpace), c.to);
    }
}

// The flag decides whether a typed character is written: with false, the 'a' of the first press is
// left out. An event without a character gives the bare key even with true. A scan code that has
// no name gives no line at all, so callers must be ready for an empty result.
TEST(KeyLine, LeavesOutTheCharacterUnlessAskedAndNamesNoUnknownKey) {
    EXPECT_EQ(KeyLine({0x1E, false, false, 'a'}, false), "press A");
    EXPECT_EQ(KeyLine({0x1E, false, true, 0}, true), "release A");
    EXPECT_EQ(KeyLine({0x48, true, false, 0}, false), "press Up");
    EXPECT_EQ(KeyLine({0x7E, true, false, 0}, false), std::nullopt);
}

}  // namespace
}  // namespace hosts::headless
