// What the rest of the host needs of its function table's allocator.
#pragma once

#include <cstdint>

#include "hostctl/host.h"
#include "live_blocks.h"

namespace hostimpl {

// The allocator's record: its live blocks, its counts and the failures
// injected into it.
struct AllocState {
  LiveBlocks live;
  hostctl::AllocStats stats;         // last_file is filled in when the stats are read
  const char* last_file = "";       // as the caller gave it, or stats.last_file once kept
  std::int64_t fail_countdown = 0;  // > 0: the allocation that brings it to 0 fails
  LONG fail_above = -1;
  bool fail_values = false;  // value storage refused (hostctl/value_storage.h)
};
AllocState& AllocStateNow();

// The one table the host hands to every module at system init, and the API
// version it carries (which decides the sound table it offers).
HostOSTable* OsTable();
LONG ApiVersion();
void SetApiVersion(LONG version);

// The allocator's counts; the name of the last allocation's file copied in.
hostctl::AllocStats GetAllocStats();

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
