// The scene graph's counters and injected failures: counted by the SDK's
// nodes, read and set by the host controls.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "hostsdk/hostsdk.h"

// What the controls read of one node: the messages it received by type and
// the edits opened on it; the node holds it. Every message the scene sends
// passes here, so a node's first few types sit in place and are found by a
// short scan; the rare further ones go to a list of their own.
class NodeTally {
 public:
  void CountMessage(LONG type);
  std::int64_t Messages(LONG type) const;
  void CountEdit() { ++edits_; }
  std::int64_t Edits() const { return edits_; }

 private:
  struct TypeCount {
    LONG type = 0;
    std::int64_t count = 0;
  };
  // The count of `type` in tally (const or not), null when it has none.
  template <class Tally>
  static auto* Find(Tally& tally, LONG type) {
    for (std::size_t i = 0; i < tally.in_place_used_; ++i) {
      if (tally.in_place_[i].type == type) return &tally.in_place_[i];
    }
    for (auto& entry : tally.more_) {
      if (entry.type == type) return &entry;
    }
    return static_cast<decltype(&tally.in_place_[0])>(nullptr);
  }

  static constexpr std::size_t kInPlace = 4;
  std::array<TypeCount, kInPlace> in_place_{};
  std::size_t in_place_used_ = 0;
  std::vector<TypeCount> more_;
  std::int64_t edits_ = 0;
};

// The nodes of one type: alive now, and made since the process started.
struct TypeNodeCounts {
  std::int64_t live = 0;
  std::int64_t made = 0;  // never lowered
};

struct SceneState {
  std::map<LONG, TypeNodeCounts> types;
  std::int64_t total = 0;
  std::int64_t null_tag_insertions = 0;
  std::int64_t fail_countdown = 0;  // > 0: the allocation that brings it to 0 fails
  std::int64_t refused = 0;         // allocations the injected failures hit
  // Live plug-in nodes by what an execution pass asks of them: an evaluation
  // walk with none of them alive anywhere would find nothing to do.
  std::int64_t live_generators = 0;
  std::int64_t live_execution_candidates = 0;
  std::int64_t live_plugin_tags = 0;
};

SceneState& SceneCounters();
// What was counted of the node; null when nothing was yet.
const NodeTally* TallyOf(const HostAtom& node);
// The live nodes of a host type; 0 for a type never made.
std::int64_t LiveNodesOfType(LONG type);

namespace hostimpl {
// Parent links followed so far to find objects' global matrices and trees.
std::int64_t ParentStepsTaken();
}  // namespace hostimpl
