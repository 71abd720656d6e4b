/*
 * Turns a point, edge or polygon selection tag into the set of points it uses. Each walker builds
 * per-point use counts through fill_used_flags, which replaces the caller's flags only after a
 * successful walk. check_selection_object checks the tag and its host and picks the walker.
 * Depending on the mode, it then reports either the kind and an ascending index list, or the mean
 * of the used points. The last two functions classify a link target and search ancestors for a
 * glue object.
 */
#include "object/glue/glue_selection.h"

#include "my_standards/scene/susi0_tree.h"
#include "object/framework/plugin_ids.h"

namespace {

constexpr LONG kCheckFailed = -1;

// Counts one use of point p when it lies inside the flags.
void use_point(T_auto_bDelete_array<LONG>& flags, LONG p) {
  // Out-of-range indices, whether from the selection or from polygon corners, are ignored rather
  // than stored.
  if (p >= 0 && p < flags.count) ++flags.data[p];
}

LONG count_used(const T_auto_bDelete_array<LONG>& flags) {
  LONG used = 0;
  for (LONG i = 0; i < flags.count; ++i) {
    // A point used by several elements counts once: two triangles sharing an edge give six uses
    // but four used points.
    if (flags.data[i] > 0) ++used;
  }
  return used;
}

// Fills fresh flags for op's points by visiting every selected element;
// the flags replace what `flags` held only when the walk could start.
template <typename Visit>
LONG fill_used_flags(LONG point_count, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags, Visit visit) {
  T_auto_bDelete_array<LONG> fresh;
  // A failed allocation returns 0 before the walk, leaving the caller's flags as they were.
  if (!fresh.alloc(point_count)) return 0;
  for (LONG element : bs->GetSelected()) visit(fresh, element);
  move_TautoArr(flags, fresh);
  return count_used(flags);
}

bool can_walk(const PointObject* op, const BaseSelect* bs, LONG flag) {
  return flag == 0 && op && bs && op->GetPointCount() > 0 && bs->GetCount() > 0;
}

bool can_walk_polygons(const PolygonObject* op, const BaseSelect* bs, LONG flag) {
  return can_walk(op, bs, flag) && op->GetPolygonCount() > 0;
}

LONG used_points_of(LONG type, BaseObject* host, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags) {
  if (type == HOST_TAG_POINT_SELECTION) {
    return get_points_usedarr_from_pointselection(static_cast<PointObject*>(host), bs, flags, 0);
  }
  // This cast depends on check_selection_object having confirmed a polygon host for edge and
  // polygon tags.
  auto* polygons = static_cast<PolygonObject*>(host);
  if (type == HOST_TAG_EDGE_SELECTION) return get_points_usedarr_from_edgeselection(polygons, bs, flags, 0);
  return get_points_usedarr_from_polyselection(polygons, bs, flags, 0);
}

// The indices of the used points, ascending; FALSE when memory runs out.
Bool list_used(const T_auto_bDelete_array<LONG>& flags, LONG used, T_auto_bDelete_array<LONG>& list) {
  // used equals the number of positive flags, so the list fills exactly; i rises, so the indices
  // come out ascending.
  if (!list.alloc(used)) return FALSE;
  LONG k = 0;
  for (LONG i = 0; i < flags.count; ++i) {
    if (flags.data[i] > 0) list.data[k++] = i;
  }
  return TRUE;
}

LVector centre_of_used(const PointObject& host, const T_auto_bDelete_array<LONG>& flags, LONG used) {
  const LVector* points = host.GetPointR();
  LVector sum;
  for (LONG i = 0; i < flags.count; ++i) {
    if (flags.data[i] > 0) sum += points[i];
  }
  // used is at least 1 here, because check_selection_object returns earlier on fewer.
  return sum / static_cast<Real>(used);
}

}  // namespace

Bool is_selection_tag_type(LONG type) {
  return type == HOST_TAG_POINT_SELECTION || type == HOST_TAG_EDGE_SELECTION || type == HOST_TAG_POLYGON_SELECTION;
}

LONG get_points_usedarr_from_pointselection(PointObject* op, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags,
                                            LONG flag) {
  if (!can_walk(op, bs, flag)) return 0;
  return fill_used_flags(op->GetPointCount(), bs, flags,
                         [](T_auto_bDelete_array<LONG>& f, LONG point) { use_point(f, point); });
}

LONG get_points_usedarr_from_edgeselection(PolygonObject* op, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags,
                                           LONG flag) {
  if (!can_walk_polygons(op, bs, flag)) return 0;
  const CPolygon* polygons = op->GetPolygonR();
  const LONG polygon_count = op->GetPolygonCount();
  return fill_used_flags(op->GetPointCount(), bs, flags, [&](T_auto_bDelete_array<LONG>& f, LONG edge) {
    // Edges are numbered four per polygon: edge 9 is side 1 of polygon 2, joining corners b and c.
    const LONG polygon = edge / 4;
    if (polygon >= polygon_count) return;
    const CPolygon& v = polygons[polygon];
    // The repeated a closes the loop, so side 3 joins d back to a.
    const LONG corners[5] = {v.a, v.b, v.c, v.d, v.a};
    const LONG side = edge % 4;
    use_point(f, corners[side]);
    use_point(f, corners[side + 1]);
  });
}

LONG get_points_usedarr_from_polyselection(PolygonObject* op, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags,
                                           LONG flag) {
  if (!can_walk_polygons(op, bs, flag)) return 0;
  const CPolygon* polygons = op->GetPolygonR();
  const LONG polygon_count = op->GetPolygonCount();
  return fill_used_flags(op->GetPointCount(), bs, flags, [&](T_auto_bDelete_array<LONG>& f, LONG polygon) {
    if (polygon >= polygon_count) return;
    const CPolygon& v = polygons[polygon];
    use_point(f, v.a);
    use_point(f, v.b);
    use_point(f, v.c);
    // d equal to c marks a triangle, whose third corner is not counted a second time.
    if (v.d != v.c) use_point(f, v.d);
  });
}

LONG check_selection_object(SelectionTag* tag, LONG type, Hcheck_selobj_structA& s, LONG mode) {
  if (!is_selection_tag_type(type) || (mode != selection_check_centre && mode != selection_check_list)) {
    return kCheckFailed;
  }
  // The kind is reset before the tag checks, so any later failure leaves it unset.
  if (mode == selection_check_list) s.kind = selection_kind_unset;
  if (!tag || tag->GetType() != type) return kCheckFailed;
  BaseObject* host = tag->GetObject();
  // Point selections need a point object, while edge and polygon selections need a polygon object.
  const LONG host_kind = type == HOST_TAG_POINT_SELECTION ? HOST_OBJECT_POINT : HOST_OBJECT_POLYGON;
  BaseSelect* bs = tag->GetBaseSelect();
  if (!host || !host->IsInstanceOf(host_kind) || bs->GetCount() < 1) return kCheckFailed;
  T_auto_bDelete_array<LONG> flags;
  const LONG used = used_points_of(type, host, bs, flags);
  if (used < 1) return kCheckFailed;
  if (mode == selection_check_list) {
    // Without want_list no indices are built, but the check still succeeds.
    if (s.want_list && !list_used(flags, used, s.list)) return kCheckFailed;
    if (type == HOST_TAG_POINT_SELECTION) {
      // Only point selections set the kind, telling spline hosts apart by their info flags.
      s.kind = (host->GetInfo() & OBJECT_ISSPLINE) ? selection_kind_spline_points : selection_kind_points;
    }
  } else {
    s.centre = centre_of_used(*static_cast<PointObject*>(host), flags, used);
    s.used_count = used;
  }
  s.host = host;
  s.ok = 1;
  return 0;
}

LONG check_glue_linkfeld_linkedlink(BaseList2D* target, LONG mode) {
  if (!target || (mode != 0 && mode != 1)) return -1;
  // Glue objects count as a link only in mode 0; mode 1 accepts just the three selection tags.
  if (mode == 0 && target->IsInstanceOf(HOST_BASE_OBJECT) && target->GetType() == plugin_ids::glue_object) {
    return plugin_ids::glue_object;
  }
  if (target->IsInstanceOf(HOST_BASE_TAG) && is_selection_tag_type(target->GetType())) return target->GetType();
  return -1;
}

BaseObject* get_up_glue(BaseObject* op, LONG* has_parent, LONG mode) {
  if (has_parent) *has_parent = 0;
  for (BaseObject* up = op ? op->GetUp() : nullptr; up; up = up->GetUp()) {
    if (up->GetType() != plugin_ids::glue_object) continue;
    // Mode 1 passes over glue ancestors that gruen_kreuz rejects and keeps climbing.
    if (mode == 1 && !gruen_kreuz(up)) continue;
    if (has_parent) *has_parent = up->GetUp() ? 1 : 0;
    return up;
  }
  return nullptr;
}
