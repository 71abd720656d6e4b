// The host's particle system as tests and samples set it up: a document's
// master system with its particles and groups, which groups a particle source
// lists, the library switched off, and what the sources were asked.
#pragma once

#include <cstdint>
#include <vector>

#include "hostimpl/particle_records.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_particlesystem.h"

namespace hostctl {

using hostimpl::TideParticleSpec;

// Gives `doc` a master system (replacing its earlier one): particles numbered
// by their place in `particles`, and groups, each the particle numbers of its
// nodes in chain order. FALSE when memory runs out.
bool SetTideSystem(BaseDocument* doc, const std::vector<TideParticleSpec>& particles,
                   const std::vector<std::vector<LONG>>& groups);

// The groups `source` lists, by their index among its master's groups; an
// index outside them (such as -1) lists a null group.
void SetTideSourceGroups(BaseObject* source, const std::vector<LONG>& groups);

// Without the library CheckLib(LIBRARY_TIDE) finds nothing.
void SetTideLibraryInstalled(bool installed);

// The request of every MSG_TIDE_GROUPS a source received, in order.
std::vector<LONG> TideRequests();

struct TideStats {
  std::int64_t live_group_arrays = 0;  // made by AllocGroupArray, not yet freed
};
TideStats GetTideStats();

// RAII guard for tests: the library installed and no requests recorded, on
// both ends of its scope.
class TideGuard {
 public:
  TideGuard() { Reset(); }
  ~TideGuard() { Reset(); }
  TideGuard(const TideGuard&) = delete;
  TideGuard& operator=(const TideGuard&) = delete;

 private:
  static void Reset();
};

}  // namespace hostctl
