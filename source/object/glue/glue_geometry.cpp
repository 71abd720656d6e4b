/*
 * Resolves the glue object's link and prepares the geometry its frames are measured on. The link
 * test accepts another glue object or a selection tag, and a query record receives the source
 * object, used points and spline flag. glue_take_current_geometry then bakes that source into the
 * record's owned geometry. glue_used_points_in_geometry must pass before glue_world_point and
 * glue_frame_at read points.
 */
#include "object/glue/glue_geometry.h"

#include "object/framework/gravitation_currentstate.h"
#include "object/glue/glue_selection.h"
#include "object/framework/plugin_ids.h"

namespace {

// Takes the query's share of a resolved selection.
void note_selection(Hcheck_get_geometry_info& info, Hcheck_selobj_structA& s) {
  // Only a point selection on a spline yields the spline kind; edge and polygon selections leave
  // the kind unset and take the polygon path.
  info.is_spline = s.kind == selection_kind_spline_points ? TRUE : FALSE;
  info.source_object = s.host;
  move_TautoArr(info.used_points, s.list);
  info.selection_kind = glue_selection_resolved;
  info.ok = 1;
}

Bool test_selection_tag(BaseList2D* target, Hcheck_get_geometry_info* info) {
  const LONG type = target->GetType();
  const bool query = info && info->kind == glue_info_query;
  Hcheck_selobj_structA s;
  // The index list is built only for a query record; other callers get just pass or fail.
  s.want_list = query ? TRUE : FALSE;
  if (check_selection_object(static_cast<SelectionTag*>(target), type, s, selection_check_list) != 0) return FALSE;
  if (query) note_selection(*info, s);
  return TRUE;
}

}  // namespace

Bool Object_Glue_A_EXPeriment_check_inputgeometry(GeListNode* node, BaseList2D* target, Hcheck_get_geometry_info* info,
                                                  LONG flag) {
  if (flag != 0 || !target) return FALSE;
  if (target->IsInstanceOf(HOST_BASE_OBJECT)) {
    // A glue object may link another glue object, but never itself.
    return target->GetType() == plugin_ids::glue_object && target != node ? TRUE : FALSE;
  }
  const LONG linked = check_glue_linkfeld_linkedlink(target, 1);
  // Past here the target is one of the three selection tag types, which the cast in
  // test_selection_tag relies on.
  if (linked == -1) return FALSE;
  return test_selection_tag(target, info);
}

Bool glue_take_current_geometry(Hcheck_get_geometry_info& info, BaseDocument* doc) {
  BaseObject* source = info.source_object;
  if (!source) return FALSE;
  // The record owns its geometry, so the previous one is freed before being replaced.
  BaseObject::Free(info.geometry);
  if (info.is_spline) {
    SplineObject* spline = SplineObject::Alloc(0, SPLINETYPE_LINEAR);
    if (spline) {
      CurrentStateToObject_Spline(static_cast<SplineObject*>(source), doc, spline, 0, 0, CURRENTSTATE_KEEP_INTERMEDIATE,
                                  0);
    }
    info.geometry = spline;
  } else {
    PolygonObject* polygons = PolygonObject::Alloc(0, 0);
    if (polygons) CurrentStateToObject_Polygon(source, doc, polygons);
    info.geometry = polygons;
  }
  info.source_matrix = source->GetMg();
  return info.geometry ? TRUE : FALSE;
}

Bool glue_used_points_in_geometry(const Hcheck_get_geometry_info& info) {
  if (!info.geometry) return FALSE;
  const LONG count = info.points()->GetPointCount();
  // An empty list passes; each index must lie in 0 to count - 1, since glue_world_point indexes
  // without checking.
  for (LONG k = 0; k < info.used_points.count; ++k) {
    const LONG index = info.used_points.data[k];
    if (index < 0 || index >= count) return FALSE;
  }
  return TRUE;
}

LVector glue_world_point(const Hcheck_get_geometry_info& info, LONG k) {
  return info.source_matrix * info.points()->GetPointR()[info.used_points.data[k]];
}

Tglue_frame glue_frame_at(const Hcheck_get_geometry_info& info, LONG k) {
  const LONG n = info.used_points.count;
  const LVector p = glue_world_point(info, k);
  // Successors wrap: with four used points and k = 3, the frame uses points 3, 0 and 1.
  const LVector edge = !(glue_world_point(info, (k + 1) % n) - p);
  const LVector normal = !(edge % !(glue_world_point(info, (k + 2) % n) - p));
  return {edge, !(normal % edge), normal};
}
