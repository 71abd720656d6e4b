// What the host keeps of its particle system for its controls: the master
// system a test sets up, the requests for groups, the group arrays alive, and
// whether the library is offered.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "hostimpl/particle_records.h"

namespace hostimpl {

struct TideState {
  std::mutex lock;
  std::vector<LONG> requests;
  std::int64_t live_group_arrays = 0;
  bool installed = true;
};
TideState& TideStateNow();

// Makes doc's master system hold these particles and groups (hostctl/particle_system.h).
bool SetTideSystem(BaseDocument* doc, const std::vector<hostimpl::TideParticleSpec>& particles,
                   const std::vector<std::vector<LONG>>& groups);

}  // namespace hostimpl
