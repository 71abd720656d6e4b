// Failure injection for the memory of the SDK's value types: strings, file
// names, the heap values of containers and curves' knots. They take it from
// the host outside the function table, so a counted failure
// (FailAllocationNumber) never hits them; this refuses all of it at once.
#pragma once

namespace hostctl {

// While on, every value that needs memory of its own is refused it and gives
// its failure value (a string made empty, a changed string as it was, a
// parameter left empty). ClearAllocationFailures turns it off.
void FailValueStorage(bool fail);

}  // namespace hostctl
