// Whether the host refused memory while a command worked: a step that lost an
// allocation may answer as if it had done all it was asked (a name left
// empty, a part left out), and only the host's count tells.
#pragma once

#include <cstdint>

#include "hostctl/host.h"
#include "hostctl/scene.h"

// Allocations the host refused so far, of every kind it counts: its table's
// and its values', with the C++ runtime's its new handler reports
// (failed_allocs), and the scene graph's.
inline std::int64_t RefusedAllocations() {
  const hostctl::AllocStats stats = hostctl::GetAllocStats();
  return stats.failed_allocs + stats.runtime_refused + hostctl::SceneAllocationsRefused();
}
