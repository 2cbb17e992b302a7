// Any arguments at all (the options in any number and order, file names that look like options,
// empty ones, bytes of every kind) are either taken whole or refused with one line that names
// what is wrong; what is taken does not depend on the order the options came in.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

constexpr std::string_view Options[] = {"--window", "--terminal", "--script", "--record",
                                        "--replay", "--help",     "--version"};

bool TakesFile(std::string_view option) {
    return option == "--script" || option == "--record" || option == "--replay";
}

// An option with the file that goes with it: what may move as one.
using Group = std::vector<std::string>;

class CommandLineFuzzTest : public ::testing::Test {
  protected:
    std::mt19937 random{20261225};

    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); }

    std::string AnyWord() {
        switch (Below(6)) {
            case 0:
                return std::string(Options[Below(std::size(Options))]);
            case 1:
                return Below(2) ? "-" : "";
            case 2:
                return std::string(Options[Below(std::size(Options))]).substr(0, 2 + Below(6));
            case 3: {
                std::string word(1 + Below(12), ' ');
                for (char& c : word) c = char(1 + Below(255));
                return word;
            }
            default:
                return "file" + std::to_string(Below(100));
        }
    }
    std::vector<std::string> AnyArguments() {
        std::vector<std::string> arguments(Below(8));
        for (std::string& argument : arguments)
            argument = Below(2) ? std::string(Options[Below(std::size(Options))]) : AnyWord();
        return arguments;
    }
    // The arguments as options, each with the word after it where it takes a file.
    static std::vector<Group> Grouped(const std::vector<std::string>& arguments) {
        std::vector<Group> groups;
        for (size_t i = 0; i < arguments.size(); ++i) {
            groups.push_back({arguments[i]});
            if (TakesFile(arguments[i]) && i + 1 < arguments.size())
                groups.back().push_back(arguments[++i]);
        }
        return groups;
    }

    static CommandLine Parse(const std::vector<Group>& groups) {
        std::vector<std::string_view> arguments;
        for (const Group& group : groups) arguments.insert(arguments.end(), group.begin(), group.end());
        return ParseCommandLine(arguments);
    }
};

bool Refused(const CommandLine& line) {
    return line.action == CommandLine::Action::UsageError;
}

TEST_F(CommandLineFuzzTest, AnyArgumentsAreTakenWholeOrRefusedWithOneLine) {
    for (int round = 0; round < 3000; ++round) {
        const std::vector<Group> groups = Grouped(AnyArguments());
        const CommandLine line = Parse(groups);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + line.error);
        ASSERT_EQ(Refused(line), !line.error.empty());
        if (Refused(line)) {
            // The line names an argument given, or the option that it is about.
            const bool named = std::ranges::any_of(groups, [&](const Group& group) {
                return std::ranges::any_of(group, [&](const std::string& argument) {
                    return line.error.find("\"" + argument + "\"") != std::string::npos ||
                           (TakesFile(argument) && line.error.starts_with(argument));
                });
            });
            EXPECT_TRUE(named);
            continue;
        }
        // Taken: every option once at most, each file where its option asked for one.
        std::vector<std::string> given;
        for (const Group& group : groups) {
            ASSERT_NE(std::ranges::find(Options, group[0]), std::end(Options));
            ASSERT_EQ(std::ranges::count(given, group[0]), 0);
            ASSERT_EQ(group.size(), TakesFile(group[0]) ? 2u : 1u);
            given.push_back(group[0]);
        }
        const auto fileOf = [&](std::string_view option) {
            const auto it = std::ranges::find_if(groups, [&](const Group& g) { return g[0] == option; });
            return it == groups.end() ? std::string() : (*it)[1];
        };
        EXPECT_EQ(line.scriptPath, fileOf("--script"));
        EXPECT_EQ(line.recordPath, fileOf("--record"));
        EXPECT_EQ(line.replayPath, fileOf("--replay"));
        // In any other order, the same.
        std::vector<Group> shuffled = groups;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const CommandLine again = Parse(shuffled);
        EXPECT_EQ(again.action, line.action);
        EXPECT_EQ(again.host, line.host);
        EXPECT_EQ(again.scriptPath, line.scriptPath);
        EXPECT_EQ(again.recordPath, line.recordPath);
        EXPECT_EQ(again.replayPath, line.replayPath);
        // And with any of the options left out, still taken.
        if (!groups.empty()) {
            shuffled.pop_back();
            EXPECT_FALSE(Refused(Parse(shuffled)));
        }
    }
}

}  // namespace
}  // namespace app
