// The grid generator's polygon meshes: quads and UVW coordinates by four
// layouts, and the merge of several meshes into one.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_polygon.h"
#include "hostsdk/hs_tag.h"

#include "my_standards/scene/susi0_objlists.h"

// What a layout operation fills.
struct Hhpoly_help_parmsA {
  LONG row_count = 0;     // R
  LONG column_count = 0;  // C, points per row
  Bool close_v = FALSE;   // the columns wrap
  Bool close_u = FALSE;   // the rows wrap
  LONG point_count = 0;
  LONG polygon_count = 0;
  LONG spare_flag = 1;
  PolygonObject* mesh = nullptr;
};

// Write the quads and the UVW tag of parms.mesh; the last argument is not read.
// Each gives the mesh a new first tag: a UVW tag of one entry per polygon of
// the mesh, every entry the default square until its quad is written (no tag
// when memory runs out). The layouts, by the wrapping flags:
//   noCl  open: (R-1)(C-1) quads
//   U     rows wrap, the last row joined to the first: R(C-1) quads
//   V     columns wrap, the last point of a row joined to its first: (R-1)C
//   UV    both, with the corner quad: RC
// A grid of fewer than two rows or columns gets no quads; a quad whose
// polygon or point index lies outside the mesh is left out.
void handle_polygon_and_uvw_close_noCl(Hhpoly_help_parmsA& parms, LONG unused);
void handle_polygon_and_uvw_close_U(Hhpoly_help_parmsA& parms, LONG unused);
void handle_polygon_and_uvw_close_V(Hhpoly_help_parmsA& parms, LONG unused);
void handle_polygon_and_uvw_close_UV(Hhpoly_help_parmsA& parms, LONG unused);

// The number of quads the layout of these flags writes for that grid; 0 for
// fewer than two rows or columns.
LONG grid_layout_polygon_count(LONG rows, LONG columns, Bool close_u, Bool close_v);

// The UVW corners a polygon carries until its own are written.
UVWStruct grid_default_uvw_square();

// One polygon object holding the points, polygons and UVW coordinates of every
// polygon object of the list, in order (owned by the caller); other objects
// add nothing. When any of them has a UVW tag, the merged object gets one of
// an entry per polygon: each object's entries at its polygons' place, the
// default square where an object has none. Null when the merged object or its
// tag cannot be allocated, or the totals exceed the host's counts (a limit
// the host is told the build gave up on). The list's
// objects are left untouched; `flag` and `mode` are not read.
BaseObject* combine_polygon_objects(Hgen_objectlist& list, LONG flag, LONG mode);

// The mesh of one polygon pass from the children of `rows` (the core's
// result): each child bound to its real spline on behalf of `op` is a row of
// its first three points; children that do not bind or have fewer than three
// points are left out. Null when fewer than two rows remain or memory runs
// out. The handles are released before it returns; the children stay where
// they are, untouched.
PolygonObject* grid_mesh_from_rows(BaseObject* rows, BaseObject* op, Bool close_u, Bool close_v);
