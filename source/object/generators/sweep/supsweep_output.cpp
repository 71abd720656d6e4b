// The sweep's output: a null object holding one copy of a part, or an
// instance of such a copy, per placement.
#include <new>

#include "hostsdk/hs_link.h"
#include "hostsdk/hs_object.h"

#include "my_standards/math/susi0_angles.h"
#include "my_standards/scene/susi0_doctime.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/shared/pseudo_objects.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_dispatch.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/generators/sweep/supsweep_runtime.h"
#include "my_standards/scene/susi0_emptyresult.h"

namespace {

using Truntime = SuperSweep_EXPeriment::Truntime_daten;

// Messages every instance is sent once it is placed.
constexpr LONG instance_message_first = 7;
constexpr LONG instance_message_second = 5;
// The message a tween copy is sent after its hand-over.
constexpr LONG tween_handover_message = 5;

// First/last switch (300135).
enum : LONG { keep_every_placement = 300136, drop_first_of_pass = 300137, drop_last_of_pass = 300138 };

// The object's matrix as the record gives it: its frame, then its position
// as the offset under its parent.
void place_object(BaseObject* object, const TPseudoBaseObject& record) {
  // The global frame is set first and only the offset of the resulting local matrix is replaced,
  // so the axes follow record.frame while the position is record.position relative to the object's
  // current parent; the copies and instances are inserted under the root before this is called,
  // the root itself before it has a parent.
  object->SetMg(record.frame);
  LMatrix ml = object->GetMl();
  ml.off = record.position;
  object->SetMl(ml);
}

// Placements whose mask curve value is not above the threshold are emptied;
// the loop then passes over them.
void mask_placements(Truntime& rt, Tsweep_parameters& parms) {
  // The phase is in turns: offset plus rate times document time, e.g. offset 0.25, rate 0.5 and
  // time 2 give 1.25.
  const Real phase = parms.mask_phase_offset.value + rt.document_time * parms.mask_phase_rate.value;
  for (LONG i = 0; rt.params && i < rt.param_count; ++i) {
    Tsweep_placement_param& p = rt.params[i];
    // The end marker (segment -1 with a negative u) stops the scan; placements already emptied
    // (segment -1) are passed over.
    if (p.segment == -1 && p.u < 0.0) break;
    if (p.segment == -1) continue;
    // Phase plus parameter is scaled to radians for normiere_winkel and back to turns by
    // winkel_inv_2pi, giving the curve's x.
    const Real x = normiere_winkel((phase + p.u) * winkel_2pi, nullptr) * winkel_inv_2pi;
    const Real y = evaluate_SplineData(parms.mask_curve, x, parms.mask_curve_mode ? 1 : 0).y;
    // Written as a negated comparison so a curve value that is no number also empties the
    // placement.
    if (!(y > parms.mask_threshold.value)) p.segment = -1;
  }
}

void apply_first_last(TPseudoBaseObject& head, LONG rule) {
  if (rule != drop_first_of_pass && rule != drop_last_of_pass) return;
  // With drop_last_of_pass the dropped index is head.index - 1, e.g. head.index 6 drops the record
  // with index 5; any other rule value returns above and leaves the active flags as they are.
  const LONG dropped = rule == drop_first_of_pass ? 1 : head.index - 1;
  // Every record's active flag is rewritten, so a record switched off earlier becomes active again
  // unless its index matches.
  for (TPseudoBaseObject* r = head.down; r; r = r->next) r->active = r->index == dropped ? 0 : 1;
}

// Frees the placement tree: every head chained from `head` with its records.
void free_tree(TPseudoBaseObject*& head) {
  while (head) {
    TPseudoBaseObject_deletelist(head->down);
    // next is read before the delete because the head's memory is gone afterwards; the loop leaves
    // head at nullptr, so the caller's pointer does not dangle.
    TPseudoBaseObject* next = head->next;
    delete head;
    head = next;
  }
}

// Builds the children of the root, one per active placement.
class PartPlacer {
 public:
  // The two instance builders make instances and the two selection builders may share table
  // entries through entry.shared_entry.
  PartPlacer(SuperSweep_EXPeriment& sweep, Truntime& rt, Esweep_builder builder, BaseObject* root)
      : sweep_(sweep),
        rt_(rt),
        table_(*rt.part_table),
        root_(root),
        instances_(builder == Esweep_builder::instances || builder == Esweep_builder::instances_from_selection),
        selection_(builder == Esweep_builder::instances_from_selection ||
                   builder == Esweep_builder::copies_from_selection) {}

  void Place(const TPseudoBaseObject& record) {
    // Each placement draws the next part index of range A, which moves the sequential counter or
    // the random draw on, so the order of Place calls decides which part each placement shows.
    const LONG index = sweep_.SuperSweep_EXPeriment_get_normal_object_inst_getpartikelnum(0);
    if (index < 0 || index >= table_.filled) return;
    Hpartikel_object_arrayentry& entry = table_.entries[index];
    // use_count is read before it is raised, so uses is 0 only on the entry's first placement.
    const LONG uses = entry.use_count++;
    Hpartikel_object_arrayentry* shared = shared_entry(entry);
    // On that first use the shared entry is counted too, and in instance mode this entry adopts
    // the shared entry's original so both point at one copy.
    if (uses == 0 && shared) {
      ++shared->use_count;
      if (instances_) entry.first_output = shared->first_output;
    }
    if (!instances_) {
      uses == 0 ? first_copy(entry, nullptr, record) : further_copy(entry, record);
    } else if (entry.first_output) {
      // Later uses in instance mode point an instance at the existing original instead of cloning
      // again.
      instance(entry.first_output, record);
    } else {
      // A first use, or an entry whose earlier copy could not be made.
      first_copy(entry, shared, record);
    }
  }

  // False once a placement could not be made whole (memory ran out): the
  // sweep then gives nothing rather than part of its placements.
  bool complete() const { return complete_; }

 private:
  // Outside selection mode, or when the stored index lies outside the filled table, no entry is
  // shared.
  Hpartikel_object_arrayentry* shared_entry(const Hpartikel_object_arrayentry& entry) {
    const LONG s = selection_ ? entry.shared_entry : -1;
    return s >= 0 && s < table_.filled ? &table_.entries[s] : nullptr;
  }

  // Inserts after `anchor`, or as the root's last child when there is none.
  void insert_after(BaseObject* object, BaseObject* anchor) {
    if (anchor) {
      object->InsertAfter(anchor);
    } else {
      object->InsertUnderLast(root_);
    }
  }

  void first_copy(Hpartikel_object_arrayentry& entry, Hpartikel_object_arrayentry* shared,
                  const TPseudoBaseObject& record) {
    BaseObject* copy = nullptr;
    if (!SuperSweep_EXPeriment::create_copy_obj(0, 17, entry.part, copy)) {
      // A failed clone marks the output incomplete only when the entry has a part; an entry
      // without a part is just skipped.
      complete_ = complete_ && !entry.part;
      return;
    }
    if (instances_) {
      entry.first_output = copy;
      if (shared) shared->first_output = copy;
    }
    // The first copy of an entry goes in as the root's first child.
    copy->InsertUnder(root_);
    finish_copy(copy, record);
  }

  void further_copy(Hpartikel_object_arrayentry& entry, const TPseudoBaseObject& record) {
    BaseObject* copy = nullptr;
    if (!SuperSweep_EXPeriment::create_copy_obj(0, 18, entry.part, copy)) {
      complete_ = complete_ && !entry.part;
      return;
    }
    // Further copies follow the copy made last, or go last under the root when none has been made
    // yet.
    insert_after(copy, previous_);
    finish_copy(copy, record);
  }

  void finish_copy(BaseObject* copy, const TPseudoBaseObject& record) {
    place_object(copy, record);
    // Copies are handed over with mode 3, copies that serve as instance originals with mode 4.
    sweep_.SuperSweep_EXPeriment_get_normal_object_copy_helper_check_and_handle_tween(
        instances_ ? 4 : 3, const_cast<TPseudoBaseObject*>(&record), copy);
    // Instances are inserted after last_copy_, so they follow the latest copy.
    previous_ = copy;
    last_copy_ = copy;
  }

  void instance(BaseObject* target, const TPseudoBaseObject& record) {
    BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
    BaseContainer* bc = instance ? instance->GetDataInstance() : nullptr;
    if (bc) bc->SetLink(INSTANCEOBJECT_LINK, target);
    // A link the host had no memory for leaves the instance showing nothing.
    if (!bc || bc->GetType(INSTANCEOBJECT_LINK) == DA_NIL) {
      BaseObject::Free(instance);
      complete_ = false;
      return;
    }
    // Only the render-instance output kind sets this flag; other kinds leave the instance's
    // default.
    if (rt_.object_kind == sweep_ids::output_render_instances) bc->SetBool(INSTANCEOBJECT_RENDERINSTANCE, TRUE);
    insert_after(instance, last_copy_);
    place_object(instance, record);
    instance->Message(instance_message_first);
    instance->Message(instance_message_second);
  }

  SuperSweep_EXPeriment& sweep_;
  Truntime& rt_;
  Hpartikel_object_array_verwaltung& table_;
  BaseObject* root_;
  const bool instances_;
  const bool selection_;
  BaseObject* previous_ = nullptr;
  BaseObject* last_copy_ = nullptr;
  bool complete_ = true;
};

// The table step each builder runs before part range A.
LONG table_step(Esweep_builder builder) {
  switch (builder) {
    case Esweep_builder::instances:
      return sweep_step_plain_parts;
    case Esweep_builder::copies:
      return sweep_step_copy_parts;
    default:
      return sweep_step_selection_parts;
  }
}

}  // namespace

// The two LONG arguments are ignored, and copy is written only when the clone succeeds, so callers
// start it at nullptr.
Bool SuperSweep_EXPeriment::create_copy_obj(LONG, LONG, BaseObject*& source, BaseObject*& copy) {
  if (!source) return FALSE;
  AliasTrans* trans = AliasTrans::Alloc();
  if (!trans) return FALSE;
  // The clone is made through the AliasTrans so that Translate can point links inside the cloned
  // hierarchy at the clone's own objects.
  BaseObject* clone = trans->Init(nullptr) ? source->GetClone(COPYFLAGS_0, trans) : nullptr;
  if (clone) {
    trans->Translate(TRUE);
    copy = clone;
  }
  // The AliasTrans is freed on every path once its Alloc succeeded.
  AliasTrans::Free(trans);
  return clone ? TRUE : FALSE;
}

Bool SuperSweep_EXPeriment::SuperSweep_EXPeriment_get_normal_object_copy_helper_check_and_handle_tween(
    LONG mode, void* placement, void* object) {
  auto* copy = static_cast<BaseObject*>(object);
  // FALSE for anything but a tween generator whose node data is a Gravitation_, and for a handover
  // the tween declines; only an accepted handover sends the message.
  if (!copy || copy->GetType() != plugin_ids::tween_generator) return FALSE;
  auto* tween = dynamic_cast<Gravitation_*>(copy->GetNodeData());
  if (!tween) return FALSE;
  const auto* record = static_cast<const TPseudoBaseObject*>(placement);
  // Mode 3 passes slot 0 with the record's u (0 without a record); any other mode passes slot 1
  // with -1.
  const Bool taken = mode == 3 ? tween->accept_sweep_handover(0, record ? record->u : 0.0)
                               : tween->accept_sweep_handover(1, -1.0);
  if (!taken) return FALSE;
  copy->Message(tween_handover_message);
  return TRUE;
}

BaseObject* SuperSweep_EXPeriment::build_output(BaseObject* op, HierarchyHelp* hh, Esweep_builder builder) {
  if (!runtime_daten) return empty_null_object();
  Truntime_daten& rt = *runtime_daten;
  const bool from_selection =
      builder == Esweep_builder::instances_from_selection || builder == Esweep_builder::copies_from_selection;
  // Only the selection builders stop when their table step returns 0; the others go on to range A.
  const LONG tabled = SuperSweep_EXPeriment_init_Truntime_datenrec(table_step(builder), 0, nullptr);
  if (from_selection && !tabled) return empty_null_object();
  SuperSweep_EXPeriment_init_Truntime_datenrec(sweep_step_range_a, 0, nullptr);
  SuperSweep_EXPeriment_particle_handle_dependencelist(op, hh, rt.part_table, 0);
  if (!rt.range_a_valid || !rt.part_table) return empty_null_object();
  // The time must be set before the density remap and the mask, whose phases use it.
  rt.document_time = get_doctime_Real(op, 1);
  SuperSweep_EXPeriment_init_Truntime_datenrec(sweep_step_part_random, 0, nullptr);
  SuperSweep_EXPeriment_init_Truntime_datenrec(sweep_step_segments, 0, nullptr);
  // A failed array step returns nullptr, whereas the earlier exits return an empty null object.
  if (!SuperSweep_EXPeriment_init_Truntime_datenrec(sweep_step_arrays, 0, nullptr)) return nullptr;
  hilfsarrays_berechnen(0);
  // The spacing fills the parameters first, the density remap then moves their u and the mask
  // empties some, and the loop builds its records from that result.
  apply_particle_denstycurve();
  if (parms.mask_on) mask_placements(rt, parms);
  TPseudoBaseObject* head = schleifen_durchlauf_instances_II(op, hh, 0);
  if (!head) return nullptr;
  apply_first_last(*head, parms.placement_filter);
  // The root's type comes from the head record, and it is placed from the head like each child.
  BaseObject* root = BaseObject::Alloc(head->type);
  if (root) {
    place_object(root, *head);
    PartPlacer placer(*this, rt, builder, root);
    // The loop stops at the first placement that could not be made whole; the root is then freed,
    // and nullptr is what the sweep returns.
    for (const TPseudoBaseObject* r = head->down; r && placer.complete(); r = r->next) {
      if (r->active) placer.Place(*r);
    }
    if (!placer.complete()) BaseObject::Free(root);
  }
  // The placement tree is freed on every path after the loop, whether or not a root was made.
  free_tree(head);
  return root;
}
