// The live-node counters, scene failure injection and document list controls.
#include "document_messages.h"
#include "evaluation.h"
#include "hostctl/scene.h"
#include "scene_counters.h"
#include "scene_internal.h"

namespace hostctl {

void OpenDocument(BaseDocument* doc) {
  // A null document, or one already in the list, is ignored, so opening the same document twice
  // never inserts it twice.
  if (!doc || doc->GetListHead() == &HostNodeAccess::DocumentList()) return;
  HostNodeAccess::DocumentList().InsertLast(doc);
}

void SetActiveDocument(BaseDocument* doc) {
  // Only null or an already opened document becomes active: null clears the active document, and a
  // document outside the list leaves it unchanged.
  if (!doc || doc->GetListHead() == &HostNodeAccess::DocumentList()) {
    HostNodeAccess::ActiveDocument() = doc;
  }
}

void CloseAllDocuments() { HostNodeAccess::DocumentList().FlushAll(); }

std::int64_t LiveNodes(LONG type) { return LiveNodesOfType(type); }

std::int64_t LiveNodesTotal() { return SceneCounters().total; }

std::int64_t NodesMade(LONG type) {
  const auto it = SceneCounters().types.find(type);
  // A type never made reports 0.
  return it == SceneCounters().types.end() ? 0 : it->second.made;
}

EvaluationOutcome LastEvaluationOutcome() { return host_eval::OutcomeSinceLastPass(); }

std::int64_t TreeClimbSteps() { return hostimpl::ParentStepsTaken(); }

std::int64_t NullTagInsertions() { return SceneCounters().null_tag_insertions; }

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
  // The plugin is asked to add entries only when op has a binding and asked to join execution;
  // otherwise the result is empty.
  if (binding && AskedToJoinExecution(*op)) binding->AddToExecution(op, &list);
  std::vector<LONG> out;
  // Priorities come out in the order the list holds its entries.
  for (const PriorityList::Entry& e : list.GetEntries()) out.push_back(e.priority);
  return out;
}

std::int64_t MessagesReceived(const GeListNode& node, LONG type) {
  const NodeTally* tally = TallyOf(node);
  // The document-times that a document counted for its host tags.
  const std::int64_t apart = type == MSG_DOCUMENT_TIMES ? hostimpl::DocumentTimesApart(node) : 0;
  // Adds the two counts: for example, a tally of 2 plus 1 document-times counted apart gives 3,
  // and a node without a tally still reports its apart count.
  return (tally ? tally->Messages(type) : 0) + apart;
}

std::int64_t EditsOpened(const GeListNode& node) {
  const NodeTally* tally = TallyOf(node);
  return tally ? tally->Edits() : 0;
}

void SetObjectDeformCache(BaseObject* op, BaseObject* cache) {
  if (!op) return;
  BaseObject*& slot = HostNodeAccess::DeformCache(*op);
  // Storing the same pointer again must not destroy it, or the slot would be left pointing at a
  // freed object.
  if (slot == cache) return;
  // The old cache is destroyed and the slot takes ownership of cache; passing nullptr only
  // destroys the current one.
  HostNodeAccess::Destroy(slot);
  slot = cache;
}

// Non-positive n is stored as 0, the same value that ClearSceneFailures uses.
void FailSceneAllocationNumber(std::int64_t n) { SceneCounters().fail_countdown = n > 0 ? n : 0; }
void ClearSceneFailures() { SceneCounters().fail_countdown = 0; }
// The :: prefix calls the global function of this name; without it the call would recurse into
// this one.
std::int64_t SceneAllocationsRefused() { return ::SceneAllocationsRefused(); }

}  // namespace hostctl
