/*
 * Runs short scripts through HeadlessHost and checks the keys it hands out, the time it reports,
 * what it prints and the status it ends with. Time is simulated and moves when a test waits with a
 * later deadline, through Halt or WaitKeyEvent. Dumps and expectations that are due run inside
 * such a wait, in script order, and Finish runs what is left once the program has ended. A wait
 * that arrives at a command's time returns first; the command runs in the next one. That gap is
 * where a test changes the fake screen, as a program would answer a tick.
 */
#include "hosts/headless/headless_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "fake_screen.h"
#include "hosts/headless/dumps.h"
#include "hosts/headless/script_writer.h"

namespace hosts::headless {
namespace {

using pc::HostTime;
using pc::KeyEvent;
using pc::TimeOfTick;
using std::chrono::milliseconds;

// The third field tells a release from a press. The extended flag marks keys such as the arrows,
// which share their codes with the numeric keypad.
KeyEvent Down(uint8_t code, bool extended = false) {
    return {code, extended, false, 0};
}
KeyEvent Up(uint8_t code, bool extended = false) {
    return {code, extended, true, 0};
}

// The sink keeps a reference, so the stream must live as long as the host that writes to it.
TextSink Into(std::ostringstream& stream) {
    return [&stream](std::string_view text) { stream << text; };
}

// Drives the host as the machine does, with a fake screen in place of the machine's video state.
class HeadlessHostTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE needs a void function, so the host goes into a member instead of being returned.
    // Present is called once; later writes to the screen's cells still show up in dumps, which
    // read them live. A second Load replaces the host but does not clear the streams.
    void Load(std::string_view text) {
        Script script;
        ScriptError error;
        ASSERT_TRUE(ParseScript(text, script, error)) << error.message;
        host = std::make_unique<HeadlessHost>(std::move(script), "test.script", Into(out),
                                              Into(errors));
        host->Present(screen.video);
    }
    // As Halt() waits: until the next tick edge.
    std::optional<KeyEvent> Halt() {
        // The deadline is the first tick edge after now: at exactly tick 1 it is tick 2, and at 55
        // ms, just past tick 1, it is tick 2 as well.
        return host->WaitKeyEvent(TimeOfTick(pc::TicksBy(host->Now()) + 1));
    }
    // As Poll() asks: without waiting.
    std::optional<KeyEvent> Poll() { return host->WaitKeyEvent(host->Now()); }

    struct Arrival {
        HostTime at;
        KeyEvent event;
        friend bool operator==(const Arrival&, const Arrival&) = default;
    };
    // Halts until the host asks to quit; every key event with the time it came.
    std::vector<Arrival> HaltToTheEnd() {
        std::vector<Arrival> arrivals;
        // The limit of 10000 ends the loop if the host never asks to quit. Halts without a key add
        // nothing to the list but may still move the time on.
        for (int i = 0; i < 10000 && !host->QuitRequested(); ++i)
            if (const auto event = Halt()) arrivals.push_back({host->Now(), *event});
        return arrivals;
    }

    std::ostringstream out, errors;
    testing::FakeScreen screen;
    // Declared last and so destroyed first, while the streams its sinks refer to still exist.
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(HeadlessHostTest, HandsOutOneKeyEventPerCallInOrderWithoutTimePassing) {
    Load("tap A\ntype B\npress Up\nwait 1\n");
    // A capital B needs shift, so 0x2A goes down before 0x30 and comes up after it. The press
    // command sends no release, which makes seven events from three commands.
    const std::vector<KeyEvent> expected = {Down(0x1E), Up(0x1E), Down(0x2A),      Down(0x30),
                                            Up(0x30),   Up(0x2A), Down(0x48, true)};
    for (const KeyEvent& event : expected) {
        EXPECT_EQ(Halt(), event);
        EXPECT_EQ(host->Now(), HostTime(0));
    }
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(1));
}

TEST_F(HeadlessHostTest, PollTakesQueuedKeysButNeverLetsTimePass) {
    Load("tap Esc\nwait 1\n");
    EXPECT_EQ(Poll(), Down(0x01));
    EXPECT_EQ(Poll(), Up(0x01));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Poll(), std::nullopt);
    EXPECT_EQ(host->Now(), HostTime(0));
    // The script still has a tick to go, and polling never asks for it.
    EXPECT_EQ(host->QuitRequested(), std::nullopt);
}

TEST_F(HeadlessHostTest, KeysArriveAtTheTimeTheScriptReached) {
    // A plain number waits in ticks, one with ms in milliseconds, so the arrow key comes between
    // two tick edges.
    Load("wait 3\ntap Esc\nwait 2ms\npress Left\nwait 1\n");
    const std::vector<Arrival> expected = {
        {TimeOfTick(3), Down(0x01)},
        {TimeOfTick(3), Up(0x01)},
        {TimeOfTick(3) + milliseconds(2), Down(0x4B, true)},
    };
    EXPECT_EQ(HaltToTheEnd(), expected);
}

TEST_F(HeadlessHostTest, TimeStopsAtTheProgramsWaitOrTheNextCommandWhicheverIsFirst) {
    Load("wait 55ms\ntap A\nwait 2\nscreen\nwait 1\n");
    // Tick 1 falls at 54.9 ms, before the key.
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(1));
    // This halt aims at tick 2 but stops at 55 ms, where the tap is due. It returns without the
    // key, and the next call hands out the press.
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->Now(), milliseconds(55));
    EXPECT_EQ(Halt(), Down(0x1E));
    EXPECT_EQ(Halt(), Up(0x1E));
    // A long wait of the program ends at the script's next command (tick 3).
    EXPECT_EQ(host->WaitKeyEvent(TimeOfTick(1000)), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(3));
    // ... and at the end of its last wait.
    EXPECT_EQ(host->WaitKeyEvent(TimeOfTick(1000)), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(4));
    EXPECT_EQ(host->QuitRequested(), std::nullopt);
}

TEST_F(HeadlessHostTest, DumpsShowWhatTheProgramMadeOfTheTickAtTheirTime) {
    Load("wait 1\nscreen\nwait 1\n");
    screen.Write(0, 0, "before");
    // The halt ends at tick 1 and leaves that tick's dump to the next wait; otherwise the dump
    // would show the screen before the program had answered the tick.
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(out.str(), "");
    screen.Write(0, 0, "after ");  // the program's answer to tick 1
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(out.str().substr(0, 26), "screen 80x25 tick 1\nafter ");
}

TEST_F(HeadlessHostTest, DumpsReadTheLiveScreen) {
    Load("screen\nattrs\nwait 1\nscreen\nwait 1\n");
    screen.Write(0, 0, "A", 0x4E);
    // Both dumps of tick 0 run in this halt and the last one in the second halt, so A and B each
    // show with their own attribute.
    Halt();
    screen.Write(0, 0, "B", 0x1F);
    Halt();
    const std::string dumps = out.str();
    EXPECT_NE(dumps.find("screen 80x25 tick 0\nA "), std::string::npos);
    EXPECT_NE(dumps.find("attrs 80x25 tick 0\n4E00"), std::string::npos);
    EXPECT_NE(dumps.find("screen 80x25 tick 1\nB "), std::string::npos);
}

TEST_F(HeadlessHostTest, ScriptEndsWhenTheProgramWantsTimeBeyondIt) {
    Load("wait 2\nscreen\n");
    // Tick 2 is the script's whole length, and reaching it does not end the run. The halt further
    // down, which wants tick 3, does.
    EXPECT_EQ(host->WaitKeyEvent(TimeOfTick(2)), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), std::nullopt);
    EXPECT_EQ(Poll(), std::nullopt);  // the screen runs; no time wanted
    EXPECT_EQ(host->QuitRequested(), std::nullopt);
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), ScriptEndedStatus);
    EXPECT_EQ(out.str().substr(out.str().size() - 13), "script ended\n");
    EXPECT_EQ(host->Finish(ScriptEndedStatus), ScriptEndedStatus);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(HeadlessHostTest, AfterTheEndTheExitHandlersWaitsPassAtOnce) {
    Load("wait 1\n");
    HaltToTheEnd();
    ASSERT_EQ(host->QuitRequested(), ScriptEndedStatus);
    // No script time is left, yet the wait does not block: the clock jumps from tick 1 straight to
    // its deadline.
    EXPECT_EQ(host->WaitKeyEvent(TimeOfTick(40)), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(40));
}

TEST_F(HeadlessHostTest, AFailedExpectationStopsTheRunAtOnce) {
    // The first expect runs in the first halt and passes. The second is due at tick 1 and runs in
    // the second halt, when the row has changed; it is the script's third line, which the message
    // names.
    Load("expect 1 1 READY\nwait 1\nexpect 1 1 READY\nscreen\nwait 5\n");
    screen.Write(0, 0, "READY");
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), std::nullopt);
    // The trailing blank overwrites the Y of READY.
    screen.Write(0, 0, "BUSY ");
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), ExpectFailedStatus);
    EXPECT_EQ(errors.str(),
              "test.script:3: expect failed: row 1 from column 1 shows \"BUSY \", not \"READY\"; "
              "the row holds \"BUSY\"\n");
    EXPECT_EQ(out.str(), "");  // nothing after the failure runs
    EXPECT_EQ(host->Finish(ExpectFailedStatus), ExpectFailedStatus);
    EXPECT_EQ(out.str(), "");
}

TEST_F(HeadlessHostTest, WhenTheProgramEndsTheRestRunsAgainstItsLastScreen) {
    Load("wait 1\ntap A\nwait 100\nscreen\nexpect 1 1 Bye\n");
    Halt();
    screen.Write(0, 0, "Bye");
    // The tap finds no program to take it, and the wait of 100 does not move the clock: the dump
    // says tick 1, not 101.
    EXPECT_EQ(host->Finish(0), 0);
    // The waits pass at once: the dump tells the time the program ended.
    EXPECT_EQ(out.str().substr(0, 24), "screen 80x25 tick 1\nBye ");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(HeadlessHostTest, TheProgramsExitCodeStandsUnlessAnExpectationFails) {
    struct Case {
        const char* script;
        int programExit, status;
    };
    // A failed expectation wins over the program's own code, even over 7; when it passes, 0 and 7
    // are returned as they are.
    const Case cases[] = {
        {"wait 5\nexpect 1 1 Bye", 0, 0},
        {"wait 5\nexpect 1 1 Bye", 7, 7},
        {"wait 5\nexpect 1 1 Hello\nscreen", 0, ExpectFailedStatus},
        {"wait 5\nexpect 1 1 Hello", 7, ExpectFailedStatus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The streams belong to the fixture and still hold the text of the case before, which
        // would spoil the checks for empty output.
        out.str("");
        errors.str("");
        Load(c.script);
        screen.Write(0, 0, "Bye");
        EXPECT_EQ(host->Finish(c.programExit), c.status);
        EXPECT_EQ(errors.str().empty(), c.status != ExpectFailedStatus) << errors.str();
        EXPECT_EQ(out.str(), "");  // the screen after a failed expectation does not run
    }
}

TEST_F(HeadlessHostTest, AChecksumThatDiffersStopsTheRunSayingWhere) {
    screen.Write(0, 0, "SAME");
    // The checksum has to be taken before Load, since it becomes part of the script. The line's
    // digits start at offset 16, and the message repeats them.
    const std::string same = ChecksumLine(ScreenChecksum(screen.video));
    Load("wait 1\n" + same + "\nwait 1\n" + same + "\nwait 1\n");
    Halt();
    Halt();  // tick 1: as recorded
    EXPECT_EQ(host->QuitRequested(), std::nullopt) << errors.str();
    screen.Write(0, 0, "DIFF");
    Halt();
    EXPECT_EQ(host->QuitRequested(), ExpectFailedStatus);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%08X", unsigned(ScreenChecksum(screen.video)));
    EXPECT_EQ(errors.str(), "test.script:4: the replay no longer shows what was recorded, at tick "
                            "2: the screen's checksum is " +
                                std::string(shown) + ", the recording's " + same.substr(16) +
                                " (recorded by another version of the program, or edited)\n");
    EXPECT_EQ(host->Finish(0), ExpectFailedStatus);
}

TEST_F(HeadlessHostTest, QuitEndsTheProgramAtItsTimeAndTheRestRunsAfterIt) {
    Load("wait 1\nquit 143\ntap A\nscreen\nwait 5\n");
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), std::nullopt);
    // Asked at the wait that begins at its time; no key of that time reaches the program.
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), 143);
    EXPECT_EQ(out.str(), "");
    // The exit handlers' waits pass at once; then the rest of the script runs.
    host->WaitKeyEvent(TimeOfTick(100));
    screen.Write(0, 0, "LEFT");
    EXPECT_EQ(host->Finish(143), 143);
    EXPECT_EQ(out.str().substr(0, 26), "screen 80x25 tick 100\nLEFT");
}

TEST_F(HeadlessHostTest, ScoresPrintTheTableTheProgramHolds) {
    Load("scores\nwait 1\n");
    // Setting the source after Load is early enough, because the scores command runs only in the
    // halt that follows.
    host->SetTableSource([] { return std::vector<ScoreEntry>{{5, 3, 77, "Cy"}}; });
    Halt();
    EXPECT_EQ(out.str(), "scores tick 0\nscore 5 3 77 \"Cy\"\n");
}

TEST_F(HeadlessHostTest, DiskBehavesAsTheScriptSaysFromItsTime) {
    Load(
        "wait 1\ndisk free 1679\nwait 1\ndisk full\nwait 1\ndisk write-protected\nwait 1\ndisk "
        "not-ready\nwait 1\ndisk ok\nwait 1\n");
    using pc::DiskCondition;
    // One state for each tick from 0 to 5. The free space set at tick 1 stays through the three
    // failing conditions, until disk ok clears it together with the condition.
    const pc::DiskState expected[] = {
        {DiskCondition::Ok, {}},
        {DiskCondition::Ok, 1679},
        {DiskCondition::Full, 1679},
        {DiskCondition::WriteProtected, 1679},
        {DiskCondition::NotReady, 1679},
        {DiskCondition::Ok, {}},  // the file system's own free space again
    };
    for (size_t tick = 0; tick < std::size(expected); ++tick) {
        SCOPED_TRACE(tick);
        // A change counts from its time even before the program's next wait.
        EXPECT_EQ(host->Disk(pc::DiskStep::Create), expected[tick]);
        Halt();
    }
}

TEST_F(HeadlessHostTest, ADiskChangeAfterADumpWaitsForTheDumpsTurn) {
    Load("wait 1\nscreen\ndisk full\nwait 1\n");
    Halt();
    // At tick 1 both commands are due, but the dump stands first and needs a wait to run. A disk
    // change that overtook it would break the script's order.
    EXPECT_EQ(host->Disk(pc::DiskStep::Write).condition, pc::DiskCondition::Ok);
    EXPECT_EQ(out.str(), "");
    Halt();
    EXPECT_EQ(host->Disk(pc::DiskStep::Write).condition, pc::DiskCondition::Full);
    EXPECT_NE(out.str(), "");
}

TEST_F(HeadlessHostTest, AWaitWithoutDeadlineRunsToTheNextCommandOrTheScriptsEnd) {
    Load("wait 100\nscreen\nwait 50\n");
    EXPECT_EQ(host->WaitKeyEvent(pc::NoDeadline), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(100));
    // Tick 150 is the sum of both waits. Arriving there does not end the run; the third wait does,
    // because it finds nothing more to wait for.
    EXPECT_EQ(host->WaitKeyEvent(pc::NoDeadline), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(150));
    EXPECT_NE(out.str().find("screen 80x25 tick 100\n"), std::string::npos);
    EXPECT_EQ(host->WaitKeyEvent(pc::NoDeadline), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), ScriptEndedStatus);
    host->WaitKeyEvent(pc::NoDeadline);  // an exit handler's wait for a key: time stands still
    EXPECT_EQ(host->Now(), TimeOfTick(150));
}

TEST_F(HeadlessHostTest, WakeEveryTickEndsEveryWaitByTheNextTick) {
    Load("wake every-tick\nwait 3\ntap A\nwait 1\n");
    std::vector<HostTime> wakes;
    // Without the wake command the first of these waits would run straight to tick 3, where the
    // tap is the next command.
    for (int i = 0; i < 5; ++i) {
        host->WaitKeyEvent(pc::NoDeadline);
        wakes.push_back(host->Now());
    }
    // Ticks 1 to 3, then the press and the release at tick 3, then tick 4.
    EXPECT_EQ(wakes, (std::vector<HostTime>{TimeOfTick(1), TimeOfTick(2), TimeOfTick(3),
                                            TimeOfTick(3), TimeOfTick(3)}));
    host->WaitKeyEvent(pc::NoDeadline);
    EXPECT_EQ(host->Now(), TimeOfTick(4));
}

TEST_F(HeadlessHostTest, GivesTheMachineThatTheScriptAsksFor) {
    Load("clock 07:30:15.50\nadapter cga\ndelay-loop 123\nwait 1\n");
    // The configuration is read before any wait, as a machine needs it at its start. The .50 of
    // the clock becomes 50 in the last field, hundredths of a second.
    const pc::MachineConfig machine = host->Configuration();
    EXPECT_EQ(machine.adapter, pc::Adapter::Cga);
    EXPECT_EQ(machine.startTime, (pc::TimeOfDay{7, 30, 15, 50}));
    EXPECT_EQ(machine.delayLoopPassesPerTick, 123u);
}

TEST_F(HeadlessHostTest, BeforeTheProgramShowsAnythingTheScreenIsBlank) {
    Script script;
    ScriptError error;
    ASSERT_TRUE(ParseScript("screen\nwait 1\n", script, error));
    // Built by hand, because Load calls Present at once and this test needs a host that was never
    // given a screen.
    HeadlessHost unshown(std::move(script), "test.script", Into(out), Into(errors));
    // A deadline of now is enough to run a dump that is due at time 0.
    unshown.WaitKeyEvent(HostTime(0));
    std::string expected = "screen 80x25 tick 0\n";
    for (int row = 0; row < 25; ++row) expected += std::string(80, ' ') + "\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(HeadlessHostTest, PngWritesTheScreenAsAPngFile) {
    const std::string path = ::testing::TempDir() + "headless_host_test.png";
    // A file left by an earlier run would let the test pass without anything being written.
    std::remove(path.c_str());
    Load("png " + path + "\nwait 1\n");
    screen.Write(0, 0, "PNG");
    Halt();
    EXPECT_EQ(host->QuitRequested(), std::nullopt) << errors.str();
    // Binary mode matters because the signature contains a carriage return and line feed, which
    // text mode changes on some systems. If the file does not open, the eight bytes stay 0 and the
    // comparison fails.
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(HeadlessHostTest, APngThatCannotBeWrittenStopsTheRunNamingTheLine) {
    Load("wait 1\npng /nonexistent-folder/shot.png\nscreen\nwait 1\n");
    Halt();
    Halt();
    EXPECT_EQ(host->QuitRequested(), ExpectFailedStatus);
    // Searching backwards from position 0 tests the beginning only, so the text after the last
    // colon is left open.
    EXPECT_EQ(errors.str().rfind("test.script:2: cannot write /nonexistent-folder/shot.png: ", 0),
              0u)
        << errors.str();
    // The screen command after the png did not run: a file that cannot be written stops the script
    // as a failed expectation does.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace hosts::headless
