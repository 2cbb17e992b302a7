// Long random games over every mode and height, three players at once, checking after every
// operation that the wells keep their frame and nothing strays outside them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/landing.h"
#include "engine/movement.h"
#include "engine/opponent_rows.h"
#include "engine/piece_choice.h"
#include "engine/row_clearing.h"
#include "well_fixture.h"

namespace engine::testing {
namespace {

// Neither 1 nor within 0 to 29, so a wall, floor or block written too low is noticed.
constexpr uint8_t BelowTheFloor = 200;  // what the unused rows hold; nothing may touch them
constexpr int16_t Heights[] = {5, 10, 15, 20, 25, 30};
constexpr int HeightCount = 6;

// Returns nullptr for a good cell. The order of the tests matters, since the walls end with the
// floor: for h = 5, row 8 onwards must hold 200 in every column, rows 6 and 7 must be 1, and above
// them only the side columns must be 1.
const char* CellFault(const PlayerState& state, int h, int row, int column) {
    const uint8_t cell = state.well.At(row, column);
    if (row > h + 2) return cell == BelowTheFloor ? nullptr : "below the floor";
    if (column < 1 || column > 10 || row > h) return cell == 1 ? nullptr : "wall or floor";
    return cell <= 29 ? nullptr : "value above 29";
}

// The first broken rule of a well, or "" when it is sound.
std::string Fault(const PlayerState& state) {
    const int h = WellHeightOf(state);
    for (int row = WellFirstRow; row <= WellLastRow; ++row)
        for (int column = WellFirstColumn; column <= WellLastColumn; ++column)
            if (const char* fault = CellFault(state, h, row, column))
                return std::string(fault) + " at row " + std::to_string(row) + " column " +
                       std::to_string(column);
    // Without a falling piece a field may be NoPiece, which must not index the catalogue. A piece
    // may reach into the hidden rows above row 0, but not past the sides or into the floor.
    if (state.PieceFalling()) {
        for (const Cell& cell : PieceCells(state))
            if (cell.row < WellFirstRow || cell.row > h || cell.column < 1 || cell.column > 10)
                return "piece cell at row " + std::to_string(cell.row) + " column " +
                       std::to_string(cell.column);
    }
    return "";
}

// Plays three wells that affect each other through live_ and share one speed. Its choices come
// from a seeded generator, so a failing game can be played again. live_ holds pointers into
// wells_, so a copied object would still point at the original's wells.
class RandomGame {
  public:
    RandomGame(int firstMode, int firstHeight, uint32_t seed) : choices_(seed) {
        gameSettings = {};
        gameSettings.lastPlayer = 2;
        gameSettings.fallDelay = 9;
        display::SeedRandomWith(seed);
        for (uint8_t p = 0; p < MaxPlayers; ++p) {
            PlayerOptions& options = gameSettings.options[p];
            // Three apart, the players get different modes: with nine modes, a first mode of 7
            // gives 7, 1 and 4.
            options.mode = uint8_t((firstMode + 3 * p) % GameModeCount);
            options.wellHeight = Heights[(firstHeight + p) % HeightCount];
            options.increaseOpponentLines = p != 1;
            // Must come before Restart, because building a well leaves the rows under its floor as
            // they are.
            wells_[p].well.cells.fill(BelowTheFloor);
            Restart(p);
        }
    }

    // One random operation for a random player; returns what it did, for the failure message.
    std::string Step() {
        const uint8_t p = uint8_t(choices_() % MaxPlayers);
        PlayerState& state = wells_[p];
        // NoPiece as the type means the spawn was blocked. This has to be asked first, as
        // PieceFalling is false in that case too and the player would be sent to the spawn below.
        if (state.pieceType == NoPiece) {
            Restart(p);
            return "restart";
        }
        if (!state.PieceFalling()) {
            SpawnPiece(next_[p], state);
            return "spawn";
        }
        switch (choices_() % 9) {
            case 0:
                MovePieceLeft(state);
                return "left";
            case 1:
                MovePieceRight(state);
                return "right";
            case 2:
                RotatePiece(true, state);
                return "turn forward";
            case 3:
                RotatePiece(false, state);
                return "turn back";
            case 4:
                // A piece that can't go down a row has landed.
                if (!DropOneRow(state)) Land(p);
                return "fall";
            case 5:
                CountHardDrop(counters_[p], HardDrop(state));
                Land(p);
                return "hard drop";
            case 6:
                // Locks the piece even in mid-air, which leaves holes and overhangs that falling
                // pieces alone would seldom make.
                Land(p);
                return "lock where it is";
            case 7:
                ClearFullRows(state);
                return "clear";
            default:
                AddRows(state, uint8_t(choices_() % 5));
                return "add rows";
        }
    }

    const PlayerState& Record(uint8_t p) const { return wells_[p]; }

  private:
    void Restart(uint8_t p) {
        InitPlayerState(p, wells_[p]);
        // InitPlayerState does not touch the counts, so a new game has to clear them itself.
        wells_[p].pieceCount = {};
        next_[p] = 0;
        SpawnPiece(next_[p], wells_[p]);
        SpawnPiece(next_[p], wells_[p]);
        // From 0 to 15 rows, which can be more than a well of height 5 has room for.
        AddRows(wells_[p], uint8_t(choices_() % 16));
        counters_[p] = {};
    }

    // The piece is locked into the well before the landing is settled. The score may stay the same
    // but never drop, so a 16-bit sum that wrapped round would show here.
    void Land(uint8_t p) {
        LockPiece(wells_[p]);
        const uint16_t scoreBefore = counters_[p].score;
        SettleLanding(p, live_, counters_[p], speed_);
        EXPECT_GE(counters_[p].score, scoreBefore);
    }

    std::mt19937 choices_;
    std::array<PlayerState, MaxPlayers> wells_{};
    LiveRecords live_{&wells_[0], &wells_[1], &wells_[2]};
    std::array<uint8_t, MaxPlayers> next_{};
    std::array<ScoreCounters, MaxPlayers> counters_{};
    SharedSpeed speed_ = StartingSpeed(0);
};

TEST(RulesFuzz, RandomGamesKeepEveryWellSound) {
    for (int mode = 0; mode < GameModeCount; ++mode) {
        for (int height = 0; height < HeightCount; ++height) {
            // Each pairing has its own seed from 1 to 54; mode 2 with height index 3 gives 16.
            RandomGame game(mode, height, uint32_t(1 + mode * HeightCount + height));
            for (int step = 0; step < 1500; ++step) {
                const std::string did = game.Step();
                // All three wells are checked although one player moved, since a landing can
                // change the others.
                for (uint8_t p = 0; p < MaxPlayers; ++p) {
                    const std::string fault = Fault(game.Record(p));
                    ASSERT_EQ(fault, "")
                        << "player " << int(p) << " after " << did << " at step " << step
                        << ", first mode " << mode << ", height " << height;
                }
            }
        }
    }
    // The settings are global and would otherwise carry over into the next test of this process.
    gameSettings = {};
}

}  // namespace
}  // namespace engine::testing
