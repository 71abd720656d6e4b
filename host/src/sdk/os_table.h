// What the rest of the host needs of its function table's allocator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostimpl/alloc_records.h"
#include "live_blocks.h"

namespace hostimpl {

// The allocator's record: its live blocks, its counts and the failures
// injected into it.
struct AllocState {
  LiveBlocks live;
  hostimpl::AllocStats stats;         // last_file is filled in when the stats are read
  const char* last_file = "";       // as the caller gave it, or stats.last_file once kept
  std::int64_t fail_countdown = 0;  // > 0: the allocation that brings it to 0 fails
  LONG fail_above = -1;
};
AllocState& AllocStateNow();

// The one table the host hands to every module at system init, and the API
// version it carries (which decides the sound table it offers).
HostOSTable* OsTable();
LONG ApiVersion();
void SetApiVersion(LONG version);

// The allocator's counts; the name of the last allocation's file copied in.
hostimpl::AllocStats GetAllocStats();


// TRUE when the host refuses the `size` bytes a value of the SDK (a string,
// a parameter, a curve's knots: `what`) asks for. Each request is one host
// allocation: the failures injected into the table's allocations by number
// or by size refuse it in turn, and a refusal is counted as theirs are.
bool RefuseValueStorage(std::size_t size, const char* what);

// Counts an allocation the C++ runtime refused for want of memory, or one a
// library the host calls reported refused, among the failed ones
// GetAllocStats reports. Allocates nothing; any thread may call it.
void CountRuntimeRefusal() noexcept;

// The allocator keeps the caller's pointer to the file name of the last
// allocation, which may point into a module's constant data: this copies the
// name into the host's own memory, and the loader calls it before it unloads
// a module.
void KeepLastAllocationFile();

}  // namespace hostimpl
