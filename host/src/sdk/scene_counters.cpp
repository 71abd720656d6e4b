// The counters the scene graph keeps of its nodes, and the scene failure
// injection they serve.
#include "scene_counters.h"

#include <new>

#include "os_table.h"
#include "scene_internal.h"

// Never destroyed: nodes may still die while the process exits. Made in
// storage of its own, not on the heap: its first use may be a check for lost
// memory on a failure path, where the heap may be exhausted.
SceneState& SceneCounters() {
  alignas(SceneState) static unsigned char storage[sizeof(SceneState)];
  static SceneState* s = new (storage) SceneState();
  return *s;
}

void CountNodeBorn(LONG type) {
  TypeNodeCounts& counts = SceneCounters().types[type];
  ++counts.live;
  ++counts.made;
  ++SceneCounters().total;
}

void CountNodeDied(LONG type) {
  --SceneCounters().types[type].live;
  --SceneCounters().total;
}

void NodeTally::CountMessage(LONG type) {
  if (TypeCount* entry = Find(*this, type)) {
    ++entry->count;
  } else if (in_place_used_ < kInPlace) {
    in_place_[in_place_used_++] = TypeCount{type, 1};
  } else {
    more_.push_back(TypeCount{type, 1});
  }
}

std::int64_t NodeTally::Messages(LONG type) const {
  const TypeCount* entry = Find(*this, type);
  return entry ? entry->count : 0;
}

void CountPluginBinding(const GeListNode& node, const PluginBinding& binding, int change) {
  SceneState& s = SceneCounters();
  if (binding.IsGenerator()) s.live_generators += change;
  if (AskedToJoinExecution(node)) s.live_execution_candidates += change;
  if (node.GetKind() == HostNodeKind::Tag) s.live_plugin_tags += change;
}

std::int64_t LiveNodesOfType(LONG type) {
  const auto it = SceneCounters().types.find(type);
  return it == SceneCounters().types.end() ? 0 : it->second.live;
}

namespace {

// The node's tally, made on its first count; null when it cannot be made.
NodeTally* CountingTally(const HostAtom& node) {
  NodeTally*& tally = HostNodeAccess::Tally(node);
  if (!tally) tally = new (std::nothrow) NodeTally();
  return tally;
}

}  // namespace

const NodeTally* TallyOf(const HostAtom& node) { return HostNodeAccess::Tally(node); }

void CountMessage(const HostAtom& node, LONG type) {
  if (NodeTally* tally = CountingTally(node)) tally->CountMessage(type);
}

void CountEdit(const HostAtom& node) {
  if (NodeTally* tally = CountingTally(node)) tally->CountEdit();
}

void CountNullTagInsertion() { ++SceneCounters().null_tag_insertions; }

void ForgetNode(const HostAtom& node) {
  NodeTally*& tally = HostNodeAccess::Tally(node);
  delete tally;
  tally = nullptr;
}

bool SceneAllocationRefused() {
  SceneState& s = SceneCounters();
  const bool refused = s.fail_countdown > 0 && --s.fail_countdown == 0;
  if (refused) ++s.refused;
  return refused;
}

std::int64_t SceneAllocationsRefused() { return SceneCounters().refused; }

std::int64_t AllocationsRefusedForMemory() {
  const hostimpl::AllocStats stats = hostimpl::GetAllocStats();
  return stats.failed_allocs + stats.runtime_refused + SceneAllocationsRefused();
}

