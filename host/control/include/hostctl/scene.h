// Controls of the stand-in host's scene graph: the list of open documents,
// counters of live nodes, recorded dependence lists, and failure injection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostimpl/evaluation_records.h"
#include "hostsdk/hostsdk.h"

namespace hostctl {

// --- Open documents ---
// Appends doc to the host's list; the host owns it from then on (it is freed
// by BaseDocument::Free or CloseAllDocuments). A document already in the list
// stays where it is.
void OpenDocument(BaseDocument* doc);
// Makes doc (which must be open) the active document; null: none is active.
void SetActiveDocument(BaseDocument* doc);
// Frees every open document.
void CloseAllDocuments();

// --- What the scene graph holds ---
// Nodes of that type alive right now (objects, tags, materials, documents,
// tracks; plug-in nodes under their plug-in ID).
std::int64_t LiveNodes(LONG type);
std::int64_t LiveNodesTotal();
// Nodes of that type made since the program started, freed ones included:
// read before and after some work, the difference is what the work made,
// whatever it freed again.
std::int64_t NodesMade(LONG type);
// BaseObject::InsertTag calls with a null tag since the program started (each
// inserts nothing). A module that makes one has lost a tag it meant to insert.
std::int64_t NullTagInsertions();
// The dependence list the object's last evaluation recorded, in order; an
// entry whose object is gone reads as null.
std::vector<BaseObject*> DependenceList(const BaseObject& op);

// --- Evaluation ---
struct CacheRecord {
  std::int64_t requests = 0;  // GetVirtualObjects (or GetContour) calls
  std::int64_t rebuilds = 0;  // answers the host kept as a new cache
};
CacheRecord CacheRecordOf(const BaseObject& op);
// How many steps from a node to its parent the host has taken since the
// program started, over all nodes, to work out global matrices
// (BaseObject::GetMg) and the document or list of a node: from an object it
// climbs only as far as the nearest object whose place it still keeps.
std::int64_t TreeClimbSteps();
// TRUE when a generator marked the object consumed in the running or the
// last execution pass.
bool IsConsumed(const BaseObject& op);
// Runs the cache step for one generator alone: CheckDirty (when registered),
// GetVirtualObjects, the cache kept, generators inside a new cache evaluated.
// Neither AddToExecution nor Execute is called.
void EvaluateGenerator(BaseObject* op);
// The priorities the object asks for when the host asks it to join a pass
// (only objects registered with OBJECT_CALL_ADDEXECUTION are asked), in
// call order; empty for others.
std::vector<LONG> JoinedPriorities(BaseObject* op);
// A generator's output in one line: "none" without output; "spline
// points=P segments=S" (S counts the spline's runs: its segment records, or
// one for points without records); "polygon points=P"; "null children=C";
// "object type=T" for any other object.
std::string DescribeOutput(const BaseObject* output);
// The plug-in generators of the document that the last pass evaluated on
// their own, in tree order: every consumed object is left out with
// everything below it.
std::vector<BaseObject*> ShownGenerators(BaseDocument* doc);

// The frame of time t at the document's rate (a time a hair below a frame
// boundary counts as that frame), kept within the document's frames: from
// the frame of its minimum time to that of its maximum, never before the
// first. Every frame the host works with goes through it (the frame an
// evaluation shows, an emitter's births), so none lies outside the document.
LONG DocumentFrame(const BaseDocument& doc, const BaseTime& t);

// How many messages of that type the node received through HostAtom::Message
// since it was made.
std::int64_t MessagesReceived(const GeListNode& node, LONG type);

// How often BaseList2D::Edit opened the node since it was made.
std::int64_t EditsOpened(const GeListNode& node);

// --- Deformed geometry ---
// Gives the object a deformed copy of its geometry (what a deformer made of
// it); the object owns it from then on and frees the one it held. Null
// removes it. The copy must be a loose object (in no document or tree).
void SetObjectDeformCache(BaseObject* op, BaseObject* cache);

// --- What an evaluation met ---
// Refused memory (the runtime's refusals counted through
// CountRefusedAllocation, hostctl/host.h) and the limits generators gave up
// on, since the last ExecutePasses began.
using hostimpl::EvaluationOutcome;
using hostimpl::PassedLimit;
EvaluationOutcome LastEvaluationOutcome();

// --- Failure injection ---
// The n-th scene-graph allocation from now fails (1 = the next one): nodes
// (clones included), alias translators and variable-tag records. 0 turns it off.
void FailSceneAllocationNumber(std::int64_t n);
void ClearSceneFailures();
// Scene-graph allocations an injected failure refused since the program
// started: read before and after some work, a difference says the work met
// one.
std::int64_t SceneAllocationsRefused();

// RAII guard for tests: on both ends of its scope, clears injected scene
// failures and closes every open document.
class SceneGuard {
 public:
  SceneGuard() { Reset(); }
  ~SceneGuard() { Reset(); }
  SceneGuard(const SceneGuard&) = delete;
  SceneGuard& operator=(const SceneGuard&) = delete;

 private:
  static void Reset() {
    ClearSceneFailures();
    CloseAllDocuments();
  }
};

// MSG_DOCUMENT_TIMES to every tag of doc, as the host sends it whenever
// the document's times may have changed (and before every execution pass).
void SendDocumentTimes(BaseDocument* doc);

}  // namespace hostctl
