// The grid generator's output: the dispatch by output type, the pass loop
// every output handler shares, the two spline builders, and the combination
// of the pass results into the one object handed back.
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_tag.h"

#include "object/framework/gravitation.h"
#include "object/framework/grid/gravitation_gridpiececache.h"
#include "object/framework/grid/gravitation_gridwork.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/text/susi0_format.h"
#include "object/framework/grid/gravitation_gridpolygon.h"

namespace {

// Output types of the grid generator; every other value gives an empty null.
enum : LONG {
  grid_output_spline_list = 0,
  grid_output_merged_mesh = 2,
  grid_output_segmented = 3,
  grid_output_grouped_mesh = 4,
};

// Combination tags of the handlers; the combination does not read them.
enum : LONG {
  combination_tag_spline_list = 252850944,
  combination_tag_segmented = 252855296,
};

// The core's mode argument from the spline builders; it is not read.
constexpr LONG spline_builder_core_mode = 48;

bool is_spline(const BaseObject* op) { return op && op->GetType() == HOST_OBJECT_SPLINE; }

// Appends at `end`, the link after the list's last node, which then moves
// past the new node: a build of many passes never walks its results to find
// their end. FALSE (list unchanged) without memory.
Bool append_result(TgeneralParmRec& passes, TgridPassResult**& end, BaseObject* result) {
  auto* node = new (std::nothrow, __LINE__, __FILE__) TgridPassResult;
  if (!node) return FALSE;
  node->object = result;
  *end = node;
  end = &node->next;
  ++passes.result_count;
  return TRUE;
}

void delete_result_nodes(TgeneralParmRec& passes) {
  while (passes.results) {
    TgridPassResult* gone = passes.results;
    passes.results = gone->next;
    delete gone;
  }
  passes.cursor = nullptr;
  passes.result_count = 0;
}

// Frees every pass result object, taking it out of wherever it sits first.
void free_result_objects(TgeneralParmRec& passes) {
  for (passes.cursor = passes.results; passes.cursor; passes.cursor = passes.cursor->next) {
    BaseObject*& object = passes.cursor->object;
    if (!object) continue;
    object->Remove();
    BaseObject::Free(object);
  }
}

// "Sg_" + the pass number padded to three digits + "_" + the former name.
String pass_child_name(LONG pass, const String& former) { return String("Sg_") + pretty_long(pass, 3, "0") + "_" + former; }

BaseObject* join_spline_lists(TgeneralParmRec& passes) {
  BaseObject* list = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!list) {
    free_result_objects(passes);
    return nullptr;
  }
  list->SetName("SpliList");
  LONG pass = 0;
  for (passes.cursor = passes.results; passes.cursor; passes.cursor = passes.cursor->next, ++pass) {
    BaseObject*& result = passes.cursor->object;
    while (BaseObject* child = result->GetDown()) {
      const String former = child->GetName();
      child->Remove();
      child->InsertUnderLast(list);
      child->SetName(pass_child_name(pass, former));
    }
    BaseObject::Free(result);
  }
  return list;
}

// Segments of a pass result as the join sees them: a spline without segment
// records is one segment of all its points; anything else adds nothing.
LONG join_segment_count(BaseObject* result) {
  if (!is_spline(result)) return 0;
  const LONG segments = static_cast<SplineObject*>(result)->GetSegmentCount();
  return segments > 0 ? segments : 1;
}

LONG join_point_count(BaseObject* result) {
  return is_spline(result) ? static_cast<SplineObject*>(result)->GetPointCount() : 0;
}

// Copies the result's segments, each with its own closed flag, and points
// into the joined spline from the given positions on, which it advances. A
// result without segment records is one segment closed as the spline is.
void copy_into_join(SplineObject* result, Segment* segments, LVector* points, LONG& segment_at, LONG& point_at) {
  const LONG count = result->GetPointCount();
  const LONG records = result->GetSegmentCount();
  const Segment* own = result->GetSegmentR();
  if (records > 0 && own) {
    for (LONG s = 0; s < records; ++s) segments[segment_at++] = own[s];
  } else {
    segments[segment_at++] = {count, result->IsClosed()};
  }
  const LVector* source = result->GetPointR();
  for (LONG i = 0; i < count && source; ++i) points[point_at++] = source[i];
}

// Null when the joined spline cannot be made or sized; the pass results go
// either way.
BaseObject* join_segmented_splines(TgeneralParmRec& passes) {
  BaseObject* first = passes.results->object;
  LONG point_total = 0;
  LONG segment_total = 0;
  for (passes.cursor = passes.results; passes.cursor; passes.cursor = passes.cursor->next) {
    point_total += join_point_count(passes.cursor->object);
    segment_total += join_segment_count(passes.cursor->object);
  }
  const SPLINETYPE type = is_spline(first) ? static_cast<SplineObject*>(first)->GetInterpolationType() : SPLINETYPE_LINEAR;
  SplineObject* joined = SplineObject::Alloc(0, type);
  if (joined && !joined->ResizeObject(point_total, segment_total)) SplineObject::Free(joined);
  if (joined) {
    LONG segment_at = 0;
    LONG point_at = 0;
    for (passes.cursor = passes.results; passes.cursor; passes.cursor = passes.cursor->next) {
      if (!is_spline(passes.cursor->object)) continue;
      copy_into_join(static_cast<SplineObject*>(passes.cursor->object), joined->GetSegmentW(), joined->GetPointW(),
                     segment_at, point_at);
    }
    joined->SetDefaultCoeff();
    joined->Message(MSG_UPDATE, nullptr);
  }
  free_result_objects(passes);
  return joined;
}

BaseObject* group_meshes(TgeneralParmRec& passes) {
  if (!passes.results->next) return passes.results->object;
  BaseObject* group = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!group) {
    free_result_objects(passes);
    return nullptr;
  }
  for (passes.cursor = passes.results; passes.cursor; passes.cursor = passes.cursor->next) {
    passes.cursor->object->Remove();
    passes.cursor->object->InsertUnderLast(group);
  }
  return group;
}

BaseObject* merge_meshes(TgeneralParmRec& passes) {
  if (!passes.results->next) return passes.results->object;
  Hgen_objectlist list;
  bool listed = true;
  for (passes.cursor = passes.results; passes.cursor && listed; passes.cursor = passes.cursor->next) {
    listed = list.put_object(passes.cursor->object) >= 0;
  }
  BaseObject* merged = listed ? combine_polygon_objects(list, 0, 1) : nullptr;
  // Without a merged mesh the meshes are handed back grouped: the output
  // stays whole.
  if (!merged) return group_meshes(passes);
  merged->Message(MSG_UPDATE, nullptr);
  free_result_objects(passes);
  return merged;
}

// UV modes outside 1 to 3 read from a file behave as mode 1.
LONG spline_builder_uv_mode(LONG uv_mode) { return uv_mode >= 1 && uv_mode <= 3 ? uv_mode : 1; }

}  // namespace

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II(BaseObject* op, HierarchyHelp* hh) {
  process_user_settings(op);
  switch (output_type) {
    case grid_output_spline_list:
      return Obvious_GetVirtualObjects_A_II_return_splinelist_handle(op, hh, 0, nullptr);
    case grid_output_merged_mesh:
      return Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handle(op, hh, 0, nullptr);
    case grid_output_segmented:
      return Obvious_GetVirtualObjects_A_II_return_segmented_spline_handle(op, hh, 0, nullptr);
    case grid_output_grouped_mesh:
      return Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handleB(op, hh, 0, nullptr);
    default:
      return BaseObject::Alloc(HOST_OBJECT_NULL);
  }
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_get_result_object(TgeneralParmRec& passes, LONG) {
  if (!passes.results) return nullptr;
  switch (passes.kind) {
    case grid_passes_spline_list: return join_spline_lists(passes);
    case grid_passes_segmented: return join_segmented_splines(passes);
    case grid_passes_merged_mesh: return merge_meshes(passes);
    case grid_passes_grouped_mesh: return group_meshes(passes);
    default:
      free_result_objects(passes);
      return nullptr;
  }
}

BaseObject* Gravitation_::grid_run_passes(BaseObject* op, HierarchyHelp* hh, LONG a, void* p, GridBuilder builder,
                                          LONG kind, LONG tag) {
  Hgrid_piece_cache pieces;
  TgeneralParmRec passes;
  passes.tag = TgeneralParmRec_tag_passes;
  passes.kind = kind;
  passes.piece_cache = &pieces;
  current_pass = &passes;
  TgridPassResult** results_end = &passes.results;
  BaseObject* first = (this->*builder)(op, hh, a, p);
  if (!first || !append_result(passes, results_end, first)) {
    BaseObject::Free(first);
    current_pass = nullptr;
    return nullptr;
  }
  const LONG pass_count = passes.pass_count;
  for (LONG k = 1; k < pass_count; ++k) {
    passes.pass_index = passes.pass_index == -1 ? 1 : passes.pass_index + 1;
    passes.later_pass = 1;
    BaseObject* result = (this->*builder)(op, hh, a, p);
    if (result && !append_result(passes, results_end, result)) BaseObject::Free(result);
  }
  BaseObject* combined = Obvious_GetVirtualObjects_A_II_get_result_object(passes, tag);
  delete_result_nodes(passes);
  current_pass = nullptr;
  return combined;
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_splinelist_handle(BaseObject* op, HierarchyHelp* hh,
                                                                                 LONG a, void* p) {
  return grid_run_passes(op, hh, a, p, &Gravitation_::Obvious_GetVirtualObjects_A_II_return_splinelist,
                         grid_passes_spline_list, combination_tag_spline_list);
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_segmented_spline_handle(BaseObject* op,
                                                                                       HierarchyHelp* hh, LONG a,
                                                                                       void* p) {
  return grid_run_passes(op, hh, a, p, &Gravitation_::Obvious_GetVirtualObjects_A_II_return_segmented_spline,
                         grid_passes_segmented, combination_tag_segmented);
}

void Gravitation_::grid_fill_work_common(BaseObject* op, Hrun_evaluateparms& work) {
  const LMatrix mg = op ? op->GetMg() : LMatrix();
  // A flattened generator has no inverse: its output keeps world coordinates.
  work.output_matrix = mg.Det() == 0.0 ? LMatrix() : !mg;
  work.u_closed = work.u_closed_a = work.u_closed_copy = u_closed;
  work.v_closed_a = work.v_closed_copy = v_closed;
  work.v_only_closed = v_closed && !u_closed;
  work.samples = v_closed ? 4 : 3;
  work.u_mode0 = u_mode0;
  work.u_mode2 = !u_mode0 && u_mode2;
  work.u_table_ref = work.u_mode2 ? u_table : nullptr;
  work.v_mode0 = v_mode0;
  work.v_mode2 = !v_mode0 && v_mode2;
  work.v_table_ref = work.v_mode2 ? v_table : nullptr;
}

BaseObject* Gravitation_::grid_spline_pass(BaseObject* op, HierarchyHelp* hh, LONG a, void* p,
                                           Hrun_evaluateparms& work) {
  BaseObject* result = Obvious_GetVirtualObjects_A_II_handle_U_V_UV_list_or_segmented(
      op, hh, a, p, spline_builder_core_mode, work);
  work.keep_alive(result);
  work.erase_splines();
  work.erase_work_memory();
  return result;
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_splinelist(BaseObject* op, HierarchyHelp* hh, LONG a,
                                                                          void* p) {
  Hrun_evaluateparms work;
  grid_fill_work_common(op, work);
  work.uv_mode = spline_builder_uv_mode(uv_mode);
  work.split_u = work.split_uv = work.split_v = TRUE;
  work.output_matrix_mode = output_matrix_children;
  // For UV modes 2 and 3 the core's own handle frees the U spline.
  work.spliref[0].canerase = work.uv_mode == 1 ? 1 : 0;
  work.spliref[1].canerase = 1;
  return grid_spline_pass(op, hh, a, p, work);
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_segmented_spline(BaseObject* op, HierarchyHelp* hh,
                                                                                LONG a, void* p) {
  Hrun_evaluateparms work;
  grid_fill_work_common(op, work);
  work.uv_mode = spline_builder_uv_mode(uv_mode);
  work.output_matrix_mode = output_matrix_self;
  work.u_closed_nonlist = u_closed;
  work.spliref[0].canerase = 0;
  work.spliref[1].canerase = work.uv_mode == 2 ? 0 : 1;
  return grid_spline_pass(op, hh, a, p, work);
}
