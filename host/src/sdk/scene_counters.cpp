// The counters the scene graph keeps of its nodes, and the scene failure
// injection they serve.
#include "scene_counters.h"

#include "scene_internal.h"

// Never destroyed: nodes may still die while the process exits.
SceneState& SceneCounters() {
  static SceneState* s = new SceneState();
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
}

std::int64_t LiveNodesOfType(LONG type) {
  const auto it = SceneCounters().types.find(type);
  return it == SceneCounters().types.end() ? 0 : it->second.live;
}

void CountMessage(const HostAtom& node, LONG type) { SceneCounters().nodes[&node].CountMessage(type); }

void CountEdit(const HostAtom& node) { SceneCounters().nodes[&node].CountEdit(); }

void CountNullTagInsertion() { ++SceneCounters().null_tag_insertions; }

void ForgetNode(const HostAtom& node) {
  SceneCounters().nodes.erase(&node);
}

bool SceneAllocationRefused() {
  SceneState& s = SceneCounters();
  const bool refused = s.fail_countdown > 0 && --s.fail_countdown == 0;
  if (refused) ++s.refused;
  return refused;
}

std::int64_t SceneAllocationsRefused() { return SceneCounters().refused; }

