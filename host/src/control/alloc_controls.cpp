// The host controls of its function table and of the allocator behind it.
#include <algorithm>
#include <cstdio>

#include "hostctl/host.h"
#include "os_table.h"
#include "scene_internal.h"

namespace hostctl {

namespace {
hostimpl::AllocState& Allocator() { return hostimpl::AllocStateNow(); }
}  // namespace

void SetApiVersion(LONG version) { hostimpl::SetApiVersion(version); }
LONG ApiVersion() { return hostimpl::ApiVersion(); }
HostOSTable* OsTable() { return hostimpl::OsTable(); }

AllocStats GetAllocStats() { return hostimpl::GetAllocStats(); }
std::vector<LiveBlock> LiveBlocksSince(std::int64_t serial) {
  // The answer's memory is taken before the walk: should it come from this
  // allocator, the table must not change while it is walked.
  std::size_t count = 0;
  Allocator().live.ForEach([&](const LiveBlock& block) { count += block.serial > serial ? 1 : 0; });
  std::vector<LiveBlock> found;
  found.reserve(count);
  Allocator().live.ForEach([&](const LiveBlock& block) {
    if (block.serial > serial && found.size() < count) found.push_back(block);
  });
  std::sort(found.begin(), found.end(), [](const LiveBlock& a, const LiveBlock& b) { return a.serial < b.serial; });
  return found;
}
void ResetPeakLiveBytes() { Allocator().stats.peak_live_bytes = Allocator().stats.live_bytes; }
void FailAllocationNumber(std::int64_t n) { Allocator().fail_countdown = n > 0 ? n : 0; }
void FailAllocationsAbove(LONG size) { Allocator().fail_above = size; }
void CountRefusedAllocation() noexcept { hostimpl::CountRuntimeRefusal(); }
std::int64_t AllocationsRefusedForMemory() { return ::AllocationsRefusedForMemory(); }
void ClearAllocationFailures() {
  Allocator().fail_countdown = 0;
  Allocator().fail_above = -1;
}

}  // namespace hostctl
