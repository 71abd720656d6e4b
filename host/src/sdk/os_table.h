// What the rest of the host needs of its function table's allocator.
#pragma once

#include <cstddef>

namespace hostimpl {

// TRUE when the host refuses the `size` bytes a value of the SDK (a string,
// a parameter, a curve's knots: `what`) asks for. Each request is one host
// allocation: the failures injected into the table's allocations by number
// or by size refuse it in turn, and a refusal is counted as theirs are.
bool RefuseValueStorage(std::size_t size, const char* what);

// The allocator keeps the caller's pointer to the file name of the last
// allocation, which may point into a module's constant data: this copies the
// name into the host's own memory, and the loader calls it before it unloads
// a module.
void KeepLastAllocationFile();

}  // namespace hostimpl
