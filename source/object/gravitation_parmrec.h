// The generator framework's general parameter record.
//
// Code that reads a record by its first words relies on the order of the
// fields. The same record serves the angle snapping (magic, mode, step) and
// the pass bookkeeping of a grid build (tag and the fields after step).
#pragma once

#include "hostsdk/hs_types.h"

class BaseObject;

// Marks a record that asks for angles to be snapped to `step`.
inline constexpr LONG TgeneralParmRec_magic_snap = 123978;
// The mode that, with the snapping magic, turns snapping on.
inline constexpr LONG TgeneralParmRec_mode_snap = 2;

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

struct TgeneralParmRec {
  // The first word: the snapping magic, or the tag of a pass record.
  union {
    LONG magic = 0;
    LONG tag;
  };
  LONG mode = 0;
  Real step = 0;

  // --- Pass record of a grid build ---
  LONG later_pass = 0;    // 0 in the first pass, 1 in every later one
  LONG pass_index = -1;   // -1 in the first pass, then 1, 2, ...
  LONG pass_count = -1;   // lowered in the first pass to the fewest segments of an input
  LONG result_count = 0;  // results appended so far
  TgridPassResult* results = nullptr;  // appended at the end
  TgridPassResult* cursor = nullptr;   // walks `results`
  LONG kind = 0;                       // one of grid_passes_*
};
