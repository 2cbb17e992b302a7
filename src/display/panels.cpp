/*
 * Draws the text around the wells at positions derived from each player's wellColumn and from
 * whether the screen has 50 rows. Score, speed and key legend go through MoveCursor and WriteText;
 * the next piece and the statistics place their cells with WriteAt, taking the shape from rotation
 * 0 in the piece catalogue. They share the console's text attribute, which the coloured parts
 * change and then set back to 7.
 */
#include "display/panels.h"

#include <array>
#include <string>
#include <string_view>

#include "display/console.h"
#include "display/playfield.h"
#include "display/screen.h"
#include "engine/piece_catalogue.h"
#include "engine/settings.h"
#include "pc/cp437.h"

namespace display {

using engine::gameSettings;
using pc::operator""_cp437;

namespace {

constexpr uint8_t NormalAttribute = 7;
constexpr std::string_view BoxBlanks = "          ";           // the next-piece box is 10 wide
constexpr std::string_view StatisticsBlanks = "            ";  // a statistics line is 12 wide
constexpr int BoxRows = 3;
constexpr int StatisticsOffset = 13;  // from wellColumn
constexpr int LegendLines = 5;

// Indexed by lastPlayer, so entry 0 serves one player. The widest line has 76 characters, from
// column 4 to 79; reaching column 80 would make WriteText wrap.
constexpr std::array<std::array<std::string_view, LegendLines>, engine::MaxPlayers> KeyLegend = {{
    {
        "Player 1: ←-Move left"_cp437,
        "          →-Move right"_cp437,
        "        5,8-Rotate block"_cp437,
        "          ↓-Drop block"_cp437,
        "          0-New 3-S 9-T "_cp437,
    },
    {
        "Player 2: J-Move Left     Player 1: ←-Move left"_cp437,
        "          L-Move right              →-Move right"_cp437,
        "        I,K-Rotate block          5,8-Rotate block"_cp437,
        "        M,,-Drop block              ↓-Drop block"_cp437,
        "          N-New P-S O-T             0-New 3-S 9-T "_cp437,
    },
    {
        "Player 3: A-Move left     Player 2: J-Move left     Player 1: ←-Move left"_cp437,
        "          D-Move right              L-Move right              →-Move right"_cp437,
        "        W,S-Rotate block          I,K-Rotate block          5,8-Rotate block"_cp437,
        "        Z,X-Drop block            M,,-Drop block              ↓-Drop block"_cp437,
        "       CAPS-New C-S E-T             N-New P-S O-T             0-New 3-S 9-T "_cp437,
    },
}};
constexpr std::array<uint8_t, engine::MaxPlayers> KeyLegendColumn = {30, 13, 4};

bool FiftyRows() {
    return gameSettings.screenMode == 1;
}

std::string RightAligned(uint32_t value, size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// With Normal only the seven tetrominoes come, three rows apart, each with its picture; the
// other modes stack all 29 types on consecutive rows.
int StatisticsRow(uint8_t player, int type) {
    const bool normal = gameSettings.options[player].mode == engine::Normal;
    // Type 2 on 50 rows, where row 0 of the well is screen row 10, lands on row 16 with Normal and
    // on row 12 otherwise.
    return WellTopRow() + (normal ? 3 * type : type);
}

void DrawStatisticsLine(uint8_t player, uint8_t type, uint32_t count) {
    const std::string countText = RightAligned(count, 4);
    const int x = gameSettings.wellColumn[player] + StatisticsOffset;
    const int y = StatisticsRow(player, type);
    // Also covers the two rows below, which other modes give to the next types.
    for (int i = 0; i < BoxRows; ++i) WriteAt(uint8_t(x), uint8_t(y + i), StatisticsBlanks);
    // The statistics go with the next-piece switch.
    if (!gameSettings.options[player].showNext) return;

    if (!gameSettings.colourOn) {
        // Ten characters from x + 2 fill the line to its twelfth column; type 0 is shown as number
        // 1.
        WriteAt(uint8_t(x + 2), uint8_t(y), RightAligned(type + 1u, 2) + ")." + countText + "  ");
        return;
    }
    TextAttribute() = engine::PieceColour[type + 1];
    const bool picture = gameSettings.options[player].mode == engine::Normal;
    const std::string_view block = CellGlyph(gameSettings.blockFont).substr(0, 1);
    for (const engine::CellOffset& offset : engine::PieceCatalogue[type][0]) {
        if (offset.dx == engine::NoCell) continue;
        // Modes without the picture write the same block at x for each cell of the piece, which
        // leaves one coloured mark on the type's single row.
        if (picture)
            WriteAt(uint8_t(x + offset.dx), uint8_t(y + offset.dy), block);
        else
            WriteAt(uint8_t(x), uint8_t(y), block);
    }
    WriteAt(uint8_t(x + 5), uint8_t(y), countText);
    TextAttribute() = NormalAttribute;
}

}  // namespace

uint8_t NextPieceRow() {
    return FiftyRows() ? 5 : 3;
}
uint8_t NextPieceOffset() {
    return FiftyRows() ? 5 : 1;
}

void ShowScore(uint8_t player, int32_t score, uint16_t lines) {
    MoveCursor(gameSettings.wellColumn[player], 1);
    WriteText("Score:");
    WriteNumber(score, 6);
    WriteText(" Line:");
    WriteNumber(lines, 4);
}

void ShowSpeed(uint8_t x) {
    MoveCursor(x, 2);
    WriteText("Speed: ");
    // Signed arithmetic lets a delay above 9 show as a negative number instead of wrapping; width
    // 0 adds no padding.
    WriteNumber(9 - int32_t(gameSettings.fallDelay), 0);
}

void DrawNextPiece(uint8_t type, uint8_t player) {
    const int x0 = gameSettings.wellColumn[player] + NextPieceOffset();
    const int y0 = NextPieceRow();
    // Blanking comes before the catalogue test, so a type outside the catalogue leaves an empty
    // box instead of the previous piece.
    for (int i = 0; i < BoxRows; ++i) WriteAt(uint8_t(x0), uint8_t(y0 + i), BoxBlanks);
    if (!engine::InCatalogue(type, 0)) return;

    if (gameSettings.colourOn) TextAttribute() = engine::PieceColour[type + 1];
    for (const engine::CellOffset& offset : engine::PieceCatalogue[type][0]) {
        if (offset.dx == engine::NoCell) continue;
        // Only dx is scaled: with cellWidth 2, a cell at dx 2 starts four columns right of x0,
        // while each dy is one screen row.
        WriteAt(uint8_t(x0 + gameSettings.cellWidth * offset.dx), uint8_t(y0 + offset.dy),
                OccupiedCellGlyph());
    }
    TextAttribute() = NormalAttribute;
}

void DrawStatistics(uint8_t player, const engine::PlayerState& state) {
    if (!FiftyRows()) return;
    // Ascending order matters: outside Normal each line also blanks the rows of the next two
    // types, which must be written afterwards.
    for (uint8_t type = 0; type < engine::PieceTypeCount; ++type)
        if (state.pieceCount[type] > 0) DrawStatisticsLine(player, type, state.pieceCount[type]);
}

void DrawKeyLegend() {
    if (!FiftyRows() || gameSettings.lastPlayer >= engine::MaxPlayers) return;
    const auto& lines = KeyLegend[gameSettings.lastPlayer];
    // On 50 rows this is row 45, so the legend fills rows 45 to 49 and leaves the last row to
    // StatusLine.
    const uint8_t firstRow = uint8_t(ScreenRows() - LegendLines);
    for (int i = 0; i < LegendLines; ++i) {
        MoveCursor(KeyLegendColumn[gameSettings.lastPlayer], uint8_t(firstRow + i));
        WriteText(lines[i]);
    }
}

}  // namespace display
