/*
 * Program time is real time less the sum of the stopped spans: stopped at 100 and started at 130,
 * the clock reads 120 at real time 150.
 */
#include "hosts/terminal/program_clock.h"

namespace hosts::terminal {

std::optional<pc::HostTime> ProgramClock::RealTimeOf(pc::HostTime time) const {
    if (stopped_) return std::nullopt;
    return time + lost_;
}

void ProgramClock::Stop(pc::HostTime real) {
    // A repeated Stop keeps the first moment, so the whole span counts as lost.
    if (stopped_) return;
    stopped_ = true;
    stoppedAt_ = real;
}

void ProgramClock::Start(pc::HostTime real) {
    if (!stopped_) return;
    stopped_ = false;
    lost_ += real - stoppedAt_;
}

}  // namespace hosts::terminal
