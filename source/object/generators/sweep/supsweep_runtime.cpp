// The sweep's runtime record: its making and release, the part tables and the
// set-up steps the output builders run before they place anything.
#include "object/generators/sweep/supsweep_runtime.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_inexclude.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_limits.h"
#include "my_standards/math/susi0_interval.h"
#include "object/splines/pool/gravitation_instances.h"
#include "object/generators/sweep/selection_lists.h"
#include "object/generators/sweep/supsweep_ids.h"

// --- Part table ---

Hpartikel_object_array_verwaltung* Hpartikel_object_array_verwaltung::make(LONG count) {
  auto* table = new (std::nothrow, __LINE__, __FILE__) Hpartikel_object_array_verwaltung;
  if (!table) return nullptr;
  if (count > 0) {
    table->entries = new (std::nothrow, __LINE__, __FILE__) Hpartikel_object_arrayentry[static_cast<std::size_t>(count)];
    if (!table->entries) {
      delete table;
      return nullptr;
    }
    table->count = count;
  }
  return table;
}

Bool Hpartikel_object_array_verwaltung::fill_next(BaseObject* part, LONG shared_entry) {
  if (filled >= count) return FALSE;
  Hpartikel_object_arrayentry& entry = entries[filled++];
  entry.reset();
  entry.part = part;
  entry.shared_entry = shared_entry;
  return TRUE;
}

namespace {

// The names in a selection object's list; 0 without a list.
LONG selection_name_count(BaseObject* selection) {
  const BaseContainer* bc = selection->GetDataInstance();
  const GeData* data = bc ? bc->GetDataPointer(SELECTIONOBJECT_LIST) : nullptr;
  const auto* names =
      data ? static_cast<const InExcludeData*>(data->GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST)) : nullptr;
  return names ? names->GetObjectCount() : 0;
}

// Entries for the chain from `first`, counted wide and bounded by the one
// limit on counts that come from a scene.
LONG part_table_entries(BaseObject* first) {
  std::int64_t entries = 0;
  for (BaseObject* object = first; object && entries <= project_count_maximum; object = object->GetNext()) {
    entries += 1;
    if (object->GetType() == HOST_OBJECT_SELECTION) entries += selection_name_count(object);
  }
  return clamp_item_count(static_cast<LONG>(std::min<std::int64_t>(entries, project_count_maximum)));
}

}  // namespace

Bool Hpartikel_object_array_verwaltung_anlegen(Hpartikel_object_array_verwaltung*& table, BaseObject* first, LONG,
                                               LONG) {
  delete table;
  table = Hpartikel_object_array_verwaltung::make(part_table_entries(first));
  return table ? TRUE : FALSE;
}

// --- The record ---

SuperSweep_EXPeriment::Truntime_daten::~Truntime_daten() {
  free_part_table();
  delete[] params;
  params = nullptr;
  delete[] segment_data;
  segment_data = nullptr;
}

void SuperSweep_EXPeriment::Truntime_daten::free_part_table() {
  delete part_table;
  part_table = nullptr;
}

void SuperSweep_EXPeriment::create_ptr_A_Truntime_daten() {
  release_runtime_daten();
  runtime_daten = new (std::nothrow, __LINE__, __FILE__) Truntime_daten;
}

void SuperSweep_EXPeriment::release_runtime_daten() {
  delete runtime_daten;
  runtime_daten = nullptr;
}

// --- Set-up steps ---

namespace {

using Truntime = SuperSweep_EXPeriment::Truntime_daten;

// A random record seeded seed_value x factor + offset, the product wrapping as
// unsigned 32-bit arithmetic; its first draw is salted with -1.
T_makerandom seeded_record(LONG seed_value, ULONG factor, ULONG offset) {
  T_makerandom r;
  r.mr_seed = static_cast<LONG>(static_cast<ULONG>(seed_value) * factor + offset);
  r.mr_salt = -1;
  r.mr_seeded = 0;
  r.mr_mode = 3;
  return r;
}

LONG step_part_random(Truntime& rt, const Tsweep_parameters& parms) {
  rt.part_random = seeded_record(parms.part_seed, 33u, 3009u);
  return 1;
}

// The path's segments are read one at a time through one spline, not made
// one spline each; the parameter array takes one entry per placement and an
// end entry.
LONG step_segments(Truntime& rt, const Tsweep_parameters& parms) {
  rt.segments.read(rt.path);
  rt.segment_count = rt.segments.count();
  std::int64_t placements = rt.placement_count;
  if (parms.placement_mode == sweep_ids::placements_per_segment) placements *= rt.segment_count;
  rt.param_count = static_cast<LONG>(std::clamp<std::int64_t>(placements, 0, project_count_maximum)) + 1;
  return 1;
}

LONG step_arrays(Truntime& rt) {
  delete[] rt.params;
  delete[] rt.segment_data;
  rt.segment_data = nullptr;
  rt.params = new (std::nothrow, __LINE__, __FILE__) Tsweep_placement_param[static_cast<std::size_t>(std::max<LONG>(rt.param_count, 1))];
  if (!rt.params) return 0;
  const auto segments = static_cast<std::size_t>(std::max<LONG>(rt.segment_count, 1));
  rt.segment_data = new (std::nothrow, __LINE__, __FILE__) Tsweep_segment_data[segments];
  return rt.segment_data ? 1 : 0;
}

// The first part and every following sibling that is not a spline.
LONG step_plain_parts(Truntime& rt) {
  rt.free_part_table();
  LONG chain = 0;
  for (BaseObject* o = rt.save_firstparticleobj; o && chain < project_count_maximum; o = o->GetNext()) ++chain;
  Hpartikel_object_array_verwaltung* table = Hpartikel_object_array_verwaltung::make(chain);
  if (!table) return 0;
  rt.part_table = table;
  BaseObject* first = rt.save_firstparticleobj;
  if (!first) return 1;
  table->fill_next(first, -1);
  for (BaseObject* o = first->GetNext(); o; o = o->GetNext()) {
    if (check_object_is_spline(o, nullptr, TRUE, 1)) continue;
    if (!table->fill_next(o, -1)) break;
  }
  return 1;
}

// A 1-based part number as a table index. Numbers far outside any table are
// brought within a step of its ends first, which keeps every comparison with
// the table's ends as it was and lets no LONG overflow.
LONG part_number_to_index(LONG number) {
  return std::clamp<LONG>(number, -1, project_count_maximum + 2) - 1;
}

void set_range_a(Truntime& rt, LONG first, LONG last, LONG valid) {
  rt.range_a_first = first;
  rt.range_a_last = last;
  rt.range_a_valid = valid;
}

// Part range A: the part numbers clipped to the filled entries of the table.
// No table or no filled entry leaves the range invalid.
LONG step_range_a(Truntime& rt, const Tsweep_parameters& parms) {
  const LONG seed = parms.range_a_random.value;
  rt.range_a_random_on = seed != 0 ? 1 : 0;
  if (rt.range_a_random_on) {
    rt.range_a_random = seeded_record(seed, 133u, 2167u);
  } else {
    rt.range_a_counter = 0;
  }
  const LONG from = parms.range_a_from.value;
  const LONG to = parms.range_a_to.value;
  rt.range_a_reversed = from > to ? 1 : 0;
  const LONG lo = part_number_to_index(std::min(from, to));
  const LONG hi = part_number_to_index(std::max(from, to));
  set_range_a(rt, -1, -1, 0);
  const LONG filled = rt.part_table ? rt.part_table->filled : 0;
  if (filled < 1) return 1;
  const LONG last = filled - 1;
  LONG first_index = 0;
  LONG last_index = 0;
  if (intervall_schnitt(lo, hi, 0, last, first_index, last_index)) {
    set_range_a(rt, first_index, last_index, 1);
  } else if (lo >= 0 && lo <= last) {
    set_range_a(rt, lo, lo, 1);
  } else if (hi >= 0 && hi <= last) {
    set_range_a(rt, hi, hi, 1);
  }
  return 1;
}

// The owner's direct children that a selection object names, appended to
// `items`; FALSE when it names none or memory runs out.
Bool append_selection(BaseObject* selection, BaseObject* owner, Tsimple_objectlist_header& items) {
  Tsimple_objectlist_header listed;
  Tcheckobjfuncrec_check_obj_against_obj only_children(&check_obj_is_direct_child_of_object, owner);
  if (SelectionObject_getobjlist(selection, selection_list_mode_objects, 0, listed, &only_children) < 1) return FALSE;
  return items.copy_append(listed.head, Tsoli_hdl_copystruct_A());
}

Bool append_object(BaseObject* object, Tsimple_objectlist_header& items) {
  auto* node = new (std::nothrow, __LINE__, __FILE__) Tsimple_objectlist;
  if (!node) return FALSE;
  node->object = object;
  node->type = object->GetType();
  items.append(node);
  return TRUE;
}

// The chain from `first` with each selection object replaced by the objects
// it names; FALSE when a selection object names none or memory runs out.
Bool expanded_chain(BaseObject* first, Tsimple_objectlist_header& items) {
  BaseObject* owner = first->GetUp();
  for (BaseObject* o = first; o; o = o->GetNext()) {
    const Bool taken = o->GetType() == HOST_OBJECT_SELECTION ? append_selection(o, owner, items) : append_object(o, items);
    if (!taken) return FALSE;
  }
  return TRUE;
}

// One entry per item; an object met before shares the entry of its first
// occurrence.
void fill_expanded(Hpartikel_object_array_verwaltung& table, const Tsimple_objectlist_header& items) {
  for (Tsimple_objectlist* item = items.head; item; item = item->next) {
    const Tsimple_objectlist* first = items.find(item->object);
    const LONG shared = first == item ? -1 : first->entry_index;
    item->entry_index = table.filled;
    if (!table.fill_next(item->object, shared)) return;
  }
}

LONG step_selection_parts(Truntime& rt) {
  if (!Hpartikel_object_array_verwaltung_anlegen(rt.part_table, rt.save_firstparticleobj, 0, 0)) return 0;
  if (!rt.save_firstparticleobj) return 1;
  Tsimple_objectlist_header items;
  if (!expanded_chain(rt.save_firstparticleobj, items)) return 0;
  fill_expanded(*rt.part_table, items);
  return 1;
}

}  // namespace

LONG SuperSweep_EXPeriment::SuperSweep_EXPeriment_init_Truntime_datenrec(LONG step, LONG flag, void*) {
  if (flag != 0 || !runtime_daten) return 0;
  Truntime_daten& rt = *runtime_daten;
  switch (step) {
    case sweep_step_part_random:
      return step_part_random(rt, parms);
    case sweep_step_segments:
      return step_segments(rt, parms);
    case sweep_step_arrays:
      return step_arrays(rt);
    case sweep_step_plain_parts:
      return step_plain_parts(rt);
    case sweep_step_range_a:
      return step_range_a(rt, parms);
    case sweep_step_selection_parts:
    case sweep_step_copy_parts:
      return step_selection_parts(rt);
    default:
      return 0;
  }
}
