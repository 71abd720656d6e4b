// Controls of the stand-in host: what the host program and the tests use to
// set it up, look into it and make it fail. Modules never include this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostimpl/alloc_records.h"
#include "hostctl/registry.h"
#include "hostsdk/hs_os.h"

namespace hostctl {

// --- Host version and function table ---
using hostimpl::kDefaultApiVersion;
void SetApiVersion(LONG version);
LONG ApiVersion();
// The one table the host hands to every module at system init.
HostOSTable* OsTable();

// --- Allocator behind the table's Alloc and Free ---
using hostimpl::AllocStats;
AllocStats GetAllocStats();
// Starts a new peak_live_bytes from live_bytes now.
void ResetPeakLiveBytes();
// A table block not yet freed. serial numbers the successful allocations
// from 1 (it is total_allocs just after the block was handed out); file is the
// caller's pointer, kept as given.
using hostimpl::LiveBlock;
// The live blocks handed out after the allocation numbered `serial`, oldest
// first: GetAllocStats().total_allocs taken before some work, passed here
// after it, lists what the work left allocated.
std::vector<LiveBlock> LiveBlocksSince(std::int64_t serial);
// The host's allocations are those of the table and the memory the SDK's
// value types ask for (a long string, a parameter kept on the heap, a
// curve's knots); both are counted and refused alike.
// The n-th host allocation from now fails (1 = the next one); 0 turns it off.
void FailAllocationNumber(std::int64_t n);
// Every host allocation of more than `size` bytes fails; negative turns it off.
void FailAllocationsAbove(LONG size);
void ClearAllocationFailures();
// Counts an allocation of the program's own C++ code that found no memory
// (AllocStats::runtime_refused): the host program's new handler calls it, so
// that a failure the host answers with null or FALSE, and swallows, still
// shows as memory refused to what asked for it. Any thread; allocates nothing.
void CountRefusedAllocation() noexcept;
// Allocations the host refused so far, of every kind it counts (its table's
// and values', the C++ runtime's, the scene graph's): a step that lost one may
// answer as if it had done all it was asked, and only this count tells.
std::int64_t AllocationsRefusedForMemory();

// RAII guard for tests: clears injected failures on both ends of its scope.
class AllocFailureGuard {
 public:
  AllocFailureGuard() { ClearAllocationFailures(); }
  ~AllocFailureGuard() { ClearAllocationFailures(); }
  AllocFailureGuard(const AllocFailureGuard&) = delete;
  AllocFailureGuard& operator=(const AllocFailureGuard&) = delete;
};

// --- Crash reports ---
// Calls whatever handler sits in the table's CrashHandler slot.
void RaiseCrash(const char* info);
// The host's own handler, which ends every chain: it records the reports.
void HostCrashHandler(char* info);
const std::vector<std::string>& CrashReports();
void ClearCrashReports();

}  // namespace hostctl
