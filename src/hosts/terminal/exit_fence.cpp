/*
 * Passes all input through a decoder of its own until that has seen the device attributes answer;
 * keys decoded on the way vanish with the decoder.
 */
#include "hosts/terminal/exit_fence.h"

#include "hosts/terminal/input_decoder.h"

namespace hosts::terminal {

bool DrainThroughFence(const FenceInput& read, const std::function<pc::HostTime()>& now,
                       pc::HostTime limit) {
    InputDecoder decoder;  // only to tell the answer among whatever else comes
    // Fixed once, before the loop, so that a steady stream of other input cannot stretch the wait.
    const pc::HostTime giveUp = now() + limit;
    while (!decoder.Answers().deviceAttributes) {
        const pc::HostTime left = giveUp - now();
        if (left <= pc::HostTime(0)) return false;
        const std::optional<std::string> bytes = read(left);
        if (!bytes) return false;
        decoder.Feed(*bytes, now());
    }
    return true;
}

}  // namespace hosts::terminal
