// The host controls of its particle system.
#include <mutex>
#include <vector>

#include "hostctl/particle_system.h"
#include "tide_state.h"

namespace hostctl {

namespace {
// Every control in this file reaches the same shared particle state through this accessor.
hostimpl::TideState& Tide() { return hostimpl::TideStateNow(); }
}  // namespace

bool SetTideSystem(BaseDocument* doc, const std::vector<TideParticleSpec>& particles,
                   const std::vector<std::vector<LONG>>& groups) {
  return hostimpl::SetTideSystem(doc, particles, groups);
}

// Writes the count, then each group at consecutive IDs from TIDESOURCE_GROUP_FIRST: groups {4, 9}
// give count 2, FIRST = 4 and FIRST + 1 = 9. A null source is ignored, and entries left from an
// earlier, longer list are not erased.
void SetTideSourceGroups(BaseObject* source, const std::vector<LONG>& groups) {
  if (!source) return;
  BaseContainer* bc = source->GetDataInstance();
  bc->SetLong(TIDESOURCE_GROUP_COUNT, static_cast<LONG>(groups.size()));
  for (size_t g = 0; g < groups.size(); ++g) bc->SetLong(TIDESOURCE_GROUP_FIRST + static_cast<LONG>(g), groups[g]);
}

void SetTideLibraryInstalled(bool installed) { Tide().installed = installed; }

std::vector<LONG> TideRequests() {
  // The requests are copied out under the lock, so the caller never reads them while another
  // thread changes them.
  std::lock_guard<std::mutex> guard(Tide().lock);
  return Tide().requests;
}

TideStats GetTideStats() {
  std::lock_guard<std::mutex> guard(Tide().lock);
  return TideStats{Tide().live_group_arrays};
}

// Only the request log and the installed flag are reset; the count of live group arrays is left as
// it is.
void TideGuard::Reset() {
  std::lock_guard<std::mutex> guard(Tide().lock);
  Tide().requests.clear();
  Tide().installed = true;
}

}  // namespace hostctl
