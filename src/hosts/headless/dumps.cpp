/*
 * Renders the text screen and the score table as plain text, reduces the screen to a checksum and
 * compares a stretch of one row with an expected text. The functions read the screen they are
 * given and keep nothing between calls. Characters pass through UTF-32, one element per cell, so
 * columns and lengths count cells; UTF-8 is made only for the output. The checksum works on the
 * raw cell bytes instead.
 */
#include "hosts/headless/dumps.h"

#include <array>

#include "hosts/headless/script_writer.h"
#include "pc/cp437.h"

namespace hosts::headless {
namespace {

std::string Header(std::string_view kind, const pc::VideoState& video, uint64_t tick) {
    return std::string(kind) + " " + std::to_string(pc::TextColumns) + "x" +
           std::to_string(video.rows) + " tick " + std::to_string(tick) + "\n";
}

// The characters of one row (0-based) from `column` (0-based), `count` cells.
std::u32string Cells(const pc::VideoState& video, int row, int column, int count) {
    std::u32string cells;
    for (int x = column; x < column + count; ++x)
        cells += pc::Cp437ToUnicode[video.Character(x, row)];
    return cells;
}

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out += pc::Utf8(c);
    return out;
}

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320).
constexpr auto CrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Eight steps, one per bit of n. For n = 128, seven shifts bring the bit down to 1 and the
        // eighth leaves 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

uint32_t AddToCrc(uint32_t crc, uint8_t byte) {
    return CrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

}  // namespace

uint32_t ScreenChecksum(const pc::VideoState& video) {
    uint32_t crc = AddToCrc(0xFFFFFFFFu, video.rows);
    // Two bytes per cell, character and attribute: 25 rows of 80 columns give 4000 bytes.
    const size_t bytes = size_t(video.rows) * pc::TextColumns * 2;
    for (size_t i = 0; i < bytes; ++i) crc = AddToCrc(crc, video.text[i]);
    return crc ^ 0xFFFFFFFFu;
}

std::string FormatTable(const std::vector<ScoreEntry>& table, uint64_t tick) {
    std::string out = "scores tick " + std::to_string(tick) + "\n";
    for (const ScoreEntry& entry : table) out += ScoreLine(entry) + "\n";
    return out;
}

std::string FormatScreen(const pc::VideoState& video, uint64_t tick) {
    std::string out = Header("screen", video, tick);
    for (int row = 0; row < video.rows; ++row)
        out += Utf8(Cells(video, row, 0, pc::TextColumns)) + "\n";
    return out;
}

std::string FormatAttributes(const pc::VideoState& video, uint64_t tick) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = Header("attrs", video, tick);
    for (int row = 0; row < video.rows; ++row) {
        for (int column = 0; column < pc::TextColumns; ++column) {
            const uint8_t attribute = video.Attribute(column, row);
            out += Hex[attribute >> 4];
            out += Hex[attribute & 0xF];
        }
        out += "\n";
    }
    return out;
}

std::optional<std::string> CheckExpectation(const pc::VideoState& video,
                                            const Expectation& expectation) {
    const std::string where = "row " + std::to_string(expectation.row);
    // The parser allows rows up to the tallest text mode, so the row is tested against the current
    // screen here, before Cells, which checks no bounds.
    if (expectation.row > video.rows)
        return where + " is not on the screen, which has " + std::to_string(video.rows) + " rows";
    const int row = expectation.row - 1, column = expectation.column - 1;
    // The parser has made sure that the text ends by the last column, so this stays inside the
    // row.
    const std::u32string shown = Cells(video, row, column, int(expectation.text.size()));
    if (shown == expectation.text) return std::nullopt;
    std::u32string wholeRow = Cells(video, row, 0, pc::TextColumns);
    // On a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    wholeRow.erase(wholeRow.find_last_not_of(U' ') + 1);
    return where + " from column " + std::to_string(expectation.column) + " shows \"" +
           Utf8(shown) + "\", not \"" + Utf8(expectation.text) + "\"; the row holds \"" +
           Utf8(wholeRow) + "\"";
}

}  // namespace hosts::headless
