// Live-node counters, scene failure injection and the document list controls.
#include <map>

#include "evaluation.h"
#include "hostctl/scene.h"
#include "scene_internal.h"

namespace {

struct SceneState {
  std::map<LONG, std::int64_t> live;
  std::map<const HostAtom*, std::map<LONG, std::int64_t>> messages;
  std::map<const HostAtom*, std::int64_t> edits;
  std::int64_t total = 0;
  std::int64_t null_tag_insertions = 0;
  std::int64_t fail_countdown = 0;  // > 0: the allocation that brings it to 0 fails
  std::int64_t refused = 0;         // allocations the injected failures hit
};

// Never destroyed: nodes may still die while the process exits.
SceneState& State() {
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

void CountMessage(const HostAtom& node, LONG type) { ++State().messages[&node][type]; }

void CountEdit(const HostAtom& node) { ++State().edits[&node]; }

void CountNullTagInsertion() { ++State().null_tag_insertions; }

void ForgetNode(const HostAtom& node) {
  State().messages.erase(&node);
  State().edits.erase(&node);
}

bool SceneAllocationRefused() {
  SceneState& s = State();
  const bool refused = s.fail_countdown > 0 && --s.fail_countdown == 0;
  if (refused) ++s.refused;
  return refused;
}

std::int64_t SceneAllocationsRefused() { return State().refused; }

namespace hostctl {

void OpenDocument(BaseDocument* doc) {
  if (!doc || doc->GetListHead() == &HostNodeAccess::DocumentList()) return;
  HostNodeAccess::DocumentList().InsertLast(doc);
}

void SetActiveDocument(BaseDocument* doc) {
  if (!doc || doc->GetListHead() == &HostNodeAccess::DocumentList()) {
    HostNodeAccess::ActiveDocument() = doc;
  }
}

void CloseAllDocuments() { HostNodeAccess::DocumentList().FlushAll(); }

std::int64_t LiveNodes(LONG type) {
  auto it = State().live.find(type);
  return it == State().live.end() ? 0 : it->second;
}

std::int64_t LiveNodesTotal() { return State().total; }

std::int64_t NullTagInsertions() { return State().null_tag_insertions; }

std::vector<BaseObject*> DependenceList(const BaseObject& op) {
  std::vector<BaseObject*> out;
  for (const BaseLink& link : HostNodeAccess::Dependences(op)) {
    out.push_back(static_cast<BaseObject*>(link.ForceGetLink()));
  }
  return out;
}

CacheRecord CacheRecordOf(const BaseObject& op) {
  const ObjectEvalState& state = HostNodeAccess::EvalRead(op);
  return {state.requests, state.rebuilds};
}

bool IsConsumed(const BaseObject& op) { return host_eval::IsConsumed(op); }

void EvaluateGenerator(BaseObject* op) {
  if (op) host_eval::EvaluateGenerator(*op, op->GetDocument(), 0);
}

std::vector<LONG> JoinedPriorities(BaseObject* op) {
  PriorityList list;
  PluginBinding* binding = op ? HostNodeAccess::Plugin(*op) : nullptr;
  if (binding && (op->GetInfo() & OBJECT_CALL_ADDEXECUTION)) binding->AddToExecution(op, &list);
  std::vector<LONG> out;
  for (const PriorityList::Entry& e : list.GetEntries()) out.push_back(e.priority);
  return out;
}

std::int64_t MessagesReceived(const GeListNode& node, LONG type) {
  const auto& messages = State().messages;
  auto it = messages.find(&node);
  if (it == messages.end()) return 0;
  auto count = it->second.find(type);
  return count == it->second.end() ? 0 : count->second;
}

std::int64_t EditsOpened(const GeListNode& node) {
  const auto& edits = State().edits;
  auto it = edits.find(&node);
  return it == edits.end() ? 0 : it->second;
}

void SetObjectDeformCache(BaseObject* op, BaseObject* cache) {
  if (!op) return;
  BaseObject*& slot = HostNodeAccess::DeformCache(*op);
  if (slot == cache) return;
  HostNodeAccess::Destroy(slot);
  slot = cache;
}

void FailSceneAllocationNumber(std::int64_t n) { State().fail_countdown = n > 0 ? n : 0; }
void ClearSceneFailures() { State().fail_countdown = 0; }

}  // namespace hostctl
