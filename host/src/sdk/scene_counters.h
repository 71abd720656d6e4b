// The scene graph's counters and injected failures: counted by the SDK's
// nodes, read and set by the host controls.
#pragma once

#include <cstdint>
#include <map>

#include "hostsdk/hostsdk.h"

struct SceneState {
  std::map<LONG, std::int64_t> live;
  std::map<LONG, std::int64_t> made;  // never lowered
  std::map<const HostAtom*, std::map<LONG, std::int64_t>> messages;
  std::map<const HostAtom*, std::int64_t> edits;
  std::int64_t total = 0;
  std::int64_t null_tag_insertions = 0;
  std::int64_t fail_countdown = 0;  // > 0: the allocation that brings it to 0 fails
  std::int64_t refused = 0;         // allocations the injected failures hit
};

SceneState& SceneCounters();

namespace hostimpl {
// Parent links followed so far to find objects' global matrices and trees.
std::int64_t ParentStepsTaken();
}  // namespace hostimpl
