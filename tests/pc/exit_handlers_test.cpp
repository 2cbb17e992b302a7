// The exit handlers: run once, the last registered first, whether the program leaves early or a
// library ends the process with exit() behind its back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "pc/machine.h"
#include "support/fake_host.h"

namespace pc {
namespace {

void SayA() {
    (void)!write(STDERR_FILENO, "a", 1);
}
void SayB() {
    (void)!write(STDERR_FILENO, "b", 1);
}

class ExitHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PowerOn(host);
        AtExit(SayA);
        AtExit(SayB);
    }
    testsupport::FakeHost host;
};

TEST_F(ExitHandlersTest, LeavingEarlyRunsThemLastFirstAndEndsWithTheHostsStatus) {
    EXPECT_EXIT(LeaveEarly(7), ::testing::ExitedWithCode(7), "^ba$");
}

TEST_F(ExitHandlersTest, AnExitThatTheProgramDidNotChooseRunsThemToo) {
    EXPECT_EXIT(
        {
            std::atexit(RunExitHandlers);
            std::exit(1);  // as a display library does when its display went away
        },
        ::testing::ExitedWithCode(1), "^ba$");
}

TEST_F(ExitHandlersTest, TheyRunOnceWhateverComesAfter) {
    EXPECT_EXIT(
        {
            std::atexit(RunExitHandlers);
            LeaveEarly(0);  // ends through exit(), which finds nothing left to run
        },
        ::testing::ExitedWithCode(0), "^ba$");
}

}  // namespace
}  // namespace pc
