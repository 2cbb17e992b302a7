// Starting and stopping the driver, and switching the keyboard between the game and the BIOS.
#include <gtest/gtest.h>

#include "driver_fixture.h"

namespace input::testing {
namespace {

constexpr uint8_t LeftKey = testsupport::scan::Left, AKey = pc::MakeCode("A");

int chainedTicks = 0;
// Stands in for a tick handler that was installed before the driver. A handler is a plain
// function, so its count is a global, and a test that reads it must set it to zero first.
void CountingTickHandler() {
    ++chainedTicks;
}

// Switching the capture off and on empties both the queue and the held list, although the key is
// still down. The driver no longer knows the key, so three ticks pass without a code.
TEST_F(DriverTest, CaptureOffAndOnForgetsHeldKeysAndTheNextMakeIsANewPress) {
    Press(LeftKey);
    Tick();
    Tick();
    SetKeyboardCapture(false);
    SetKeyboardCapture(true);
    EXPECT_EQ(keyboardDriver.heldCount, 0);
    EXPECT_EQ(GetKey(), 0);

    std::vector<Code> log;
    TicksCollecting(3, log);
    EXPECT_TRUE(log.empty());

    Press(LeftKey);  // the keyboard's typematic make of the key still down
    Collect(log);
    TicksCollecting(4, log);
    // The make at tick 5 finds no entry in the held list and counts as a new press: queued at
    // once, then repeated four ticks later, at 9.
    const std::vector<Code> expected = {{5, LeftKey}, {9, LeftKey}};
    EXPECT_EQ(log, expected);
}

// The fixture has already turned the capture on, so this call changes no state of the capture, yet
// it must still clear the queue and the held list.
TEST_F(DriverTest, CaptureOnEmptiesTheQueueEveryTime) {
    Press(AKey);
    Press(LeftKey);
    SetKeyboardCapture(true);
    EXPECT_EQ(GetKey(), 0);
    EXPECT_EQ(keyboardDriver.heldCount, 0);
    EXPECT_TRUE(keyboardDriver.captureOn);
}

TEST_F(DriverTest, CaptureOffEmptiesTheBiosBufferByMovingTheTailToTheHead) {
    SetKeyboardCapture(false);
    EXPECT_FALSE(keyboardDriver.captureOn);
    Press(AKey);
    Release(AKey);
    Press(AKey);
    const uint16_t head = pc::ReadWord(0x40, 0x1A);
    // The buffer must hold something here, or the checks below would pass without anything having
    // been emptied.
    ASSERT_NE(pc::ReadWord(0x40, 0x1C), head);

    // The capture is off already; the call must empty the buffer all the same. The head stays
    // where it was and the tail moves to it, which the BIOS reads as no key waiting.
    SetKeyboardCapture(false);
    EXPECT_EQ(pc::ReadWord(0x40, 0x1A), head);
    EXPECT_EQ(pc::ReadWord(0x40, 0x1C), head);
    pc::Registers regs;
    // Function 1 of INT 16h looks for a key without taking it; the zero flag set means there is
    // none.
    regs.set_ah(0x01);
    pc::Int16(regs);
    EXPECT_TRUE(regs.zero);
}

TEST_F(DriverTest, KeysReachTheBiosWhileCaptureIsOff) {
    SetKeyboardCapture(false);
    Press(AKey);
    EXPECT_EQ(GetKey(), 0);
    pc::Registers regs;
    regs.set_ah(0x01);
    pc::Int16(regs);
    ASSERT_FALSE(regs.zero);
    EXPECT_EQ(regs.al(), 'a');
}

// The host hears when the game starts and stops reading the players' keys, once for each change.
TEST_F(DriverTest, TheHostHearsWhatTheKeyboardIsReadFor) {
    using enum pc::KeyboardUse;
    EXPECT_EQ(host.keyboardUses, (std::vector{Game}));  // capture on in the set-up
    SetKeyboardCapture(false);
    SetKeyboardCapture(true);
    // The capture is on already, so this call adds no entry: four are expected, the one from the
    // set-up included.
    SetKeyboardCapture(true);
    SetKeyboardCapture(false);
    EXPECT_EQ(host.keyboardUses, (std::vector{Game, Dialogs, Game, Dialogs}));
}

// Does without the fixture, because the vectors have to be seen before the driver starts. Starting
// saves both vectors but replaces 0x1C alone; 0x09 changes hands with the capture, and the restore
// at the end puts both back.
TEST(KeyboardDriverLifecycle, VectorTableFromStartToEnd) {
    testsupport::FakeHost host;
    pc::PowerOn(host);
    // The driver's state is one global that outlives a test, so it is cleared before each start.
    keyboardDriver = {};
    const pc::FarPointer biosKeyboard = pc::GetInterruptVector(0x09);
    const pc::FarPointer userTick = pc::HandlerAddress(CountingTickHandler);
    // Must come before InitKeyboardDriver, which saves the handler it finds as the one to chain
    // to.
    pc::SetInterruptVector(0x1C, userTick);
    const pc::FarPointer ours9 = pc::HandlerAddress(KeyboardHandler);
    const pc::FarPointer ours1C = pc::HandlerAddress(RepeatTickHandler);

    InitKeyboardDriver();
    EXPECT_EQ(keyboardDriver.savedInt9Vector, biosKeyboard);
    EXPECT_EQ(keyboardDriver.savedInt1CVector, userTick);
    EXPECT_EQ(pc::GetInterruptVector(0x09), biosKeyboard);
    EXPECT_EQ(pc::GetInterruptVector(0x1C), ours1C);
    EXPECT_FALSE(keyboardDriver.captureOn);
    EXPECT_EQ(keyboardDriver.repeatRate, 1);

    SetKeyboardCapture(true);
    EXPECT_EQ(pc::GetInterruptVector(0x09), ours9);
    SetKeyboardCapture(false);
    EXPECT_EQ(pc::GetInterruptVector(0x09), biosKeyboard);
    SetKeyboardCapture(true);

    RestoreKeyboardVectors();  // with the capture still on
    EXPECT_EQ(pc::GetInterruptVector(0x09), biosKeyboard);
    EXPECT_EQ(pc::GetInterruptVector(0x1C), userTick);
}

TEST(KeyboardDriverLifecycle, TheTickChainsToTheHandlerFoundAtStartWhateverTheCapture) {
    testsupport::FakeHost host;
    pc::PowerOn(host);
    keyboardDriver = {};
    pc::SetInterruptVector(0x1C, pc::HandlerAddress(CountingTickHandler));
    InitKeyboardDriver();
    chainedTicks = 0;

    // One tick each with the capture off, on and off again. The earlier handler must run in all
    // three.
    pc::Halt();
    SetKeyboardCapture(true);
    pc::Halt();
    SetKeyboardCapture(false);
    pc::Halt();
    EXPECT_EQ(pc::TicksSincePowerOn(), 3u);
    EXPECT_EQ(chainedTicks, 3);
}

}  // namespace
}  // namespace input::testing
