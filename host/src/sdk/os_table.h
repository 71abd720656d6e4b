// What the rest of the host needs of its function table's allocator.
#pragma once

namespace hostimpl {

// TRUE when injected failures refuse the memory a value of the SDK (a
// string, say) asks for (hostctl/value_storage.h); counted as a refused
// allocation.
bool RefuseValueStorage();

// The allocator keeps the caller's pointer to the file name of the last
// allocation, which may point into a module's constant data: this copies the
// name into the host's own memory, and the loader calls it before it unloads
// a module.
void KeepLastAllocationFile();

}  // namespace hostimpl
