/*
 * Checks what the headless host makes of a screen or a score table: the character dump, the
 * attribute dump, the checksum, the score lines and the message of a failed expectation. Each
 * screen test fills a FakeScreen and passes its video state to the function under test, so no host
 * or script is involved. Cells that are not written hold 0 as character and as attribute, and
 * several expected strings depend on that. FakeScreen counts rows and columns from 0,
 * CheckExpectation from 1.
 */
#include "hosts/headless/dumps.h"

#include <gtest/gtest.h>

#include "fake_screen.h"

namespace hosts::headless {
namespace {

using testing::FakeScreen;

const std::string Blank80(80, ' ');

TEST(FormatScreen, PrintsEveryCellOfEveryRowAsItsUnicodeCharacter) {
    FakeScreen screen(2);
    // Five cells are written, so 75 blanks fill the rest of the first row.
    screen.Write(0, 0, "\xC9\xCD\x01 A");  // ╔═☺ A
    screen.Write(79, 1, "\xDB");           // █ in the last cell
    // Code 0 (the cells not written) shows as a blank.
    const std::string expected =
        "screen 80x2 tick 42\n"
        "\xE2\x95\x94\xE2\x95\x90\xE2\x98\xBA A" +
        Blank80.substr(5) + "\n" + Blank80.substr(1) + "\xE2\x96\x88\n";
    EXPECT_EQ(FormatScreen(screen.video, 42), expected);
}

TEST(FormatScreen, ShowsAllRowsOfA50RowScreen) {
    FakeScreen screen(50);
    screen.Write(0, 49, "last");
    const std::string dump = FormatScreen(screen.video, 0);
    EXPECT_EQ(dump.substr(0, dump.find('\n')), "screen 80x50 tick 0");
    // One line for the header and one for each of the 50 rows.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 51);
    EXPECT_EQ(dump.substr(dump.size() - 81), "last" + Blank80.substr(4) + "\n");
}

TEST(FormatAttributes, PrintsTwoUpperCaseHexDigitsPerCell) {
    FakeScreen screen(2);
    screen.Write(0, 0, "ab", 0x1F);
    screen.Write(2, 0, "c", 0xAE);
    screen.Write(79, 1, "z", 0x70);
    // Three written cells give six digits; the other 77 cells of the row give 154 zeros.
    const std::string expected =
        "attrs 80x2 tick 7\n"
        "1F1FAE" +
        std::string(154, '0') + "\n" + std::string(158, '0') + "70\n";
    EXPECT_EQ(FormatAttributes(screen.video, 7), expected);
}

TEST(ScreenChecksum, IsTheCrc32OfTheRowsAndEveryCellShown) {
    FakeScreen screen(2);
    // The CRC-32 of zip and PNG over the byte 2, then 320 zero bytes.
    const uint32_t blank = ScreenChecksum(screen.video);
    EXPECT_EQ(blank, 0x240B392Au);  // zlib.crc32(bytes([2]) + bytes(320))
    // Any character, any attribute and the number of rows count; cells below the rows do not.
    screen.Write(79, 1, "x");
    const uint32_t character = ScreenChecksum(screen.video);
    // The same character is written again, so only the attribute byte can change the sum.
    screen.Write(79, 1, "x", 0x70);
    const uint32_t attribute = ScreenChecksum(screen.video);
    EXPECT_NE(character, blank);
    EXPECT_NE(attribute, character);
    // Row index 2 is the third row, and the screen shows two. The cells exist all the same, as
    // FakeScreen reserves pc::MaxTextRows rows.
    screen.Write(0, 2, "hidden");
    EXPECT_EQ(ScreenChecksum(screen.video), attribute);
    screen.video.rows = 3;
    EXPECT_NE(ScreenChecksum(screen.video), attribute);
}

TEST(FormatTable, PrintsEachEntryAsAScoreLine) {
    const std::vector<ScoreEntry> table = {{1, 1, 500, "Ann"}, {2, 10, -3, ""}};
    EXPECT_EQ(FormatTable(table, 9),
              "scores tick 9\nscore 1 1 500 \"Ann\"\nscore 2 10 -3 \"\"\n");
}

TEST(CheckExpectation, PassesWhenTheRowShowsTheTextFromTheColumn) {
    FakeScreen screen;
    screen.Write(4, 2, "\xC9\xCD BLOXEN!");
    struct Case {
        int row, column;
        std::u32string text;
    };
    // The text written at column 4, row 2 counted from 0 is at row 3, column 5 here. Column 8 is
    // then the B, and column 1 takes in four unwritten cells before the corner.
    const Case cases[] = {
        {3, 5, U"\u2554\u2550 BLOXEN!"},
        {3, 8, U"BLOX"},
        {3, 1, U"    \u2554"},  // unwritten cells (code 0) match blanks
        {1, 1, std::u32string(80, U' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(CheckExpectation(screen.video, {c.row, c.column, c.text}), std::nullopt);
    }
}

TEST(CheckExpectation, FailsWithWhatTheRowShows) {
    FakeScreen screen;
    screen.Write(0, 0, "BLOXEN! version 1.13");
    // Column 9 is the v, after the seven characters of BLOXEN! and a blank. The message cuts the
    // shown part to the length of the expected text and gives the row without its trailing blanks.
    const auto wrong = CheckExpectation(screen.video, {1, 9, U"vers1on"});
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(*wrong,
              "row 1 from column 9 shows \"version\", not \"vers1on\"; the row holds \"BLOXEN! "
              "version 1.13\"");

    // The text is on the row, but one column further left; a match elsewhere does not count.
    const auto shifted = CheckExpectation(screen.video, {1, 2, U"BLOXEN"});
    ASSERT_TRUE(shifted.has_value());
    EXPECT_NE(shifted->find("shows \"LOXEN!\""), std::string::npos);

    EXPECT_TRUE(CheckExpectation(screen.video, {2, 1, U"B"}).has_value());
}

TEST(CheckExpectation, FailsForARowBelowTheScreen) {
    FakeScreen screen(25);
    // A blank would match an unwritten cell, so the failure can only come from the missing row.
    const auto missing = CheckExpectation(screen.video, {26, 1, U" "});
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(*missing, "row 26 is not on the screen, which has 25 rows");
}

}  // namespace
}  // namespace hosts::headless
