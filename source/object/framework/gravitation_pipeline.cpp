// The generator base class in the host's evaluation: execution priorities,
// dirty marks and the output dispatch with its cache policies.
#include <span>

#include "my_standards/scene/susi0_tree.h"
#include "object/framework/gravitation.h"
#include "object/framework/plugin_table.h"
#include "hostsdk/hs_execution.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_spline.h"

namespace {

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
  const Tplugin_row* row = plugin_row(op->GetType());
  std::span<const LONG> priorities = base_execution_priorities;
  if (row && !row->execution_priorities.empty()) priorities = row->execution_priorities;
  for (LONG priority : priorities) list->Add(op, priority, 0);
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
  const Tplugin_row* row = plugin_row(op->GetType());
  const Tcache_policy policy = row ? row->cache_policy : Tcache_policy::no_output;
  if (policy == Tcache_policy::no_output) return nullptr;
  const Tevaluation_scope evaluation(op, last_evaluation);
  // A generator that is asked for its output by its own build (through an
  // instance or another generator that reads it) gives none to that request:
  // the build under way goes on without that input.
  if (build_running) return nullptr;
  if (!needs_build(op, hh, policy)) return op->GetCache(hh);
  build_running = true;
  // The grid is the framework's own build; every other generator builds its
  // contour through its class.
  BaseObject* result =
      row->grid_core ? grid_output_for_host(op, hh) : GetContour(op, op->GetDocument(), 0.0, nullptr);
  build_running = false;
  if (!result) return nullptr;
  handle_copy_tags(op, result);
  if (row->output_in_document_frame) result->SetMg(LMatrix());
  return result;
}

SplineObject* Gravitation_::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }

void Gravitation_::process_user_settings(BaseObject* op) {
  const Tplugin_row* row = op ? plugin_row(op->GetType()) : nullptr;
  if (row && row->grid_core) Obvious_process_user_settings(op);
}
