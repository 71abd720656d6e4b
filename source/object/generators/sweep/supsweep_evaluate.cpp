// One evaluation of the sweep up to its output builder: the inputs among its
// children and links, the answer when they are unusable, the dependence
// lists and the choice of the builder.
#include "hostsdk/hs_object.h"

#include "my_standards/scene/susi0_deplist.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_dispatch.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/generators/sweep/supsweep_runtime.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "my_standards/scene/susi0_emptyresult.h"

namespace {

// GetHierarchyClone's flags as the sweep asks for them.
constexpr LONG first_child_clone_flags = 8;

// Classification codes of the first part object.
enum : LONG {
  // Codes 1 and 2 say whether the part is a spline; adding 4 marks a selection object, so a
  // selection spline gives 5 and any other selection object 6.
  part_code_spline = 1,
  part_code_no_spline = 2,
  part_code_selection = 4,
  part_code_tween_without_child = 16,
  part_code_tween_with_child = 18,
};

// Codes 1, 2, 5 and 6 equal their part kinds and pass through unchanged; 18 becomes the tween
// kind. A tween without a child (16) and 0 both give no part, which makes the input check fail.
LONG part_kind_of_code(LONG code) {
  switch (code) {
    case sweep_part_spline:
    case sweep_part_object:
    case sweep_part_selection_spline:
    case sweep_part_selection:
      return code;
    case part_code_tween_with_child:
      return sweep_part_tween;
    default:
      return sweep_part_none;
  }
}

// Binds `handle` to the object's spline as a document object; on failure the
// handle holds nothing.
Bool bind_spline(BaseObject* object, TSplineObjectHandler& handle, BaseObject* op) {
  // On success the handle keeps the fetched spline for the placement loop.
  if (object && neu_do_check_and_get_realspline_plus_matrix(object, handle, op, FETCH_MODE_DOCUMENT,
                                                            ehelp_cg_real_spline)) {
    return TRUE;
  }
  // Emptying the handle on failure leaves nothing for later steps to read as a bound spline.
  handle.delete_spline();
  return FALSE;
}

// `object`, then its switched-on children with their switched-on descendants.
void add_with_descendants(BaseObject* op, HierarchyHelp* hh, BaseObject* object) {
  // The object itself is registered even when it is switched off; only its children are filtered.
  op->AddDependence(hh, object);
  // find_down and find_next with 1 skip switched-off objects, so a switched-off child and
  // everything under it are left out of the list.
  for (BaseObject* c = find_down(object, 1); c; c = find_next(c, 1)) {
    op->AddDependence(hh, c);
    handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(op, hh, c);
  }
}

}  // namespace

// Only the copies kind picks a copy builder; instances, render instances and any unknown stored
// value fall to the instance builders. Part kinds 5 and 6 select the selection variants.
Esweep_builder sweep_builder_for(LONG object_kind, LONG part_kind) {
  const bool from_selection = part_kind == sweep_part_selection_spline || part_kind == sweep_part_selection;
  if (object_kind == sweep_ids::output_copies) {
    return from_selection ? Esweep_builder::copies_from_selection : Esweep_builder::copies;
  }
  return from_selection ? Esweep_builder::instances_from_selection : Esweep_builder::instances;
}

BaseObject* SuperSweep_EXPeriment::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
  if (!op) return nullptr;
  // Consuming the first child keeps the host from showing or evaluating the
  // path on its own.
  if (BaseObject* child = op->GetDown()) {
    // The clone is only needed to mark the child as used, so it is freed at once.
    BaseObject* clone = op->GetHierarchyClone(hh, child, first_child_clone_flags, nullptr, nullptr);
    BaseObject::Free(clone);
  }
  // The blend reads the container into parms before it applies the tag, so parms hold current
  // settings before the density table and the runtime record are set up.
  SuperSweep_EXPeriment_blend_with_soundtag(op);
  SuperSweep_EXPeriment_process_user_settings_after_T_two(op);
  create_ptr_A_Truntime_daten();
  BaseObject* result = nullptr;
  // Without a record the answer is the shared empty null object, and no parameter beyond parms is
  // read.
  if (!runtime_daten) {
    result = empty_null_object();
  } else if (parms.evaluation_switch.value != 0) {
    result = SuperSweep_EXPeriment_handle_GetVirtualObjects(op, hh);
  } else {
    // A zero evaluation switch skips the inputs and the builders and answers a bare object from
    // BaseObject::Alloc(0).
    result = BaseObject::Alloc(0);
  }
  // The record is freed on every path, so runtime_daten is null again once GetVirtualObjects
  // returns.
  release_runtime_daten();
  return result;
}

BaseObject* SuperSweep_EXPeriment::SuperSweep_EXPeriment_handle_GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
  LONG code = 0;
  // On failure every child of op is registered, so a change to any child, including a missing path
  // or part being added, evaluates the sweep again.
  if (!runtime_daten || !SuperSweep_EXPeriment_check_input_and_settings(op, hh, code)) {
    SuperSweep_EXPeriment_particle_handle_dependencelist(op, hh, nullptr, -1);
    return empty_null_object();
  }
  runtime_daten->output_mode = 1;
  // The builder is chosen from the kinds the input check stored in the record, for example copies
  // with a selection part (kind 6) giving copies_from_selection.
  switch (sweep_builder_for(runtime_daten->object_kind, runtime_daten->part_kind)) {
    case Esweep_builder::copies:
      return SuperSweep_EXPeriment_get_normal_object_output_copy(op, hh, 0, 0, code);
    case Esweep_builder::instances_from_selection:
      return SuperSweep_EXPeriment_get_normal_object_output_inst_input_selobj(op, hh, 0, 0, code);
    case Esweep_builder::copies_from_selection:
      return SuperSweep_EXPeriment_get_normal_object_output_copy_input_selobj(op, hh, 0, 0, code);
    case Esweep_builder::instances:
    default:
      return SuperSweep_EXPeriment_get_normal_object_output_inst(op, hh, 0, 0, code);
  }
}

Bool SuperSweep_EXPeriment::SuperSweep_EXPeriment_check_input_and_settings(BaseObject* op, HierarchyHelp* hh,
                                                                          LONG&) {
  if (!op || !runtime_daten) return FALSE;
  Truntime_daten& rt = *runtime_daten;
  rt.output_mode = 1;
  rt.rail_valid = 0;
  // A failed rail is not an error: its object is cleared so the placement loop runs without a
  // rail.
  if (parms.rail_on) {
    // Without a link the record's own rail_object is used; if it is null, bind_spline fails and
    // clears it.
    if (parms.rail_link) rt.rail_object = parms.rail_link;
    rt.rail_valid = bind_spline(rt.rail_object, rt.rail, op);
    if (!rt.rail_valid) rt.rail_object = nullptr;
  }
  // Clearing first keeps a failed path from leaving a stale object that the part search would
  // start from.
  rt.path_object = nullptr;
  BaseObject* path = find_down(op, 1);
  if (!path || !bind_spline(path, rt.path, op)) return FALSE;
  rt.path_object = path;
  rt.path_valid = 1;
  // The part search starts from path_object, so it must be set before this call.
  rt.part_kind = part_kind_of_code(SuperSweep_EXPeriment_cis_checkpartobj(op, hh));
  // The per-segment placement mode stores 10 and every other mode 11.
  rt.placement_count = parms.placement_mode == sweep_ids::placements_per_segment ? 10 : 11;
  if (rt.part_kind == sweep_part_none) {
    rt.part_ok = 0;
    return FALSE;
  }
  rt.part_ok = 1;
  // The object kind is stored only when the check succeeds, so the builder choice never sees a
  // value from a failed check.
  rt.object_kind = parms.output_kind;
  return TRUE;
}

LONG SuperSweep_EXPeriment::SuperSweep_EXPeriment_cis_checkpartobj(BaseObject* op, HierarchyHelp*) {
  if (!runtime_daten) return 0;
  // The part is the path's next switched-on sibling. It is stored even when null, so the record
  // always reflects this search.
  BaseObject* part = find_next(runtime_daten->path_object, 1);
  runtime_daten->save_firstparticleobj = part;
  if (!part) return 0;
  if (part->GetType() == plugin_ids::tween_generator) {
    // A tween without its node data is treated as no part at all.
    if (!part->GetNodeData()) return 0;
    return part->GetDown() ? part_code_tween_with_child : part_code_tween_without_child;
  }
  TSplineObjectHandler probe;
  const Bool spline = neu_do_check_and_get_realspline_plus_matrix(part, probe, op, FETCH_MODE_DOCUMENT,
                                                                  ehelp_cg_real_spline);
  // The probe only decides spline or not, so its spline is freed at once.
  probe.delete_spline();
  const LONG code = spline ? part_code_spline : part_code_no_spline;
  return code + (part->GetType() == HOST_OBJECT_SELECTION ? part_code_selection : 0);
}

void SuperSweep_EXPeriment::SuperSweep_EXPeriment_particle_handle_dependencelist(
    BaseObject* op, HierarchyHelp* hh, Hpartikel_object_array_verwaltung* table, LONG mode) {
  // Any mode other than 0 or -1 leaves the previous dependence list untouched.
  if (!op || (mode != 0 && mode != -1)) return;
  op->NewDependenceList();
  if (mode == 0) {
    // A null table still starts a new list and touches it, so it empties the dependences.
    for (LONG i = 0; table && i < table->count; ++i) {
      if (BaseObject* part = table->entries[i].part) add_with_descendants(op, hh, part);
    }
  } else {
    // Unlike the descendants, every direct child is walked here, switched off or not.
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) add_with_descendants(op, hh, child);
  }
  // Touching the list marks every registered object as consumed by the sweep.
  op->TouchDependenceList();
}

BaseObject* SuperSweep_EXPeriment::SuperSweep_EXPeriment_get_normal_object_output_inst(BaseObject* op,
                                                                                       HierarchyHelp* hh, LONG, LONG,
                                                                                       LONG&) {
  // The two longs and code are ignored; each of the four builder methods differs only in the
  // builder it passes on.
  return build_output(op, hh, Esweep_builder::instances);
}

BaseObject* SuperSweep_EXPeriment::SuperSweep_EXPeriment_get_normal_object_output_copy(BaseObject* op,
                                                                                       HierarchyHelp* hh, LONG, LONG,
                                                                                       LONG&) {
  return build_output(op, hh, Esweep_builder::copies);
}

BaseObject* SuperSweep_EXPeriment::SuperSweep_EXPeriment_get_normal_object_output_inst_input_selobj(
    BaseObject* op, HierarchyHelp* hh, LONG, LONG, LONG&) {
  return build_output(op, hh, Esweep_builder::instances_from_selection);
}

BaseObject* SuperSweep_EXPeriment::SuperSweep_EXPeriment_get_normal_object_output_copy_input_selobj(
    BaseObject* op, HierarchyHelp* hh, LONG, LONG, LONG&) {
  return build_output(op, hh, Esweep_builder::copies_from_selection);
}
