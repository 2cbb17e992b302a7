// A terminal that answers no query at all, on a pseudo-terminal whose other end only reads: the
// host gives up waiting for the answers, keeps to the keys of xterm and the Linux console (each
// key released by time), and gives the terminal back with the settings it found.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "hosts/terminal/terminal_host.h"

namespace hosts::terminal {
namespace {

// A pseudo-terminal of 80x50; the test holds the side a terminal would, and never answers.
class SilentTerminal {
  public:
    SilentTerminal() {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 50;
        opened_ = openpty(&terminal_, &device_, nullptr, nullptr, &size) == 0;
    }
    ~SilentTerminal() {
        if (!opened_) return;
        close(device_);
        close(terminal_);
    }
    SilentTerminal(const SilentTerminal&) = delete;
    SilentTerminal& operator=(const SilentTerminal&) = delete;

    bool Opened() const { return opened_; }
    int Device() const { return device_; }  // what the program gets as its terminal
    termios Settings() const {
        termios settings{};
        tcgetattr(device_, &settings);
        return settings;
    }
    // The user types: these bytes go to the program.
    void Type(std::string_view bytes) const {
        [[maybe_unused]] const ssize_t n = write(terminal_, bytes.data(), bytes.size());
    }
    // Everything the program wrote, read until `last` has come (it writes in order, so all
    // before it has come too), or until a generous limit.
    std::string ReadUntil(std::string_view last) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output_.find(last) == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp) {
            pollfd in{terminal_, POLLIN, 0};
            if (poll(&in, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(terminal_, buffer, sizeof buffer);
            if (n > 0) output_.append(buffer, size_t(n));
        }
        return output_;
    }

  private:
    bool opened_ = false;
    int terminal_ = -1, device_ = -1;
    std::string output_;
};

// Standard input and output on `fd` for as long as it lives; nothing may print meanwhile.
class StandardStreamsOn {
  public:
    explicit StandardStreamsOn(int fd) {
        std::fflush(stdout);
        savedIn_ = dup(STDIN_FILENO);
        savedOut_ = dup(STDOUT_FILENO);
        dup2(fd, STDIN_FILENO);
        dup2(fd, STDOUT_FILENO);
    }
    ~StandardStreamsOn() {
        dup2(savedIn_, STDIN_FILENO);
        dup2(savedOut_, STDOUT_FILENO);
        close(savedIn_);
        close(savedOut_);
    }
    StandardStreamsOn(const StandardStreamsOn&) = delete;
    StandardStreamsOn& operator=(const StandardStreamsOn&) = delete;

  private:
    int savedIn_ = -1, savedOut_ = -1;
};

class TermVariable {
  public:
    explicit TermVariable(const char* value) {
        if (const char* old = std::getenv("TERM")) saved_ = old;
        setenv("TERM", value, 1);
    }
    ~TermVariable() {
        if (saved_)
            setenv("TERM", saved_->c_str(), 1);
        else
            unsetenv("TERM");
    }

  private:
    std::optional<std::string> saved_;
};

std::string Describe(const std::optional<pc::KeyEvent>& e) {
    if (!e) return "nothing";
    char text[16];
    std::snprintf(text, sizeof text, "%c%s%02X", e->released ? '-' : '+', e->extended ? "E0 " : "",
                  e->scanCode);
    return text;
}

struct TypedKey {
    const char* bytes;
    std::string press, release;  // as Describe gives them
};

// xterm's and the Linux console's own sequences, a plain letter and a lone Escape.
const TypedKey Keys[] = {
    {"\x1b[A", "+E0 48", "-E0 48"},  // Up
    {"\x1bOP", "+3B", "-3B"},        // F1, xterm
    {"\x1b[[A", "+3B", "-3B"},       // F1, Linux console
    {"a", "+1E", "-1E"},
    {"\x1b", "+01", "-01"},
};

struct SilentCase {
    const char* term;
    std::vector<std::string> queries;  // asked at start-up, the device attributes last
};

const SilentCase Cases[] = {
    {"xterm-256color", {"\x1b[?u", "\x1b[?2026$p", "\x1b[?9001$p", "\x1b[c"}},
    {"linux", {"\x1b[c"}},
};

TEST(SilentTerminal, TheHostGivesUpAskingAndReadsTheLegacyKeys) {
    for (const SilentCase& c : Cases) {
        SCOPED_TRACE(c.term);
        SilentTerminal terminal;
        ASSERT_TRUE(terminal.Opened());
        const termios before = terminal.Settings();

        // Nothing is asserted while the test's output is the pseudo-terminal.
        bool started = false;
        std::string error;
        std::vector<std::string> events;
        {
            TermVariable term(c.term);
            StandardStreamsOn streams(terminal.Device());
            if (std::unique_ptr<pc::Host> host = MakeTerminalHost(error)) {
                started = true;
                for (const TypedKey& key : Keys) {
                    terminal.Type(key.bytes);
                    for (int i = 0; i < 2; ++i)
                        events.push_back(
                            Describe(host->WaitKeyEvent(host->Now() + std::chrono::seconds(5))));
                }
                host->Finish(0);
            }
        }

        ASSERT_TRUE(started) << error;
        std::vector<std::string> expected;
        for (const TypedKey& key : Keys) {
            expected.push_back(key.press);
            expected.push_back(key.release);
        }
        EXPECT_EQ(events, expected);

        const std::string output = terminal.ReadUntil("\x1b[?1049l");
        for (const std::string& query : c.queries)
            EXPECT_NE(output.find(query), std::string::npos) << "not asked: " << query.substr(1);
        // No keyboard protocol was switched on, so none is switched off.
        for (const char* mode : {"\x1b[>", "\x1b[<u", "\x1b[?9001h", "\x1b[?9001l"})
            EXPECT_EQ(output.find(mode), std::string::npos) << "sent: " << (mode + 1);
        ASSERT_NE(output.find("\x1b[?1049l"), std::string::npos)
            << "the main screen never came back";

        const termios after = terminal.Settings();
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(std::string(std::begin(after.c_cc), std::end(after.c_cc)),
                  std::string(std::begin(before.c_cc), std::end(before.c_cc)));
    }
}

}  // namespace
}  // namespace hosts::terminal
