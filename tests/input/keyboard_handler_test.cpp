// The INT 9 handler: the queue's limits, the held list's limit, Alt, prefix bytes, and what it
// owes the controllers for every byte, so that the next one comes in.
#include <gtest/gtest.h>

#include "driver_fixture.h"

namespace input::testing {
namespace {

constexpr uint8_t AltKey = testsupport::scan::Alt, LeftKey = testsupport::scan::Left;
constexpr uint8_t AKey = pc::MakeCode("A"), BKey = pc::MakeCode("B");

TEST_F(DriverTest, GetKeyOnAnEmptyQueueGivesZero) {
    EXPECT_EQ(GetKey(), 0);
}

TEST_F(DriverTest, QueueHoldsFifteenCodesAndDropsTheSixteenth) {
    std::vector<uint8_t> pressed;
    for (uint8_t code = 2; code < 2 + 16; ++code) {
        Press(code);
        pressed.push_back(code);
    }
    EXPECT_EQ(keyboardDriver.heldCount, 16);  // held, though its code found no room
    pressed.pop_back();
    EXPECT_EQ(DrainQueue(), pressed);
}

TEST_F(DriverTest, QueueMakesRoomAgainAsCodesAreTaken) {
    for (int i = 0; i < 20; ++i) PutKey(uint8_t(10 + i));
    EXPECT_EQ(GetKey(), 10);
    PutKey(99);
    std::vector<uint8_t> expected;
    for (int i = 1; i < 15; ++i) expected.push_back(uint8_t(10 + i));
    expected.push_back(99);
    EXPECT_EQ(DrainQueue(), expected);
}

TEST_F(DriverTest, WithSixteenKeysHeldAFurtherKeyIsNeitherQueuedNorRepeated) {
    for (uint8_t code = 2; code < 2 + 16; ++code) Press(code);
    DrainQueue();
    Press(AKey);
    EXPECT_EQ(keyboardDriver.heldCount, 16);
    EXPECT_EQ(GetKey(), 0);
    for (int i = 0; i < 4; ++i) Tick();
    for (uint8_t code : DrainQueue()) EXPECT_NE(code, AKey);

    // Once a key is up there is room, and the next make of the ignored key is a press.
    Release(2);
    Press(AKey);
    EXPECT_EQ(DrainQueue(), std::vector<uint8_t>{AKey});
}

struct AltCase {
    const char* name;
    bool extended;  // right Alt comes with an E0 prefix
};

inline void PrintTo(const AltCase& c, std::ostream* os) {
    *os << c.name;
}

class AltKeys : public DriverTest, public ::testing::WithParamInterface<AltCase> {};

TEST_P(AltKeys, AltIsTrackedAcrossACaptureChange) {
    const bool extended = GetParam().extended;
    Press(AltKey, extended);
    EXPECT_TRUE(keyboardDriver.altHeld);
    SetKeyboardCapture(false);
    Release(AltKey, extended);  // the BIOS has it now
    EXPECT_TRUE(keyboardDriver.altHeld);
    SetKeyboardCapture(true);
    EXPECT_TRUE(keyboardDriver.altHeld);
    Release(AltKey, extended);  // a release whose press was forgotten still clears it
    EXPECT_FALSE(keyboardDriver.altHeld);
    Press(AltKey, extended);
    EXPECT_TRUE(keyboardDriver.altHeld);
    Release(AltKey, extended);
    EXPECT_FALSE(keyboardDriver.altHeld);
}

INSTANTIATE_TEST_SUITE_P(BothAlts, AltKeys,
                         ::testing::Values(AltCase{"Left", false}, AltCase{"Right", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, AltSetsAltHeldEvenWithTheHeldListFull) {
    for (uint8_t code = 2; code < 2 + 16; ++code) Press(code);
    Press(AltKey);
    EXPECT_TRUE(keyboardDriver.altHeld);
}

TEST_F(DriverTest, GreyKeysQueueTheKeypadCodes) {
    Press(LeftKey, true);
    EXPECT_EQ(DrainQueue(), std::vector<uint8_t>{LeftKey});
    ASSERT_EQ(keyboardDriver.heldCount, 1);
    EXPECT_EQ(keyboardDriver.HeldKeys[0].code, LeftKey);
    Release(LeftKey, true);
    EXPECT_EQ(keyboardDriver.heldCount, 0);
}

TEST_F(DriverTest, WhileCaptureIsOnTheBiosSeesNoKey) {
    const uint16_t tail = pc::ReadWord(0x40, 0x1C);
    const uint8_t shiftFlags = pc::ReadByte(0x40, 0x17);
    Press(AltKey);
    Press(AKey);
    EXPECT_EQ(pc::ReadWord(0x40, 0x1C), tail);
    EXPECT_EQ(pc::ReadByte(0x40, 0x17), shiftFlags);
}

struct ControllerCase {
    const char* name;
    std::vector<pc::KeyEvent> events;
    std::vector<uint8_t> queued;  // what the events queue
    int held;                     // keys they leave held
};

inline void PrintTo(const ControllerCase& c, std::ostream* os) {
    *os << c.name;
}

class ControllerDuties : public DriverTest, public ::testing::WithParamInterface<ControllerCase> {};

// Without its acknowledge or its end of interrupt, the byte after the first would be lost: a
// prefixed key's own code, or the next key.
TEST_P(ControllerDuties, EveryByteLetsTheNextOneIn) {
    const ControllerCase& c = GetParam();
    for (const pc::KeyEvent& event : c.events) Send(event);
    Press(BKey);
    std::vector<uint8_t> queued = c.queued;
    queued.push_back(BKey);
    EXPECT_EQ(DrainQueue(), queued);
    EXPECT_EQ(keyboardDriver.heldCount, c.held + 1);
}

constexpr pc::KeyEvent AMake{AKey, false, false, 0}, ABreak{AKey, false, true, 0};
constexpr pc::KeyEvent LeftMake{LeftKey, true, false, 0}, LeftBreak{LeftKey, true, true, 0};
INSTANTIATE_TEST_SUITE_P(
    Events, ControllerDuties,
    ::testing::Values(ControllerCase{"Make", {AMake}, {AKey}, 1},
                      ControllerCase{"Break", {AMake, ABreak}, {AKey}, 0},
                      ControllerCase{"PrefixedMake", {LeftMake}, {LeftKey}, 1},
                      ControllerCase{"PrefixedBreak", {LeftMake, LeftBreak}, {LeftKey}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, AcknowledgeLeavesTheOtherControlBitsAsTheyWere) {
    pc::SpeakerOn(750);  // sets the speaker bits of port 0x61
    const uint8_t control = pc::In(0x61);
    Press(AKey);
    EXPECT_EQ(pc::In(0x61), control);
}

}  // namespace
}  // namespace input::testing
