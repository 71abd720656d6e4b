// What the rest of the host needs of its function table's allocator.
#pragma once

namespace hostimpl {

// The allocator keeps the caller's pointer to the file name of the last
// allocation, which may point into a module's constant data: this copies the
// name into the host's own memory, and the loader calls it before it unloads
// a module.
void KeepLastAllocationFile();

}  // namespace hostimpl
