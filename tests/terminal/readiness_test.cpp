// The terminal host's one sleep reports what can be read, so that nothing else is tried.
#include "hosts/terminal/readiness.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace hosts::terminal {
namespace {

using namespace std::chrono_literals;

// Owns both ends of a pipe for one test. The ends start at -1 and the destructor closes only what
// is not negative, so neither a failed pipe() nor an end already closed leads to a stray close.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe(ends), 0); }
    ~Pipe() {
        for (int end : ends)
            if (end >= 0) close(end);
    }
    void Write() { ASSERT_EQ(write(ends[1], "x", 1), 1); }
    void CloseWriteEnd() {
        close(ends[1]);
        // Without this the destructor would close the same number again, and by then it could
        // belong to another descriptor.
        ends[1] = -1;
    }
    int ends[2] = {-1, -1};
};

TEST(Readiness, SaysWhichEndCanBeReadOrThatTheTerminalIsGone) {
    struct Case {
        const char* what;
        bool input, signal, inputClosed;
    };
    const Case cases[] = {
        {"nothing came", false, false, false},
        {"input", true, false, false},
        {"a signal", false, true, false},
        {"both", true, true, false},
        {"the terminal hung up", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pipe input, signals;
        if (c.input) input.Write();
        if (c.signal) signals.Write();
        if (c.inputClosed) input.CloseWriteEnd();
        // Something ready ends the sleep at once, long before the timeout; nothing lets it run out.
        const bool something = c.input || c.signal || c.inputClosed;
        // The two timeouts are far apart on purpose: with something ready, a wait that sleeps
        // through its 10 s is a plain failure, while the empty case costs the test only 20 ms.
        const auto timeout = something ? std::chrono::nanoseconds(10s) : 20ms;
        const auto start = std::chrono::steady_clock::now();
        ReadinessWatch watch;
        ASSERT_TRUE(watch.Watch(input.ends[0], signals.ends[0]));
        const Readiness ready = watch.Wait(timeout);
        const bool timedOut = std::chrono::steady_clock::now() - start >= timeout;
        EXPECT_EQ(ready.input, c.input);
        EXPECT_EQ(ready.signals, c.signal);
        EXPECT_EQ(ready.hangUp, c.inputClosed);
        EXPECT_EQ(timedOut, !something);
    }
}

TEST(Readiness, AZeroTimeoutOnlyLooks) {
    Pipe input, signals;
    ReadinessWatch watch;
    ASSERT_TRUE(watch.Watch(input.ends[0], signals.ends[0]));
    EXPECT_FALSE(watch.Wait(0ms).input);
    input.Write();
    EXPECT_TRUE(watch.Wait(0ms).input);
    // Nobody has read the byte, so the end is still readable and this third wait reports it again.
    // Were it reported only once, this call would block for ever.
    EXPECT_TRUE(watch.Wait(std::nullopt).input)
        << "without a timeout it returns as soon as something can be read";
}

TEST(Readiness, SaysSoWhenTheKernelCannotWatchTheInput) {
    // A regular file is always readable, so epoll refuses it.
    std::string path = ::testing::TempDir() + "bloxen-readiness-XXXXXX";
    const int file = mkstemp(path.data());
    ASSERT_GE(file, 0);
    // The open descriptor keeps the file alive without its name, so nothing stays in the directory
    // even if the expectation below fails.
    unlink(path.c_str());
    Pipe signals;
    ReadinessWatch watch;
    EXPECT_FALSE(watch.Watch(file, signals.ends[0]));
    close(file);
}

}  // namespace
}  // namespace hosts::terminal
