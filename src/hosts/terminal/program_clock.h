// The time the program sees: the host's real time, standing still while the program cannot be
// seen (the terminal too small for its screen, the process suspended), so that no time passes for
// the game then and it goes on from where it stopped.
#pragma once

#include <optional>

#include "pc/types.h"

namespace hosts::terminal {

class ProgramClock {
  public:
    // The program's time at real time `real`.
    pc::HostTime Now(pc::HostTime real) const { return (stopped_ ? stoppedAt_ : real) - lost_; }
    // The real time at which the program's time reaches `time`; none while the clock stands.
    std::optional<pc::HostTime> RealTimeOf(pc::HostTime time) const;

    void Stop(pc::HostTime real);
    void Start(pc::HostTime real);
    bool Stopped() const { return stopped_; }

  private:
    bool stopped_ = false;
    pc::HostTime stoppedAt_{};
    pc::HostTime lost_{};  // real time that passed while stopped
};

}  // namespace hosts::terminal
