// Shared set-up of the engine tests: settings back to zero, a fixed random seed, and small
// helpers that build wells cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/random.h"
#include "engine/piece_catalogue.h"
#include "engine/player_state.h"
#include "engine/settings.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gameSettings = {};
        display::SeedRandomWith(20240611);
    }

    // An empty well of `height` for `player`, its piece fields as InitPlayerState leaves them.
    static PlayerState EmptyWell(int16_t height, uint8_t player = 0) {
        gameSettings.options[player].wellHeight = height;
        PlayerState state{};
        InitPlayerState(player, state);
        return state;
    }
};

inline void FillRow(PlayerState& state, int row, uint8_t value = 1) {
    for (int column = 1; column <= 10; ++column) state.well.At(row, column) = value;
}

// A row filled but for one empty column, so that it never counts as full.
inline void FillRowBut(PlayerState& state, int row, int emptyColumn, uint8_t value = 1) {
    FillRow(state, row, value);
    state.well.At(row, emptyColumn) = 0;
}

inline void PlacePiece(PlayerState& state, uint8_t type, uint8_t rotation, int x, int y) {
    state.pieceType = type;
    state.rotation = rotation;
    state.pieceX = int8_t(x);
    state.pieceY = int8_t(y);
}

struct Cell {
    int row;
    int column;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The well cells the falling piece covers, in slot order.
inline std::vector<Cell> PieceCells(const PlayerState& state) {
    std::vector<Cell> cells;
    for (const CellOffset& offset : PieceCatalogue[state.pieceType][state.rotation])
        if (offset.dx != NoCell)
            cells.push_back({state.pieceY + offset.dy, state.pieceX + offset.dx});
    return cells;
}

}  // namespace engine::testing
