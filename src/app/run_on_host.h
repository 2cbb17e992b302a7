// Powers the machine on with a host, runs the program on it to its end and lets the host finish:
// the part that bloxen, bloxen-classic and the browser's program share.
#pragma once

#include "pc/host.h"

namespace app {

// The process's exit status.
int RunOnHost(pc::Host& host);

}  // namespace app
