/*
 * Checks, table by table, how arguments become a CommandLine, how a host is picked, and what the
 * version and usage texts say. Rows pass through Parse into ParseCommandLine, and the HostChoice
 * that comes out is the same type that ChooseHost takes, along with two flags about the machine.
 * Rows that should be taken expect an empty error, and rows that should be refused expect the
 * exact message. The display test works on the environment of the test process itself, so each of
 * its rows sets or clears both variables before asking.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

using Action = CommandLine::Action;

// Takes the vector by value so that a row's list can be passed as it is. The views point at string
// literals, which outlive the call and the result.
CommandLine Parse(std::vector<std::string_view> arguments) {
    return ParseCommandLine(arguments);
}

TEST(ParseCommandLine, ChoosesWhatEachOptionAsks) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        HostChoice host;
        // The two defaults let a row stop after scriptPath. A row that expects a recording must
        // still write an empty scriptPath first, because the fields are filled by position.
        std::string scriptPath, recordPath = "", replayPath = "";
    };
    // --script takes the next word whatever it looks like: "--script --window" gives the Script
    // host with the path "--window", not the Window host. Help and version leave the host at
    // Automatic.
    const Case cases[] = {
        {{}, Action::Run, HostChoice::Automatic, ""},
        {{"--window"}, Action::Run, HostChoice::Window, ""},
        {{"--terminal"}, Action::Run, HostChoice::Terminal, ""},
        {{"--script", "session.txt"}, Action::Run, HostChoice::Script, "session.txt"},
        {{"--script", "-"}, Action::Run, HostChoice::Script, "-"},
        {{"--script", "--window"}, Action::Run, HostChoice::Script, "--window"},  // a file's name
        {{"--help"}, Action::Help, HostChoice::Automatic, ""},
        {{"--version"}, Action::Version, HostChoice::Automatic, ""},
        // A recording of any session, in either order.
        {{"--record", "r.keys"}, Action::Run, HostChoice::Automatic, "", "r.keys"},
        {{"--terminal", "--record", "r.keys"}, Action::Run, HostChoice::Terminal, "", "r.keys"},
        {{"--record", "r.keys", "--window"}, Action::Run, HostChoice::Window, "", "r.keys"},
        {{"--script", "s", "--record", "r"}, Action::Run, HostChoice::Script, "s", "r"},
        // A replay where there is a display, or where it is asked for.
        {{"--replay", "r.keys"}, Action::Run, HostChoice::Automatic, "", "", "r.keys"},
        {{"--window", "--replay", "r"}, Action::Run, HostChoice::Window, "", "", "r"},
        {{"--replay", "r", "--terminal"}, Action::Run, HostChoice::Terminal, "", "", "r"},
    };
    for (const Case& c : cases) {
        // The row without arguments has no first element to print, hence the check before
        // indexing.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments[0]));
        const CommandLine line = Parse(c.arguments);
        // The error is printed on a mismatch because it tells why a row that should be taken was
        // refused.
        EXPECT_EQ(line.action, c.action) << line.error;
        EXPECT_EQ(line.host, c.host);
        EXPECT_EQ(line.scriptPath, c.scriptPath);
        EXPECT_EQ(line.recordPath, c.recordPath);
        EXPECT_EQ(line.replayPath, c.replayPath);
        EXPECT_EQ(line.error, "");
    }
}

TEST(ParseCommandLine, AnythingElseIsAUsageErrorOfOneLine) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string error;
    };
    // In a clash the later argument is named first, then the earlier one it cannot join. In
    // "--window --replay a --terminal" the replay fits the window, so the clash reported for
    // --terminal is with --window. An empty file name gives the same message as a missing one.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"-h"}, "unknown argument \"-h\""},
        {{"game.txt"}, "unknown argument \"game.txt\""},
        {{""}, "unknown argument \"\""},
        {{"--script"}, "--script needs a FILE (\"-\" for standard input)"},
        {{"--script", ""}, "--script needs a FILE (\"-\" for standard input)"},
        {{"--record"}, "--record needs a FILE"},
        {{"--replay", ""}, "--replay needs a FILE"},
        {{"--window", "--terminal"}, "\"--terminal\" cannot go with \"--window\""},
        {{"--script", "a.txt", "b.txt"}, "unknown argument \"b.txt\""},
        {{"--script", "a", "--terminal"}, "\"--terminal\" cannot go with \"--script\""},
        {{"--help", "--version"}, "\"--version\" cannot go with \"--help\""},
        {{"--version", "--window"}, "\"--window\" cannot go with \"--version\""},
        {{"--record", "a", "--help"}, "\"--help\" cannot go with \"--record\""},
        {{"--record", "a", "--record", "b"}, "\"--record\" is given twice"},
        {{"--replay", "a", "--script", "b"}, "\"--script\" cannot go with \"--replay\""},
        {{"--replay", "a", "--record", "b"}, "\"--record\" cannot go with \"--replay\""},
        {{"--replay", "a", "--replay", "b"}, "\"--replay\" is given twice"},
        {{"--window", "--replay", "a", "--terminal"},
         "\"--terminal\" cannot go with \"--window\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, Action::UsageError);
        EXPECT_EQ(line.error, c.error);
        // Not implied by the comparison above: a row whose expected text itself held a line break
        // would pass there and fail here.
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
    }
}

TEST(ChooseHost, AWindowOnlyWhereThereIsADisplayAndTheWindowHostIsInstalled) {
    struct Case {
        HostChoice choice;
        bool display, windowInstalled;
        HostKind kind;
    };
    // Automatic is tried with all four pairs of flags, and only true with true gives Window. An
    // explicit choice wins over the flags, even when both are false.
    const Case cases[] = {
        {HostChoice::Automatic, true, true, HostKind::Window},
        {HostChoice::Automatic, false, true, HostKind::Terminal},
        {HostChoice::Automatic, true, false, HostKind::Terminal},
        {HostChoice::Automatic, false, false, HostKind::Terminal},
        // Asked for, a host is tried whatever is there, so that its failure is told.
        {HostChoice::Window, false, false, HostKind::Window},
        {HostChoice::Terminal, true, true, HostKind::Terminal},
        {HostChoice::Script, true, true, HostKind::Headless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.choice) << c.display << c.windowInstalled);
        EXPECT_EQ(ChooseHost(c.choice, c.display, c.windowInstalled), c.kind);
    }
}

TEST(DisplayAvailable, LooksAtDisplayAndWaylandDisplay) {
    struct Case {
        const char* display;
        const char* wayland;
        bool available;
    };
    // A null pointer means the variable is unset, and "" means set but empty. Both count as no
    // display, so {"", "wayland-0"} is available through the second variable alone.
    const Case cases[] = {
        {nullptr, nullptr, false}, {":0", nullptr, true},   {nullptr, "wayland-0", true},
        {"", "", false},           {"", "wayland-0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.display ? c.display : "unset") << " "
                                        << (c.wayland ? c.wayland : "unset"));
        // The first element spells out std::pair so that the list's type can be deduced from it;
        // the second then takes the same type.
        for (const auto& [name, value] :
             {std::pair{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland}}) {
            // Without the unset branch, ":0" from the second row would still be there in the
            // third, which would then pass without WAYLAND_DISPLAY being looked at.
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(DisplayAvailable(), c.available);
    }
}

TEST(CommandLineTexts, VersionAndUsage) {
    EXPECT_EQ(VersionLine(), "BLOXEN! version 1.13.102003");
    const std::string usage = Usage("bloxen-classic");
    // rfind with position 0 can match only at the start, so this is a prefix test: it gives 0 or
    // npos.
    EXPECT_EQ(usage.rfind("usage: bloxen-classic [--window | --terminal | --script FILE] "
                          "[--record FILE]\n"
                          "                      [--window | --terminal] --replay FILE\n"
                          "                      --help | --version\n",
                          0),
              0u)
        << usage;
    for (const char* option : {"--window", "--terminal", "--script FILE", "--record FILE",
                               "--replay FILE", "--help", "--version"}) {
        SCOPED_TRACE(option);
        // The line break and exactly two spaces pick out the option's own description line. The
        // usage lines at the top cannot match, since they begin with "usage:" or with a deeper
        // indent.
        EXPECT_NE(usage.find(std::string("\n  ") + option), std::string::npos);
    }
}

}  // namespace
}  // namespace app
