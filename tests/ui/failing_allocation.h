// Makes the test program's memory run out on purpose: the replaced global operator new throws
// std::bad_alloc for the allocations chosen here, and works normally otherwise.
#pragma once

namespace ui::testing {

// From now on, allocation number `n` (0 = the next one) fails, and every one after it.
void FailAllocationsFrom(int n);
void StopFailingAllocations();
// Allocations refused since FailAllocationsFrom.
int RefusedAllocations();

}  // namespace ui::testing
