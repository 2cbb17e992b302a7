/*
 * Checks the interrupt vectors of a machine powered on with a fake host: where they are stored,
 * how C++ functions get far addresses, and how a timer tick reaches vector 0x1C. The handlers
 * report through the global `calls`, which SetUp clears before each test.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "support/fake_host.h"

namespace pc {
namespace {

int calls = 0;
void CountingHandler() { ++calls; }
void OtherHandler() {}

class Interrupts : public ::testing::Test {
protected:
    void SetUp() override {
        calls = 0;
        PowerOn(host);
    }
    testsupport::FakeHost host;
};

TEST_F(Interrupts, PowerOnInstallsTheBiosHandlers) {
    EXPECT_EQ(GetInterruptVector(0x08).segment, 0xF000);
    EXPECT_EQ(GetInterruptVector(0x09).segment, 0xF000);
    EXPECT_NE(GetInterruptVector(0x08), GetInterruptVector(0x09));
    // Every other vector points at the BIOS's bare return.
    EXPECT_EQ(GetInterruptVector(0x1C), GetInterruptVector(0x00));
    EXPECT_EQ(GetInterruptVector(0x1C), GetInterruptVector(0xFF));
}

TEST_F(Interrupts, VectorsLiveInTheTableAtAddressZero) {
    SetInterruptVector(0x1C, FarPointer{0x1234, 0x5678});
    // A vector takes four bytes, so 0x1C starts at 0x70, with the first half of the FarPointer
    // there and the second at 0x72.
    EXPECT_EQ(ReadWord(0, 0x1C * 4), 0x1234);
    EXPECT_EQ(ReadWord(0, 0x1C * 4 + 2), 0x5678);
    EXPECT_EQ(GetInterruptVector(0x1C), (FarPointer{0x1234, 0x5678}));
}

TEST_F(Interrupts, HandlerAddressesAreStableAndCallable) {
    const FarPointer a = HandlerAddress(CountingHandler);
    EXPECT_EQ(HandlerAddress(CountingHandler), a);
    EXPECT_NE(HandlerAddress(OtherHandler), a);
    CallInterrupt(a);
    EXPECT_EQ(calls, 1);
}

TEST_F(Interrupts, AnAddressWithoutAHandlerReturnsAtOnce) {
    CallInterrupt(FarPointer{0x0003, 0x1000});  // between two handler slots
    CallInterrupt(FarPointer{0x0000, 0x4321});
    EXPECT_EQ(calls, 0);
}

TEST_F(Interrupts, TheTimerTickChainsToInt1C) {
    SetInterruptVector(0x1C, HandlerAddress(CountingHandler));
    host.now = TimeOfTick(3);
    // A single Poll runs all three ticks that are due, one call each.
    Poll();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(TicksSincePowerOn(), 3u);
}

}  // namespace
}  // namespace pc
