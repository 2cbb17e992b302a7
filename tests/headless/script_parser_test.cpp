/*
 * Feeds ParseScript short scripts and checks what it makes of them: the machine, the starting
 * table, the commands with their line and time, or the first error. Parse is the way in for
 * scripts that must be accepted, and Keys flattens their key strokes and typed text into one list
 * of events to compare with those built by Down and Up. Scripts that must be rejected stand in a
 * table of their own. Times are read from `at` and `end`, since waits leave no command behind.
 */
#include <gtest/gtest.h>

#include "hosts/headless/key_names.h"
#include "hosts/headless/script.h"

namespace hosts::headless {
namespace {

using std::chrono::milliseconds;

Script Parse(std::string_view text) {
    Script script;
    ScriptError error;
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failure the caller still gets whatever was parsed.
    EXPECT_TRUE(ParseScript(text, script, error)) << "line " << error.line << ": " << error.message;
    return script;
}

// The key events of a script, in order, typed text tapped out.
std::vector<pc::KeyEvent> Keys(const Script& script) {
    std::vector<pc::KeyEvent> keys;
    for (const ScriptCommand& command : script.commands) {
        if (const auto* key = std::get_if<KeyStroke>(&command.action)) keys.push_back(key->event);
        if (const auto* typed = std::get_if<TypedText>(&command.action))
            for (const char c : typed->text) {
                // Each byte is taken as a whole character, which is right only for ASCII text.
                // Only the first `count` entries of `events` are in use.
                const TypedKeys events = KeysTyping(char32_t(c));
                keys.insert(keys.end(), events.events.begin(), events.events.begin() + events.count);
            }
    }
    return keys;
}

pc::KeyEvent Down(uint8_t code, bool extended = false) {
    return {code, extended, false, 0};
}
pc::KeyEvent Up(uint8_t code, bool extended = false) {
    return {code, extended, true, 0};
}

// `message` need only occur somewhere in the error, so wording around it may change without
// touching the table.
struct ErrorCase {
    const char* script;
    int line;
    const char* message;  // a part of the message
};

// Messages quote the offending text. What follows the key in `press` is taken as one character,
// blanks included, so `press A B C` complains of "B C".
TEST(ParseScript, StopsAtTheFirstBadLineAndNamesIt) {
    const ErrorCase cases[] = {
        {"jump", 1, "unknown command \"jump\""},
        {"screen\n\n# note\nfly 3", 4, "unknown command \"fly\""},
        {"tap Escape", 1, "unknown key \"Escape\""},
        {"wait 1\npress F25", 2, "unknown key \"F25\""},
        {"release", 1, "missing key"},
        {"tap A B", 1, "unexpected \"B\""},
        {"wait", 1, "missing time to wait"},
        {"wait -1", 1, "bad time to wait \"-1\""},
        {"wait 1.5", 1, "bad time to wait"},
        {"wait ms", 1, "bad time to wait"},
        {"wait 10s", 1, "bad time to wait"},
        {"wait 99999999999999999999", 1, "bad time to wait"},
        {"wait 90000000000ms", 1, "past 1000 days"},
        {"wait 2000000000", 1, "past 1000 days"},
        {"wait 1 2", 1, "unexpected \"2\""},
        {"screen 2", 1, "unexpected \"2\""},
        {"attrs x", 1, "unexpected \"x\""},
        {"png", 1, "missing file name"},
        {"type", 1, "missing text to type"},
        {"type caf\xC3\xA9", 1, "no key for \"\xC3\xA9\""},
        {"type a\tb", 1, "no key for that control character"},
        {"type \xFF", 1, "not UTF-8"},
        {"expect", 1, "bad row \"\""},
        {"expect 0 1 A", 1, "bad row \"0\""},
        {"expect 51 1 A", 1, "bad row \"51\""},
        {"expect 1 81 A", 1, "bad column \"81\""},
        {"expect 1 x A", 1, "bad column \"x\""},
        {"expect 1 1", 1, "missing text to expect"},
        {"expect 1 80 AB", 1, "runs past column 80"},
        {"expect 1 1 \xE2\x82\xAC", 1, "no screen cell shows"},
        {"expect 1 1 \xC3", 1, "not UTF-8"},
        {"disk broken", 1, "unknown disk condition \"broken\""},
        {"disk", 1, "missing disk condition"},
        {"disk free", 1, "missing number of free bytes"},
        {"disk free lots", 1, "bad number of free bytes \"lots\""},
        {"disk free 10 20", 1, "unexpected \"20\""},
        {"clock 12:00:00", 1, "bad time \"12:00:00\""},
        {"clock 24:00:00.00", 1, "bad time"},
        {"clock 12:60:00.00", 1, "bad time"},
        {"clock 12:00:60.00", 1, "bad time"},
        {"clock 1:00:00.000", 1, "bad time"},
        {"clock 12-00-00.00", 1, "bad time"},
        {"clock 12:00:+0.00", 1, "bad time"},
        {"adapter hercules", 1, "unknown adapter \"hercules\""},
        {"delay-loop 0", 1, "bad number of passes \"0\""},
        {"delay-loop 4294967296", 1, "bad number of passes"},
        {"delay-loop many", 1, "bad number of passes"},
        // The machine is set by the first lines only, in order.
        {"adapter ega\nclock 08:00:00.00", 2, "clock must be the first command"},
        {"clock 08:00:00.00\nclock 09:00:00.00", 2, "clock must be the first command"},
        {"wait 1\nclock 08:00:00.00", 2, "clock must be the first command"},
        {"delay-loop 5\nadapter cga", 2, "adapter must come before"},
        {"adapter cga\nadapter ega", 2, "adapter must come before"},
        {"screen\nadapter cga", 2, "adapter must come before"},
        {"tap A\ndelay-loop 5", 2, "delay-loop must come before the program starts"},
        {"delay-loop 5\ndelay-loop 6", 2, "delay-loop must come before the program starts"},
        {"wake", 1, "missing when to wake"},
        {"wake sometimes", 1, "unknown wake \"sometimes\""},
        {"wake every-tick\nadapter cga", 2, "adapter must come before"},
        {"wait 1\nwake every-tick", 2, "wake must come before the program starts"},
        // The starting table: after the machine, before the timeline.
        {"wait 1\nscore 1 1 5 \"A\"", 2, "score must come before the program starts"},
        {"score 1 1 5 \"A\"\ndelay-loop 5", 2, "delay-loop must come before the program starts"},
        {"score 1 1 5 \"A\"\nclock 08:00:00.00", 2, "clock must be the first command"},
        {"score 0 1 5 \"A\"", 1, "bad mode \"0\", expected 1 to 9"},
        {"score 10 1 5 \"A\"", 1, "bad mode \"10\""},
        {"score 1 11 5 \"A\"", 1, "bad place \"11\", expected 1 to 10"},
        {"score 1 1 five \"A\"", 1, "bad points \"five\""},
        {"score 1 1 2147483648 \"A\"", 1, "bad points"},
        {"score 1 1 -2147483649 \"A\"", 1, "bad points"},
        {"score 1 1 5 A", 1, "missing name in double quotes"},
        {"score 1 1 5", 1, "missing name in double quotes"},
        {"score 1 1 5 \"", 1, "missing name in double quotes"},
        {"score 1 1 5 \"Nineteen characters\"", 1, "longer than 18 characters"},
        {"score 1 1 5 \"\xE2\x82\xAC\"", 1, "code page 437 does not have"},
        {"score 1 1 5 \"A\"\nscore 1 1 6 \"B\"", 2, "a second score for mode 1 place 1"},
        {"press A B C", 1, "bad character \"B C\""},
        {"press A \xE2\x82\xAC", 1, "bad character"},
        {"press A U+20AC", 1, "bad character"},
        {"press A U+", 1, "bad character"},
        {"press F25 a", 1, "unknown key \"F25\""},
        {"release A a", 1, "unexpected \"a\""},
        {"expect checksum", 1, "missing checksum"},
        {"expect checksum 1234567", 1, "bad checksum \"1234567\", expected 8 hex digits"},
        {"expect checksum 12345678 9", 1, "unexpected \"9\""},
        {"expect CHECKSUM 1234567G", 1, "bad checksum"},
        {"quit -1", 1, "bad exit status \"-1\""},
        {"quit 256", 1, "bad exit status"},
        {"scores 1", 1, "unexpected \"1\""},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        Script script;
        ScriptError error;
        // ASSERT ends the whole test when a bad script is accepted, because `error` then says
        // nothing worth comparing.
        ASSERT_FALSE(ParseScript(c.script, script, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(ParseScript, SetsTheMachineFromTheFirstLines) {
    const Script defaults = Parse("screen");
    EXPECT_EQ(defaults.machine.adapter, pc::Adapter::Vga);
    EXPECT_EQ(defaults.machine.startTime, (pc::TimeOfDay{12, 0, 0, 0}));
    EXPECT_EQ(defaults.machine.delayLoopPassesPerTick, 100000u);

    // A comment is not a command, so `clock` still counts as the first one after it.
    const Script set =
        Parse("# a comment first\nclock 23:59:58.75\nadapter MONO\ndelay-loop 10000000\n");
    EXPECT_EQ(set.machine.adapter, pc::Adapter::Mono);
    EXPECT_EQ(set.machine.startTime, (pc::TimeOfDay{23, 59, 58, 75}));
    EXPECT_EQ(set.machine.delayLoopPassesPerTick, 10000000u);
    EXPECT_TRUE(set.commands.empty());

    for (const auto& [name, adapter] : {std::pair{"vga", pc::Adapter::Vga},
                                        {"ega", pc::Adapter::Ega},
                                        {"cga", pc::Adapter::Cga},
                                        {"mono", pc::Adapter::Mono}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Parse(std::string("adapter ") + name).machine.adapter, adapter);
    }
    EXPECT_EQ(Parse("delay-loop 7").machine.delayLoopPassesPerTick, 7u);

    EXPECT_FALSE(defaults.wakeEveryTick);
    // `wake` may stand between the other machine lines, and `when-due` spells out the default.
    EXPECT_TRUE(Parse("clock 08:00:00.00\nwake every-tick\ndelay-loop 7").wakeEveryTick);
    EXPECT_FALSE(Parse("wake when-due").wakeEveryTick);
}

TEST(ParseScript, WaitsReachTickEdgesOrMilliseconds) {
    struct Case {
        const char* waits;
        pc::HostTime reached;
    };
    // The edge of tick 1 lies between 10 ms and 60 ms. So `wait 1` from 10 ms reaches tick 1, and
    // from 60 ms it reaches tick 2. Millisecond waits add to the exact time instead: 60 ms and 50
    // ms make 110 ms, wherever the edges are.
    const Case cases[] = {
        {"wait 1", pc::TimeOfTick(1)},
        {"wait 18", pc::TimeOfTick(18)},
        {"wait 1\nwait 1", pc::TimeOfTick(2)},
        {"wait 0", pc::HostTime(0)},
        {"wait 55ms", milliseconds(55)},
        {"wait 55MS", milliseconds(55)},
        {"wait 0ms", pc::HostTime(0)},
        {"wait 10ms\nwait 20ms", milliseconds(30)},
        // From inside a tick, `wait 1` goes to the next tick edge, not a whole tick on.
        {"wait 10ms\nwait 1", pc::TimeOfTick(1)},
        {"wait 60ms\nwait 1", pc::TimeOfTick(2)},
        {"wait 1\nwait 5ms", pc::TimeOfTick(1) + milliseconds(5)},
        // `wait 0` waits for nothing, from inside a tick too.
        {"wait 60ms\nwait 0", milliseconds(60)},
        {"wait 60ms\nwait 0\nwait 50ms", milliseconds(110)},
        {"wait 86400000ms\nwait 86400000ms", milliseconds(2 * 86400000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waits);
        // The waits themselves leave no command, so `screen` is added to carry the time reached.
        // Nothing waits after it, so the script ends at that time too.
        const Script script = Parse(std::string(c.waits) + "\nscreen\n");
        ASSERT_EQ(script.commands.size(), 1u);
        EXPECT_EQ(script.commands[0].at, c.reached);
        EXPECT_EQ(script.end, c.reached);
    }
}

TEST(ParseScript, EndsAtTheLastWaitEvenAfterTheLastCommand) {
    // The waits add up to ticks 3 and 5: `screen` runs at 3, and the last `wait 2` moves only the
    // end.
    const Script script = Parse("tap A\nwait 3\nscreen\nwait 2\n");
    EXPECT_EQ(script.commands.back().at, pc::TimeOfTick(3));
    EXPECT_EQ(script.end, pc::TimeOfTick(5));
}

TEST(ParseScript, PressReleaseAndTapGiveKeyEvents) {
    // Left and KP4 share make code 0x4B and differ only in the extended flag, so a lost flag would
    // show here. The second `left` also checks that letter case does not matter.
    const Script script = Parse("press Left\nrelease left\ntap KP4\ntap RightAlt\n");
    const std::vector<pc::KeyEvent> expected = {Down(0x4B, true), Up(0x4B, true),   Down(0x4B),
                                                Up(0x4B),         Down(0x38, true), Up(0x38, true)};
    EXPECT_EQ(Keys(script), expected);
}

TEST(ParseScript, TypeTapsEachCharacterWithShiftAroundShiftedOnes) {
    // Shift goes down before the key and up after it, for each shifted character by itself. The
    // four characters give 2 + 4 + 2 + 4 = 12 events.
    const Script script = Parse("type aB !");
    const std::vector<pc::KeyEvent> expected = {
        Down(0x1E), Up(0x1E),                        // a
        Down(0x2A), Down(0x30), Up(0x30), Up(0x2A),  // B
        Down(0x39), Up(0x39),                        // space
        Down(0x2A), Down(0x02), Up(0x02), Up(0x2A),  // !
    };
    EXPECT_EQ(Keys(script), expected);
}

TEST(ParseScript, TypeTakesTheTextToTheLineEndWithItsBlanks) {
    // After "type" and its one blank, every character counts: two spaces, x, one space.
    const Script script = Parse("type   x \r\n");
    // Four characters of two events each make 8, with the presses at the even places. The carriage
    // return before the line end is not taken as text.
    const auto keys = Keys(script);
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys[0], Down(0x39));
    EXPECT_EQ(keys[2], Down(0x39));
    EXPECT_EQ(keys[4], Down(0x2D));
    EXPECT_EQ(keys[6], Down(0x39));
}

TEST(ParseScript, CommandsKeepTheirLineAndTime) {
    const Script script = Parse("  # indented comment\n\n\ttap A\r\nWAIT 2\n   screen\nattrs\n");
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 3);
    EXPECT_EQ(script.commands[0].at, pc::HostTime(0));
    EXPECT_EQ(script.commands[2].line, 5);
    EXPECT_TRUE(std::holds_alternative<ScreenDump>(script.commands[2].action));
    EXPECT_EQ(script.commands[2].at, pc::TimeOfTick(2));
    EXPECT_EQ(script.commands[3].line, 6);
    EXPECT_TRUE(std::holds_alternative<AttributeDump>(script.commands[3].action));
}

TEST(ParseScript, ExpectTakesRowColumnAndTheTextToTheLineEnd) {
    // One blank ends the column number and the second belongs to the text. The UTF-8 bytes are
    // decoded, so the expected text is 5 characters long.
    const Script script = Parse("expect 2 5  \xE2\x95\x94\xE2\x95\x90 x");
    ASSERT_EQ(script.commands.size(), 1u);
    const auto& expectation = std::get<Expectation>(script.commands[0].action);
    EXPECT_EQ(expectation.row, 2);
    EXPECT_EQ(expectation.column, 5);
    EXPECT_EQ(expectation.text, U" \u2554\u2550 x");

    // The last cell accepted: row 51 and column 81 are errors, and one character just fits at
    // column 80.
    const Script corner = Parse("expect 50 80 .");
    const auto& last = std::get<Expectation>(corner.commands[0].action);
    EXPECT_EQ(last.row, 50);
    EXPECT_EQ(last.column, 80);
}

TEST(ParseScript, PngTakesTheFileNameToTheLineEnd) {
    // Unlike typed text, a file name loses the blanks at its end; the one inside stays.
    const Script script = Parse("png shots/title screen.png  \n");
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(std::get<PngDump>(script.commands[0].action).path, "shots/title screen.png");
}

TEST(ParseScript, ScoreLinesGiveTheStartingTable) {
    // Names are stored in code page 437, one byte for each character: ä becomes 0x84 and ═ becomes
    // 0xCD. Modes run to 9 and places to 10, so the second score is at both upper limits.
    const Script script = Parse(
        "clock 08:00:00.00\nscore 1 1 12345 \"Ann\"\nscore 9 10 -7 \"\"\n"
        "SCORE 3 2 2147483647 \"  \"a\" \xC3\xA4\xE2\x95\x90 \"\ntap A\n");
    const std::vector<ScoreEntry> expected = {
        {1, 1, 12345, "Ann"},
        {9, 10, -7, ""},
        // Between the first and the last double quote, blanks and quotes included.
        {3, 2, 2147483647, "  \"a\" \x84\xCD "},
    };
    EXPECT_EQ(script.scores, expected);
    // These two are the press and release of `tap A`; score lines go to `scores` alone.
    EXPECT_EQ(script.commands.size(), 2u);
    EXPECT_TRUE(Parse("tap A").scores.empty());
}

TEST(ParseScript, PressMayNameTheCharacterTyped) {
    struct Case {
        const char* line;
        uint8_t character;
    };
    // A character may stand as itself or as U+ and its hex number, and is stored as its code page
    // 437 code. The number form is what lets a blank be named, since blanks after the key are
    // skipped.
    const Case cases[] = {
        {"press Quote \xC3\xA4", 0x84},  // ä from a German layout
        {"press A A", 'A'},
        {"press Backquote U+00A0", 0xFF},
        {"press Space u+0020", ' '},
        {"press A \xE2\x98\xBA", 0x01},  // a code below 32 as the glyph it shows
        {"press A  ", 0},                 // blanks after the key are no character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto keys = Keys(Parse(c.line));
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_FALSE(keys[0].released);
        EXPECT_EQ(keys[0].character, c.character);
    }
}

TEST(ParseScript, ChecksumsQuitAndTheTableDump) {
    // The checksum is 8 hex digits in either letter case, leading zeros included. `quit` alone
    // means status 0; 143 is within the accepted range of 0 to 255.
    const Script script = Parse("wait 2\nexpect checksum 00C0ffEE\nscores\nquit\nquit 143\n");
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(std::get<ChecksumExpectation>(script.commands[0].action).checksum, 0x00C0FFEEu);
    EXPECT_EQ(script.commands[0].at, pc::TimeOfTick(2));
    EXPECT_TRUE(std::holds_alternative<TableDump>(script.commands[1].action));
    EXPECT_EQ(std::get<LeaveRequest>(script.commands[2].action).status, 0);
    EXPECT_EQ(std::get<LeaveRequest>(script.commands[3].action).status, 143);
}

TEST(ParseScript, DiskTakesEachConditionAndAFreeSpaceAnswer) {
    // `freeBytes` is empty for a condition and set for `free`, which leaves the condition Ok. An
    // answer of 0 bytes must stay distinct from no answer, so the optional itself is compared.
    const struct {
        const char* words;
        pc::DiskCondition condition;
        std::optional<uint64_t> freeBytes;
    } cases[] = {
        {"ok", pc::DiskCondition::Ok, {}},
        {"full", pc::DiskCondition::Full, {}},
        {"write-protected", pc::DiskCondition::WriteProtected, {}},
        {"Not-Ready", pc::DiskCondition::NotReady, {}},
        {"free 1679", pc::DiskCondition::Ok, 1679},
        {"FREE 0", pc::DiskCondition::Ok, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const Script script = Parse(std::string("disk ") + c.words);
        ASSERT_EQ(script.commands.size(), 1u);
        const auto& change = std::get<DiskChange>(script.commands[0].action);
        EXPECT_EQ(change.condition, c.condition);
        EXPECT_EQ(change.freeBytes, c.freeBytes);
    }
}

}  // namespace
}  // namespace hosts::headless
