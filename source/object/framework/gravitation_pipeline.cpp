// The generator base class in the host's evaluation: execution priorities,
// dirty marks and the output dispatch with its cache policies.
#include "object/generators/helix/Hel_X.h"
#include "object/generators/chain/Smplconc.h"
#include "object/generators/branch/brancher.h"
#include "object/framework/gravitation.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/mix/splimix.h"
#include "my_standards/scene/susi0_tree.h"

namespace {

// How GetVirtualObjects decides between the host's cache and a new build.
enum class Tcache_policy {
  no_output,        // the type has no build operation here
  always_build,     // no test: every call builds
  dirty_flag,       // build when the cache is out of date or the object is dirty
  dependence_list,  // as dirty_flag, and also when the switched-on children changed
};

Tcache_policy cache_policy_of(LONG type) {
  switch (type) {
    case GroMo_EXPerimentSplit::plugin_id_gro:
    case GroMo_EXPerimentSplit::plugin_id_moo:
      return Tcache_policy::dirty_flag;
    case MixSpline_EXPeriment::plugin_id:
    case Gravitation_::grid_plugin_id:
      return Tcache_policy::dependence_list;
    case FromList_EXPeriment::plugin_id:
    case Hel_X_EXPeriment::plugin_id:
    case Simpadd_EXPeriment::plugin_id:
    case Simpbranch_EXPeriment::plugin_id:
      return Tcache_policy::always_build;
    default:
      return Tcache_policy::no_output;
  }
}

bool cache_out_of_date(BaseObject* op, HierarchyHelp* hh) {
  return op->CheckCache(hh) || op->IsDirty(DIRTYFLAGS_DATA) || op->IsDirty(DIRTYFLAGS_MATRIX);
}

// Lists the switched-on children and asks the host whether the list changed;
// the listed children are consumed either way.
bool children_changed(BaseObject* op, HierarchyHelp* hh) {
  op->NewDependenceList();
  for (BaseObject* child = find_down(op, 1); child; child = find_next(child, 1)) op->AddDependence(hh, child);
  const bool changed = op->CompareDependenceList();
  op->TouchDependenceList();
  return changed;
}

bool needs_build(BaseObject* op, HierarchyHelp* hh, Tcache_policy policy) {
  if (policy == Tcache_policy::always_build || cache_out_of_date(op, hh)) return true;
  return policy == Tcache_policy::dependence_list && children_changed(op, hh);
}

}  // namespace

Bool Gravitation_::AddToExecution(BaseObject* op, PriorityList* list) {
  if (!op || !list) return TRUE;
  if (op->GetType() == grid_plugin_id) {
    list->Add(op, grid_execution_priority, 0);
    return TRUE;
  }
  for (LONG priority : base_execution_priorities) list->Add(op, priority, 0);
  return TRUE;
}

LONG Gravitation_::Execute(BaseObject* op, BaseDocument*, BaseThread*, LONG priority, EXECUTIONFLAGS) {
  if (!op) return EXECUTIONRESULT_OK;
  op->SetDirty(DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA | DIRTYFLAGS_CACHE);
  op->Message(MSG_UPDATE);
  if (priority == double_update_priority) op->Message(MSG_UPDATE);
  return EXECUTIONRESULT_OK;
}

void Gravitation_::CheckDirty(BaseObject* op, BaseDocument*) {
  if (!op) return;
  op->SetDirty(DIRTYFLAGS_MATRIX);
  op->SetDirty(DIRTYFLAGS_DATA);
}

BaseObject* Gravitation_::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
  if (!op) return nullptr;
  const LONG type = op->GetType();
  const Tcache_policy policy = cache_policy_of(type);
  if (policy == Tcache_policy::no_output) return nullptr;
  if (!needs_build(op, hh, policy)) return op->GetCache(hh);
  BaseObject* result = nullptr;
  if (type == grid_plugin_id) {
    result = Obvious_GetVirtualObjects_A_II(op, hh);
  } else if (type == MixSpline_EXPeriment::plugin_id) {
    auto* mixing = dynamic_cast<MixSpline_EXPeriment*>(this);
    result = mixing ? mixing->do_GetContour(op, op->GetDocument(), 0.0, nullptr) : nullptr;
  } else {
    result = GetContour(op, op->GetDocument(), 0.0, nullptr);
  }
  if (!result) return nullptr;
  handle_copy_tags(op, result);
  if (type == MixSpline_EXPeriment::plugin_id) result->SetMg(LMatrix());
  return result;
}

SplineObject* Gravitation_::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }

void Gravitation_::process_user_settings(BaseObject* op) {
  if (op && op->GetType() == grid_plugin_id) Obvious_process_user_settings(op);
}
