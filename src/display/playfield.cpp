/*
 * Converts well cells to screen columns and rows, draws the fixed frame of a well and updates its
 * contents by comparison. RedrawWell works on two records of a player: live is the state to show,
 * shown is what the screen holds, and the drawn cells and the piece are copied from the first into
 * the second. DrawWellFrame blanks the screen without touching either record, so the RedrawWell
 * after it needs live.redraw set to bring unchanged cells back.
 */
#include "display/playfield.h"

#include <algorithm>
#include <string>

#include "display/console.h"
#include "display/screen.h"
#include "engine/piece_catalogue.h"
#include "engine/settings.h"
#include "pc/cp437.h"

namespace display {

using engine::gameSettings;
using engine::PlayerState;
using pc::operator""_cp437;

namespace {

constexpr uint8_t NormalAttribute = 7;
constexpr int WellWidth = 10;
constexpr int StatisticsRowsBlanked = 29;  // one row for every piece type
constexpr std::string_view FullBlock = "█"_cp437;
constexpr std::string_view Spaces = "                                ";

// A negative count gives an empty string rather than a huge size_t, and a count beyond Spaces
// gives just the blanks it holds.
std::string_view Blanks(int count) {
    return Spaces.substr(0, size_t(std::max(count, 0)));
}

// Screen positions are worked out in int; WriteAt takes bytes.
void Put(int x, int y, std::string_view text) {
    WriteAt(uint8_t(x), uint8_t(y), text);
}

int WellColumnOf(uint8_t player) {
    return gameSettings.wellColumn[player];
}

uint8_t CellAttribute(uint8_t value) {
    if (!gameSettings.colourOn || value >= engine::PieceColour.size()) return NormalAttribute;
    return engine::PieceColour[value];
}

void DrawCell(int x, int y, uint8_t value) {
    TextAttribute() = value == 0 ? NormalAttribute : CellAttribute(value);
    Put(x, y, value == 0 ? Blanks(gameSettings.cellWidth) : OccupiedCellGlyph());
}

// Writes `text` on every cell of the record's piece. A cell left of column 1 or on screen row 1
// and above (where the hidden rows fall on 25 rows) is skipped.
void WritePieceCells(const PlayerState& piece, uint8_t player, std::string_view text) {
    const int w = WellColumnOf(player), cw = gameSettings.cellWidth, top = WellTopRow();
    for (const engine::CellOffset& offset :
         engine::PieceCatalogue[piece.pieceType][piece.rotation]) {
        if (offset.dx == engine::NoCell) continue;
        const int x = w + cw * (offset.dx + piece.pieceX);
        const int y = top + offset.dy + piece.pieceY;
        // Tested while still int: Put narrows to a byte, where a column of -1 would become 255.
        if (x > 0 && y > 1) Put(x, y, text);
    }
}

bool PieceMoved(const PlayerState& shown, const PlayerState& live) {
    return shown.pieceX != live.pieceX || shown.pieceY != live.pieceY ||
           shown.rotation != live.rotation || shown.pieceType != live.pieceType;
}

}  // namespace

uint8_t WellTopRow() {
    return gameSettings.screenMode == 1 ? 10 : 2;
}

int WellCellColumn(uint8_t player, int column) {
    return WellColumnOf(player) + gameSettings.cellWidth * column;
}

int LeftWallColumn(uint8_t player) {
    // Cell column 1 starts cellWidth right of wellColumn, and the wall goes just before it: at
    // wellColumn itself in mode 1, one further in mode 2, where cells are two wide.
    return WellColumnOf(player) + gameSettings.screenMode - 1;
}

int RightWallColumn(uint8_t player) {
    // The column after cell 10: wellColumn + 11 in mode 1 with one-column cells, wellColumn + 22
    // in mode 2 with two-column cells.
    return WellColumnOf(player) + WellWidth * gameSettings.cellWidth + gameSettings.screenMode;
}

std::string_view OccupiedCellGlyph() {
    return CellGlyph(gameSettings.blockFont).substr(0, gameSettings.cellWidth);
}

void DrawWellFrame(uint8_t player) {
    const int w = WellColumnOf(player), m = gameSettings.screenMode, cw = gameSettings.cellWidth;
    const int h = gameSettings.options[player].wellHeight, top = WellTopRow();
    const int left = LeftWallColumn(player), right = RightWallColumn(player);

    // Row h + 1 is the floor's; it is blanked here with the rest and filled by the last loop.
    for (int i = 0; i <= h + 1; ++i) {
        Put(left, top + i, FullBlock);
        if (m == 2) Put(w + cw + WellWidth, top + i, Blanks(WellWidth));
        Put(w + cw, top + i, Blanks(WellWidth));
        Put(right, top + i, FullBlock);
    }
    // Where a taller well of this player stood before.
    for (int i = h + 2; i <= gameSettings.maxWellHeight + 1; ++i)
        Put(w, top + i, Blanks(right - w + 1));
    // Replaces the top block of the right wall, so it must come after the wall loop; mode 0 shows
    // as 1.
    Put(right, top, std::to_string(gameSettings.options[player].mode + 1));
    if (m == 1)
        for (int i = 0; i < StatisticsRowsBlanked; ++i)
            Put(w + WellWidth * cw + 2, top + i, Blanks(WellWidth));
    for (int c = 1; c <= WellWidth; ++c)
        for (int k = 1; k <= m; ++k) Put(w + cw * c + k - 1, top + h + 1, FullBlock);
}

void RedrawWell(PlayerState& shown, PlayerState& live) {
    const uint8_t player = live.player;
    const bool pieceChanged = PieceMoved(shown, live) || live.redraw;

    // The grid holds only locked cells: the piece is blanked before the grid pass and drawn after.
    if (pieceChanged) {
        TextAttribute() = NormalAttribute;
        if (engine::InCatalogue(shown.pieceType, shown.rotation))
            WritePieceCells(shown, player, Blanks(gameSettings.cellWidth));
    }

    // Rows 0 to the height only: a cell locked in the hidden rows is never drawn.
    const int height = std::min(engine::WellHeightOf(live), engine::WellLastRow);
    for (int r = 0; r <= height; ++r) {
        for (int c = 1; c <= WellWidth; ++c) {
            uint8_t& shownCell = shown.well.At(r, c);
            const uint8_t liveCell = live.well.At(r, c);
            if (shownCell == liveCell && !live.redraw) continue;
            shownCell = liveCell;
            DrawCell(WellCellColumn(player, c), WellTopRow() + r, liveCell);
        }
    }

    if (pieceChanged) {
        if (engine::InCatalogue(live.pieceType, live.rotation)) {
            // The colour table is indexed by cell value, where 0 means empty, so piece type 0 uses
            // entry 1.
            TextAttribute() = CellAttribute(uint8_t(live.pieceType + 1));
            WritePieceCells(live, player, OccupiedCellGlyph());
        }
        // The next call blanks the piece at the position kept here, so this must match what was
        // just drawn.
        shown.pieceX = live.pieceX;
        shown.pieceY = live.pieceY;
        shown.rotation = live.rotation;
        shown.pieceType = live.pieceType;
    }

    // Cleared last, because the piece test and the grid loop read it above.
    live.redraw = false;
    TextAttribute() = NormalAttribute;
}

}  // namespace display
