// Which player each game pad plays: pads take the players in the order chosen (1, 2, 3 unless
// BLOXEN_PADS says another), each the first one no pad has; a pad that goes frees its player for
// the pad that waited longest without one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hosts::sdl {

using PadId = int32_t;  // SDL's joystick instance id

// The players (indexes 0..2) in the order pads take them.
using PadOrder = std::vector<int>;
constexpr std::string_view DefaultPadOrder = "1,2,3";

// "2,1,3": players 1 to 3 (as the game numbers them), each once, comma-separated; fewer than three
// leave the others to the keyboard alone. Nothing for anything else.
std::optional<PadOrder> ParsePadOrder(std::string_view text);

class PadPlayers {
  public:
    explicit PadPlayers(PadOrder order) : order_(std::move(order)) {}

    // A pad came: the player it plays, if one is free.
    std::optional<int> Join(PadId pad);
    // A pad went; the pad that takes over its player, if one was waiting.
    std::optional<PadId> Leave(PadId pad);
    std::optional<int> PlayerOf(PadId pad) const;

  private:
    struct Seat {
        PadId pad;
        std::optional<int> player;
    };
    std::optional<int> FreePlayer() const;

    PadOrder order_;
    std::vector<Seat> seats_;  // in the order the pads came
};

}  // namespace hosts::sdl
