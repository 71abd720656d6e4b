// Execution passes: animation, expressions and caches of one document.
#include "evaluation.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

#include "document_messages.h"
#include "event_log.h"
#include "scene_counters.h"
#include "scene_internal.h"

namespace host_eval {
namespace {

std::int64_t g_pass = 0;
// How many caches deep the generator whose build runs on this thread lies;
// -1 outside any build. An evaluation a build asks for (a current-state bake,
// a pass, a hierarchy clone) lies deeper than it, however it was asked.
thread_local LONG t_build_nesting = -1;
// The generator whose build runs on this thread, or null.
thread_local const BaseObject* t_building = nullptr;

// Marks a generator's build as running for as long as it lives.
class BuildScope {
 public:
  BuildScope(const BaseObject& op, LONG nesting) : outer_nesting_(t_build_nesting), outer_op_(t_building) {
    t_build_nesting = nesting;
    t_building = &op;
  }
  ~BuildScope() {
    t_build_nesting = outer_nesting_;
    t_building = outer_op_;
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  LONG outer_nesting_;
  const BaseObject* outer_op_;
};

// What the builds met since the last pass began. Builds may run on several
// threads; their reports meet here.
struct PassRecord {
  std::mutex lock;
  std::int64_t refused_at_start = 0;
  std::vector<hostimpl::PassedLimit> limits;
  bool report_lost = false;  // a limit that found no memory to be recorded
};
PassRecord& Record() {
  static PassRecord record;
  return record;
}

void StartPassRecord() {
  PassRecord& r = Record();
  const std::lock_guard<std::mutex> hold(r.lock);
  r.refused_at_start = AllocationsRefusedForMemory();
  r.limits.clear();
  r.report_lost = false;
}

void RecordPassedLimit(const String& limit) {
  if (!t_building) return;
  PassRecord& r = Record();
  const std::lock_guard<std::mutex> hold(r.lock);
  try {
    r.limits.push_back({t_building->GetName().str(), limit.str()});
  } catch (const std::bad_alloc&) {
    r.report_lost = true;
  }
}

// Keeps the generator's answer as its cache; TRUE when the answer became a
// new cache. An answer that sits somewhere else is not taken.
bool KeepCache(BaseObject& op, BaseObject* answer) {
  ObjectEvalState& state = HostNodeAccess::Eval(op);
  ++state.requests;
  BaseObject* old = op.GetCache();
  const bool same = answer && answer == old;
  const bool loose = answer && !same && !answer->GetUp() && !answer->GetListHead();
  if (!same) {
    if (old) HostNodeAccess::Cache(op).FlushAll();
    if (loose) {
      HostNodeAccess::Cache(op).InsertFirst(answer);
      ++state.rebuilds;
      state.recorded.clear();
      for (const BaseLink& link : HostNodeAccess::Dependences(op)) {
        const auto* dep = static_cast<const BaseObject*>(link.ForceGetLink());
        state.recorded.push_back({link, dep ? dep->GetDirty(kDependenceDirtyFlags) : 0});
      }
      state.has_recorded = true;
    }
    if (old || loose) {
      op.SetDirty(DIRTYFLAGS_CACHE);
      // A contour handed out before belongs to the output that is gone; the
      // next request makes the one of the new output.
      HostNodeAccess::Free(HostNodeAccess::Contour(op));
    }
  }
  HostNodeAccess::RememberDirtySeen(op);
  return loose;
}

}  // namespace

std::int64_t CurrentPass() { return g_pass; }

void MarkConsumed(BaseObject& op) { HostNodeAccess::ConsumedPass(op) = g_pass; }

bool IsConsumed(const BaseObject& op) { return HostNodeAccess::ConsumedPassRead(op) == g_pass; }

bool IsGenerator(const BaseObject& op) {
  const PluginBinding* binding = HostNodeAccess::Plugin(op);
  return binding && binding->IsGenerator();
}

void EvaluateGenerator(BaseObject& op, BaseDocument* doc, LONG nesting) {
  nesting = std::max(nesting, t_build_nesting + 1);
  PluginBinding* binding = HostNodeAccess::Plugin(op);
  if (!binding || !binding->IsGenerator() || nesting >= kMaxCacheNesting) return;
  HierarchyHelp hh;
  hh.doc = doc;
  hh.nesting = nesting;
  BaseObject* output = nullptr;
  {
    BuildScope build(op, nesting);
    binding->CheckDirty(&op, doc);
    output = binding->BuildOutput(&op, &hh);
  }
  if (KeepCache(op, output) && nesting + 1 < kMaxCacheNesting) {
    EvaluateTree(op.GetCache(), doc, nesting + 1);
  }
}

void EvaluateTree(BaseObject* first, BaseDocument* doc, LONG nesting) {
  // Only generators are evaluated: with none alive anywhere the walk finds nothing.
  if (SceneCounters().live_generators <= 0) return;
  for (BaseObject* op = first; op;) {
    const bool consumed = IsConsumed(*op);
    if (!consumed && IsGenerator(*op)) EvaluateGenerator(*op, doc, nesting);
    op = NextInTree(op, nullptr, !IsConsumed(*op));
  }
}

hostimpl::EvaluationOutcome OutcomeSinceLastPass() {
  PassRecord& r = Record();
  const std::lock_guard<std::mutex> hold(r.lock);
  hostimpl::EvaluationOutcome outcome;
  outcome.memory_refused = r.report_lost || AllocationsRefusedForMemory() != r.refused_at_start;
  outcome.limits = r.limits;
  return outcome;
}

}  // namespace host_eval

void GeBuildPassedLimit(const String& limit) { host_eval::RecordPassedLimit(limit); }

// --- Animation ---

namespace {

void ApplyTracks(BaseList2D& node, const BaseDocument& doc) {
  for (CTrack* track = node.GetFirstCTrack(); track; track = track->GetNext()) {
    const DescID& id = track->GetDescriptionID();
    if (id.GetDepth() != 1) continue;
    const Real value = track->GetValue(&doc, doc.GetTime(), doc.GetFps());
    GeData current;
    const bool has = node.GetParameter(id, current, DESCFLAGS_0);
    GeData next(value);
    if (has && current.GetType() == DA_LONG) {
      if (!std::isfinite(value)) continue;
      const Real clamped = std::clamp(std::trunc(value), static_cast<Real>(MINLONGl), static_cast<Real>(MAXLONGl));
      next = GeData(static_cast<LONG>(clamped));
    }
    if (!has || current != next) node.SetParameter(id, next, DESCFLAGS_0);
  }
}

void Animate(BaseDocument& doc) {
  // Tracks are all that animates: with none alive anywhere no node has one.
  if (LiveNodesOfType(HOST_TRACK) <= 0) return;
  ApplyTracks(doc, doc);
  for (BaseMaterial* mat = doc.GetFirstMaterial(); mat; mat = mat->GetNext()) ApplyTracks(*mat, doc);
  ForEachObject(doc, [&doc](BaseObject& op) {
    ApplyTracks(op, doc);
    for (BaseTag* tag = op.GetFirstTag(); tag; tag = tag->GetNext()) ApplyTracks(*tag, doc);
  });
}

// --- Expressions ---

struct Joined {
  BaseLink node;  // a node may be freed by an earlier Execute
  LONG priority;
};

Bool RunExpressions(BaseDocument& doc, BaseThread* bt, EXECUTIONFLAGS flags) {
  // With no plug-in node alive anywhere that could join, the walk finds none.
  if (SceneCounters().live_execution_candidates <= 0) return TRUE;
  PriorityList list;
  ForEachObject(doc, [&list](BaseObject& op) {
    PluginBinding* binding = HostNodeAccess::Plugin(op);
    if (binding && AskedToJoinExecution(op)) binding->AddToExecution(&op, &list);
    for (BaseTag* tag = op.GetFirstTag(); tag; tag = tag->GetNext()) {
      if (PluginBinding* tb = HostNodeAccess::Plugin(*tag)) tb->AddToExecution(tag, &list);
    }
  });
  std::vector<Joined> joined;
  for (const PriorityList::Entry& e : list.GetEntries()) {
    const bool executable = e.node && HostNodeAccess::Plugin(*e.node) &&
                            (e.node->GetKind() == HostNodeKind::Object || e.node->GetKind() == HostNodeKind::Tag);
    if (executable) joined.push_back({BaseLink(static_cast<BaseList2D*>(e.node)), e.priority});
  }
  std::stable_sort(joined.begin(), joined.end(),
                   [](const Joined& a, const Joined& b) { return a.priority < b.priority; });
  Bool ok = TRUE;
  for (const Joined& j : joined) {
    BaseList2D* node = j.node.ForceGetLink();
    PluginBinding* binding = node ? HostNodeAccess::Plugin(*node) : nullptr;
    if (binding && binding->Execute(node, &doc, bt, j.priority, flags) != EXECUTIONRESULT_OK) ok = FALSE;
  }
  return ok;
}

}  // namespace

void PriorityList::Add(GeListNode* node, LONG priority, EXECUTIONFLAGS flags) {
  if (node) entries_.push_back({node, priority, flags});
}

Bool BaseDocument::ExecutePasses(BaseThread* bt, Bool animation, Bool expressions, Bool caches,
                                 EXECUTIONFLAGS flags) {
  hostimpl::HostEvent event;
  event.kind = hostimpl::HostEventKind::execute_passes;
  event.node = this;
  event.time = GetTime();
  hostimpl::RecordHostEvent(event);
  hostimpl::SendToEveryTag(*this, MSG_DOCUMENT_TIMES, nullptr);
  ++host_eval::g_pass;
  host_eval::StartPassRecord();
  if (animation) Animate(*this);
  const Bool ok = expressions ? RunExpressions(*this, bt, flags) : TRUE;
  if (caches) {
    EmitParticles(*this);
    host_eval::EvaluateTree(GetFirstObject(), this, 0);
  }
  RunFreeSceneHooks(*this);
  return ok;
}
