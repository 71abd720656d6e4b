// The grid generator's polygon meshes: quads and UVW coordinates by four
// layouts, and the merge of several meshes into one.
#pragma once

#include "hostsdk/hostsdk.h"

#include "susi0_objlists.h"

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
void handle_polygon_and_uvw_close_noCl(Hhpoly_help_parmsA& parms, LONG unused);
void handle_polygon_and_uvw_close_U(Hhpoly_help_parmsA& parms, LONG unused);
void handle_polygon_and_uvw_close_V(Hhpoly_help_parmsA& parms, LONG unused);
void handle_polygon_and_uvw_close_UV(Hhpoly_help_parmsA& parms, LONG unused);

// One polygon object holding the points, polygons and UVW coordinates of every
// object of the list, in order (owned by the caller); null when it cannot be
// allocated. The list's objects are left untouched.
BaseObject* combine_polygon_objects(Hgen_objectlist& list, LONG flag, LONG mode);
