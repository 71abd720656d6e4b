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
  ++SceneCounters().live[type];
  ++SceneCounters().made[type];
  ++SceneCounters().total;
}

void CountNodeDied(LONG type) {
  --SceneCounters().live[type];
  --SceneCounters().total;
}

void CountMessage(const HostAtom& node, LONG type) { ++SceneCounters().messages[&node][type]; }

void CountEdit(const HostAtom& node) { ++SceneCounters().edits[&node]; }

void CountNullTagInsertion() { ++SceneCounters().null_tag_insertions; }

void ForgetNode(const HostAtom& node) {
  SceneCounters().messages.erase(&node);
  SceneCounters().edits.erase(&node);
}

bool SceneAllocationRefused() {
  SceneState& s = SceneCounters();
  const bool refused = s.fail_countdown > 0 && --s.fail_countdown == 0;
  if (refused) ++s.refused;
  return refused;
}

std::int64_t SceneAllocationsRefused() { return SceneCounters().refused; }

