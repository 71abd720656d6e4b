// Live-node counters, scene failure injection and the document list controls.
#include <map>

#include "hostctl/scene.h"
#include "scene_internal.h"

namespace {

// Live node counts per type, plus a total across all types.
struct SceneState {
  std::map<LONG, std::int64_t> live;
  std::int64_t total = 0;
  std::int64_t fail_countdown = 0;  // > 0: the allocation that brings it to 0 fails
};

// Never destroyed: nodes may still die while the process exits.
SceneState& State() {
  // Allocated on the heap and never deleted.
  static SceneState* s = new SceneState();
  return *s;
}

}  // namespace

void CountNodeBorn(LONG type) {
  ++State().live[type];
  ++State().total;
}

void CountNodeDied(LONG type) {
  --State().live[type];
  --State().total;
}

bool SceneAllocationRefused() {
  SceneState& s = State();
  // With n = 3, the third call answers true and later calls answer false until the countdown is
  // set again.
  return s.fail_countdown > 0 && --s.fail_countdown == 0;
}

namespace hostctl {

void OpenDocument(BaseDocument* doc) {
  // A null document, or one already in the list, is not added again.
  if (!doc || doc->GetListHead() == &HostNodeAccess::DocumentList()) return;
  HostNodeAccess::DocumentList().InsertLast(doc);
}

void SetActiveDocument(BaseDocument* doc) {
  // A null doc clears the active document; a document not in the list is ignored.
  if (!doc || doc->GetListHead() == &HostNodeAccess::DocumentList()) {
    HostNodeAccess::ActiveDocument() = doc;
  }
}

void CloseAllDocuments() { HostNodeAccess::DocumentList().FlushAll(); }

std::int64_t LiveNodes(LONG type) {
  // find rather than operator[], so asking about an unseen type answers 0 without adding an entry.
  auto it = State().live.find(type);
  return it == State().live.end() ? 0 : it->second;
}

std::int64_t LiveNodesTotal() { return State().total; }

std::vector<BaseObject*> DependenceList(const BaseObject& op) {
  std::vector<BaseObject*> out;
  for (const BaseLink& link : HostNodeAccess::Dependences(op)) {
    // A dead link gives a null entry, so positions match the dependence list.
    out.push_back(static_cast<BaseObject*>(link.ForceGetLink()));
  }
  return out;
}

// A zero or negative n disarms the countdown.
void FailSceneAllocationNumber(std::int64_t n) { State().fail_countdown = n > 0 ? n : 0; }
void ClearSceneFailures() { State().fail_countdown = 0; }

}  // namespace hostctl
