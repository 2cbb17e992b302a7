/*
 * Reads the order in which pads take players and keeps one seat per pad, in order of arrival. A
 * seat without a player is a pad still waiting, so joining and leaving both come down to asking
 * for the first player in the order that no seat has.
 */
#include "hosts/sdl/pad_players.h"

#include <algorithm>

namespace hosts::sdl {

std::optional<PadOrder> ParsePadOrder(std::string_view text) {
    PadOrder order;
    for (;;) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Checked before use, so an empty text is turned down, and so is "1,", whose comma leaves
        // an empty last item.
        if (item.size() != 1 || item[0] < '1' || item[0] > '3') return std::nullopt;
        const int player = item[0] - '1';
        if (std::find(order.begin(), order.end(), player) != order.end()) return std::nullopt;
        order.push_back(player);
        if (comma == text.npos) return order;
        text.remove_prefix(comma + 1);
    }
}

std::optional<int> PadPlayers::FreePlayer() const {
    for (int player : order_) {
        const bool taken = std::any_of(seats_.begin(), seats_.end(),
                                       [&](const Seat& seat) { return seat.player == player; });
        if (!taken) return player;
    }
    return std::nullopt;
}

std::optional<int> PadPlayers::Join(PadId pad) {
    Leave(pad);  // a pad the system names twice is still one pad
    seats_.push_back(Seat{pad, FreePlayer()});
    return seats_.back().player;
}

std::optional<PadId> PadPlayers::Leave(PadId pad) {
    const auto seat =
        std::find_if(seats_.begin(), seats_.end(), [&](const Seat& s) { return s.pad == pad; });
    if (seat == seats_.end()) return std::nullopt;
    const std::optional<int> freed = seat->player;
    seats_.erase(seat);
    // A pad that was itself waiting frees nothing, so nobody moves up.
    if (!freed) return std::nullopt;
    for (Seat& waiting : seats_) {
        if (waiting.player) continue;
        // The first seat without a player came earliest; only this one is served, as one player
        // came free.
        waiting.player = FreePlayer();
        return waiting.pad;
    }
    return std::nullopt;
}

std::optional<int> PadPlayers::PlayerOf(PadId pad) const {
    for (const Seat& seat : seats_)
        if (seat.pad == pad) return seat.player;
    return std::nullopt;
}

}  // namespace hosts::sdl
