// The generator framework's general parameter record.
//
// Code that reads a record by its first words relies on the order of the
// fields. The same record serves the angle snapping (magic, mode, step) and
// the pass bookkeeping of a grid build (tag and the fields after step).
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_types.h"
#include "my_standards/math/susi0_angles.h"

class BaseObject;
class Hgrid_piece_cache;

// The tag of a grid build's pass record.
inline constexpr LONG TgeneralParmRec_tag_passes = 65536;

// What the pass results of a grid build are, and how they are combined.
enum : LONG {
  grid_passes_spline_list = 0x1001010,  // spline containers, joined under one null
  grid_passes_segmented = 0x2002020,    // segmented splines, joined into one
  grid_passes_merged_mesh = 0x4004040,  // polygon meshes, merged into one
  grid_passes_grouped_mesh = 0x5005050, // polygon meshes, grouped under a null
};

// One pass result of a grid build, in a singly linked list.
struct TgridPassResult {
  BaseObject* object = nullptr;
  TgridPassResult* next = nullptr;
};

// The first words (magic or tag, mode, step) come from the snapping header.
struct TgeneralParmRec : TangleSnapHeader {
  // --- Pass record of a grid build ---
  LONG later_pass = 0;    // 0 in the first pass, 1 in every later one
  LONG pass_index = -1;   // -1 in the first pass, then 1, 2, ...
  LONG pass_count = -1;   // lowered in the first pass to the fewest segments of an input
  LONG result_count = 0;  // results appended so far
  TgridPassResult* results = nullptr;  // appended at the end
  TgridPassResult* cursor = nullptr;   // walks `results`
  LONG kind = 0;                       // one of grid_passes_*
  Hgrid_piece_cache* piece_cache = nullptr;  // the child splines cut once for every pass; owned by the build
};
