#include "object/generators/chain/chain_inputs.h"

#include <algorithm>
#include <new>

#include "hostsdk/hs_object.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_deplist.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/framework/gravitation.h"
#include "object/generators/chain/Smplconc.h"
#include "object/framework/susi0_kindlists.h"
#include "object/splines/ops/gravitation_splinefetch.h"

namespace {

// What the grid generator child must be set to for its output to be taken.
constexpr LONG grid_spline_list_output = 0;

// Capacity share of a grid generator child by its 800300 setting.
LONG grid_capacity_share(LONG uv_mode) {
  if (uv_mode == 1 || uv_mode == 2) return 3;
  if (uv_mode == 3) return 6;
  return -1;
}

Gravitation_* grid_data(BaseObject* object) {
  if (!object || object->GetType() != Gravitation_::grid_plugin_id) return nullptr;
  return static_cast<Gravitation_*>(object->GetNodeData());
}

bool expands_as_grid(Gravitation_& grid, BaseObject* object) {
  grid.process_user_settings(object);
  return grid.output_type == grid_spline_list_output && grid.uv_mode >= 1 && grid.uv_mode <= 3;
}

// Binds a fresh handle to the source and shares it in the next slot. -1 when
// memory runs out, 0 when the source gives no spline, 1 when it was taken.
LONG take_input(BaseObject* source, BaseObject* asking, LONG mode, Tchain_handles& handles) {
  TSplineObjectHandler handle;
  if (!neu_do_check_and_get_realspline_plus_matrix(source, handle, asking, mode, ehelp_cg_real_spline)) return 0;
  return handles.append(handle) ? 1 : -1;
}

// Gives one child of the grid output to the handles: taken out of the output
// first, so that the pool frees it with its last handle; a child that gives
// no spline is freed here.
LONG take_grid_output_child(BaseObject* child, const LMatrix& placement, Tchain_handles& handles) {
  child->Remove();
  child->SetMg(placement);
  if (child->GetType() == HOST_OBJECT_NULL) {
    BaseObject::Free(child);
    return 1;
  }
  TSplineObjectHandler handle;
  if (!neu_do_check_and_get_realspline_plus_matrix(child, handle, nullptr, FETCH_MODE_HANDOVER,
                                                   ehelp_cg_real_spline)) {
    BaseObject::Free(child);
    return 1;
  }
  // The handle now owns the spline (or the copy it made of it).
  if (handle.get_spline() != child) BaseObject::Free(child);
  return handles.append(handle) ? 1 : -1;
}

}  // namespace

// --- Flattening ---

Bool Hflat_II::run_II(BaseObject* start) { return walk(start, level, false); }

Bool Hflat_II::run_holding_back(BaseObject* first, LONG first_level) { return walk(first, first_level, true); }

Bool Hflat_II::walk(BaseObject* first, LONG first_level, bool hold_back_generators) {
  LONG depth = 0;
  bool descend = true;
  for (BaseObject* object = first; object;
       object = descend ? next_in_flat_walk(object, depth) : next_after_flat_subtree(object, depth)) {
    const bool held_back =
        hold_back_generators && object->GetDown() && check_is_tessavine_spline_plug(object->GetType(), 0);
    if (!nodes.append({object, first_level + depth, held_back})) return FALSE;
    descend = !held_back;
  }
  return TRUE;
}

Hflat_objlist_III* skip_subtree(Hflat_objlist_III* node) {
  Hflat_objlist_III* after = node->next;
  while (after && after->value.level > node->value.level) after = after->next;
  return after;
}

// --- Handles ---

Bool Tchain_handles::reserve(LONG wanted) {
  if (wanted <= capacity_) return TRUE;
  auto* fresh = new (std::nothrow, __LINE__, __FILE__) TSplineObjectHandler[static_cast<std::size_t>(wanted)];
  if (!fresh) return FALSE;
  for (LONG i = 0; i < count_; ++i) fresh[i] = data_[i];
  delete[] data_;
  data_ = fresh;
  capacity_ = wanted;
  return TRUE;
}

Bool Tchain_handles::append(const TSplineObjectHandler& handle) {
  if (count_ == capacity_ && !reserve(std::max<LONG>(4, capacity_ * 2))) return FALSE;
  data_[count_++] = handle;
  return TRUE;
}

void Tchain_handles::clear() {
  for (LONG i = count_ - 1; i >= 0; --i) data_[i].delete_spline();
  delete[] data_;
  data_ = nullptr;
  count_ = capacity_ = 0;
}

// --- Resolving ---

LONG Xyzxyz_EXPeriment_GetContour_get_realsplinecount_max(Hflat_objlist_III* first, LONG mode, LONG) {
  LONG count = 0;
  for (Hflat_objlist_III* node = first; node; node = node->next) {
    ++count;
    Gravitation_* grid = mode == 1 ? grid_data(node->value.object) : nullptr;
    if (!grid) continue;
    grid->process_user_settings(node->value.object);
    if (grid->output_type == grid_spline_list_output) count += grid_capacity_share(grid->uv_mode);
  }
  return std::max<LONG>(count, 0);
}

LONG Simpadd_EXPeriment_GetContour_handle_getsplinelist_array_help1(Hflat_objlist_III*& cursor,
                                                                    Tchain_handles& handles) {
  BaseObject* object = cursor->value.object;
  Gravitation_* grid = grid_data(object);
  if (!grid || !expands_as_grid(*grid, object)) return 0;
  const LMatrix placement = object->GetMg();
  grid->process_user_settings(object);
  BaseObject* output = grid->Obvious_GetVirtualObjects_A_II(object, nullptr);
  if (!output) return 0;
  LONG result = 1;
  while (BaseObject* child = output->GetDown()) {
    if (take_grid_output_child(child, placement, handles) < 0) result = -1;
  }
  // The splines went to their handles; the root is ours to free.
  BaseObject::Free(output);
  cursor = skip_subtree(cursor);
  return result;
}

namespace {

// Copies every node that is switched on and not below a switched-off one.
Bool filter_switched_off(const Hflat_II& all, Hflat_II& usable) {
  Hflat_objlist_III* node = all.first_node();
  while (node) {
    if (rot_kreuz(node->value.object)) {
      node = skip_subtree(node);
      continue;
    }
    if (!usable.append_entry(node->value)) return FALSE;
    node = node->next;
  }
  return TRUE;
}

// Lists the held-back descendants of the generator at `node`, switched-off
// subtrees dropped, right after it in `usable`, as the full list would have
// held them there.
Bool list_held_back(Hflat_II& usable, Hflat_objlist_III* node) {
  Hflat_II below;
  Hflat_II usable_below;
  if (!below.run_holding_back(node->value.object->GetDown(), node->value.level + 1) ||
      !filter_switched_off(below, usable_below)) {
    return FALSE;
  }
  node->value.held_back = false;
  usable.nodes.splice_after(node, usable_below.nodes);
  return TRUE;
}

}  // namespace

Bool Simpadd_EXPeriment_GetContour_handle_getsplinelist_array(BaseObject* op, SaEXP_GC_inobjlist& inputs) {
  Tchain_handles& handles = inputs.handles;
  Hflat_objlist_III* first = inputs.usable.first_node();
  if (!handles.reserve(Xyzxyz_EXPeriment_GetContour_get_realsplinecount_max(first, 1, 0))) return FALSE;
  Hflat_objlist_III* cursor = first;
  while (cursor) {
    const LONG expanded = Simpadd_EXPeriment_GetContour_handle_getsplinelist_array_help1(cursor, handles);
    if (expanded < 0) return FALSE;
    if (expanded == 1) continue;
    BaseObject* object = cursor->value.object;
    if (object->GetType() == HOST_OBJECT_NULL) {
      cursor = cursor->next;
      continue;
    }
    const LONG taken = take_input(object, op, FETCH_MODE_DOCUMENT, handles);
    if (taken < 0) return FALSE;
    // A generator that gave nothing lets its children in as inputs of their own.
    if (taken == 0 && cursor->value.held_back && !list_held_back(inputs.usable, cursor)) return FALSE;
    // A generator of the module consumes its own children: they are no inputs here.
    const bool own_generator = taken == 1 && check_is_tessavine_spline_plug(object->GetType(), 0);
    cursor = own_generator ? skip_subtree(cursor) : cursor->next;
  }
  return TRUE;
}

// --- The collection ---

void Simpadd_EXPeriment_GetContour_handle_hidesubs(BaseObject* op, const Hflat_II& list) {
  op->NewDependenceList();
  for (Hflat_objlist_III* node = list.first_node(); node; node = node->next) {
    op->AddDependence(nullptr, node->value.object);
    if (node->value.held_back) complete_deplist(op, node->value.object->GetDown(), 0);
  }
  op->TouchDependenceList();
}

Bool Simpadd_EXPeriment::create_input_splinelist_2(BaseObject* op, LONG mode, SaEXP_GC_inobjlist& inputs) {
  BaseObject* first = find_down(op, 1);
  Hflat_II flat;
  if (!(mode != 0 ? flat.run_II_2(first, 0) : flat.run_II(first))) return FALSE;
  const bool taken = !flat.empty();
  inputs.all.nodes.splice_after(inputs.all.nodes.last, flat.nodes);
  return taken ? TRUE : FALSE;
}

// The collection flattens on its own: it holds the nested generators'
// descendants back, which the older first step lists in full.
Bool Simpadd_EXPeriment::create_input_splinelist(BaseObject* op, Bool touch, SaEXP_GC_inobjlist& inputs) {
  BaseObject* first = find_down(op, 1);
  if (!first) {
    inputs.empty_tree = true;
    return TRUE;
  }
  if (!inputs.all.run_holding_back(first, 0)) return FALSE;
  if (touch) Simpadd_EXPeriment_GetContour_handle_hidesubs(op, inputs.all);
  if (!filter_switched_off(inputs.all, inputs.usable)) return FALSE;
  return Simpadd_EXPeriment_GetContour_handle_getsplinelist_array(op, inputs);
}
