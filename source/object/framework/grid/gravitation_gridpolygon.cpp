// The grid generator's polygon output: the builder of one pass, which turns
// the single splines the evaluation core delivers into the rows of a mesh,
// and the two handlers that merge or group the meshes of all passes.
#include "object/framework/grid/gravitation_gridpolygon.h"

#include "object/framework/gravitation.h"
#include "object/framework/grid/gravitation_gridwork.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_hostwrappers.h"

namespace {

// Points per row of a grid mesh: the first three of every row spline.
constexpr LONG grid_mesh_columns = 3;
// The core's mode argument from the polygon builder; it is not read.
constexpr LONG polygon_builder_core_mode = 16;
// The layouts' second argument; they do not read it.
constexpr LONG layout_argument = 1238764566;
// Combination tag of both polygon handlers; the combination does not read it.
constexpr LONG combination_tag_mesh = 252864000;

// UV mode -1 builds the rows from the U singles; every other mode from the V
// singles, a mode read from a file outside -1 to 3 included.
constexpr LONG uv_mode_rows_from_u = -1;

LONG count_children(const BaseObject* parent) {
  LONG count = 0;
  for (const BaseObject* child = parent->GetDown(); child; child = child->GetNext()) ++count;
  return count;
}

// Binds the handles, from the first on, to the children that give a real
// spline of at least three points; answers how many are bound.
LONG bind_rows(BaseObject* rows, BaseObject* op, TSplineObjectHandler* handles) {
  LONG bound = 0;
  for (BaseObject* child = rows->GetDown(); child; child = child->GetNext()) {
    TSplineObjectHandler& handle = handles[bound];
    if (!neu_do_check_and_get_realspline_plus_matrix(child, handle, op, FETCH_MODE_HANDOVER, ehelp_cg_real_spline)) {
      continue;
    }
    if (handle.GetPointCount() < grid_mesh_columns || !handle.GetPointR()) {
      handle.delete_spline();
      continue;
    }
    ++bound;
  }
  return bound;
}

using Layout = void (*)(Hhpoly_help_parmsA&, LONG);

Layout layout_for(Bool close_u, Bool close_v) {
  if (close_u && close_v) return handle_polygon_and_uvw_close_UV;
  if (close_u) return handle_polygon_and_uvw_close_U;
  if (close_v) return handle_polygon_and_uvw_close_V;
  return handle_polygon_and_uvw_close_noCl;
}

// The mesh of the bound rows, sized for the layout of the flags; null when
// the mesh or its UVW tag cannot be allocated.
PolygonObject* mesh_of_rows(TSplineObjectHandler* handles, LONG row_count, Bool close_u, Bool close_v) {
  const LONG point_count = row_count * grid_mesh_columns;
  const LONG polygon_count = grid_layout_polygon_count(row_count, grid_mesh_columns, close_u, close_v);
  PolygonObject* mesh = call_PolygonObject_Alloc(__LINE__, point_count, polygon_count);
  if (!mesh) return nullptr;
  LVector* points = mesh->GetPointW();
  for (LONG r = 0; r < row_count; ++r) {
    const LVector* row = handles[r].GetPointR();
    for (LONG c = 0; c < grid_mesh_columns; ++c) points[r * grid_mesh_columns + c] = row[c];
  }
  Hhpoly_help_parmsA parms;
  parms.row_count = row_count;
  parms.column_count = grid_mesh_columns;
  parms.close_v = close_v;
  parms.close_u = close_u;
  parms.point_count = point_count;
  parms.polygon_count = polygon_count;
  parms.mesh = mesh;
  layout_for(close_u, close_v)(parms, layout_argument);
  if (!mesh->GetTag(HOST_TAG_UVW)) PolygonObject::Free(mesh);
  return mesh;
}

void release_work(Hrun_evaluateparms& work) {
  work.erase_splines();
  work.erase_work_memory();
}

void free_children(BaseObject* parent) {
  while (BaseObject* child = parent->GetDown()) {
    child->Remove();
    BaseObject::Free(child);
  }
}

// The pass result without a mesh: the core's null object, emptied, or a new
// empty null object when the core delivered something else.
BaseObject* empty_null_from(BaseObject* result) {
  free_children(result);
  if (result->GetType() == HOST_OBJECT_NULL) return result;
  BaseObject::Free(result);
  return BaseObject::Alloc(HOST_OBJECT_NULL);
}

}  // namespace

PolygonObject* grid_mesh_from_rows(BaseObject* rows, BaseObject* op, Bool close_u, Bool close_v) {
  if (!rows) return nullptr;
  const LONG children = count_children(rows);
  if (children < 2) return nullptr;
  auto* handles = new (std::nothrow, __LINE__, __FILE__) TSplineObjectHandler[static_cast<std::size_t>(children)];
  if (!handles) return nullptr;
  const LONG row_count = bind_rows(rows, op, handles);
  PolygonObject* mesh = row_count >= 2 ? mesh_of_rows(handles, row_count, close_u, close_v) : nullptr;
  // The rows are children of the core's result: the fetch leaves them to
  // their parent, so releasing the handles frees none of them.
  delete[] handles;
  return mesh;
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handle(BaseObject* op,
                                                                                    HierarchyHelp* hh, LONG a,
                                                                                    void* p) {
  return grid_run_passes(op, hh, a, p, &Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt,
                         grid_passes_merged_mesh, combination_tag_mesh);
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handleB(BaseObject* op,
                                                                                     HierarchyHelp* hh, LONG a,
                                                                                     void* p) {
  return grid_run_passes(op, hh, a, p, &Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt,
                         grid_passes_grouped_mesh, combination_tag_mesh);
}

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt(BaseObject* op, HierarchyHelp* hh,
                                                                             LONG a, void* p) {
  const bool rows_from_u = uv_mode == uv_mode_rows_from_u;
  Hrun_evaluateparms work;
  grid_fill_work_common(op, work);
  work.uv_mode = rows_from_u ? 1 : 2;
  work.split_u = work.split_uv = work.split_v = TRUE;
  work.output_matrix_mode = output_matrix_children;
  work.u_closed_nonlist = u_closed;
  work.u_closed_poly = u_closed;
  // With V singles the core's own handle frees the U spline.
  work.spliref[0].canerase = rows_from_u ? 1 : 0;
  work.spliref[1].canerase = 1;
  BaseObject* result = Obvious_GetVirtualObjects_A_II_handle_U_V_UV_list_or_segmented(
      op, hh, a, p, polygon_builder_core_mode, work);
  work.keep_alive(result);
  if (!result || work.result_code == grid_result_none) {
    release_work(work);
    return result;
  }
  // A U single holds one point per input spline: the points of such a row
  // wrap when the U direction is closed, and the rows themselves never do.
  const Bool close_u = rows_from_u ? FALSE : u_closed;
  const Bool close_v = rows_from_u ? u_closed : v_closed;
  PolygonObject* mesh = grid_mesh_from_rows(result, op, close_u, close_v);
  release_work(work);
  if (!mesh) return empty_null_from(result);
  free_children(result);
  BaseObject::Free(result);
  return mesh;
}
