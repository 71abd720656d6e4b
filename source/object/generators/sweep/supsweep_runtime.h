// The record one evaluation of the sweep works in: path and rail, the path's
// segments, the part table, part range A and the placement arrays. It is made
// at the start of an evaluation and freed before the evaluation returns.
#pragma once

#include "my_standards/math/susi0_random.h"
#include "object/generators/sweep/supsweep.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// One part of the part table: the object its placements show and what the
// builders keep of it.
struct Hpartikel_object_arrayentry {
  BaseObject* part = nullptr;
  BaseObject* first_output = nullptr;  // the builders' copy of the part on its first use
  BaseObject* spare_object = nullptr;  // never set or read
  LONG use_count = 0;
  LONG spare_index = -1;  // no reader
  LONG spare_flag = 0;    // no reader
  // -1 where the part object occurs for the first time, else the index of the
  // entry of its first occurrence: the builders copy it only once.
  LONG shared_entry = -1;

  void reset() { *this = Hpartikel_object_arrayentry{}; }
};

// The part table: `count` entries, of which the first `filled` are in use.
struct Hpartikel_object_array_verwaltung {
  Hpartikel_object_array_verwaltung() = default;
  ~Hpartikel_object_array_verwaltung() { delete[] entries; }
  Hpartikel_object_array_verwaltung(const Hpartikel_object_array_verwaltung&) = delete;
  Hpartikel_object_array_verwaltung& operator=(const Hpartikel_object_array_verwaltung&) = delete;

  // A table of `count` reset entries, none filled; null when memory runs out.
  static Hpartikel_object_array_verwaltung* make(LONG count);
  // Fills the next entry with `part`; FALSE when every entry is filled.
  Bool fill_next(BaseObject* part, LONG shared_entry);

  LONG count = 0;
  LONG filled = 0;
  Hpartikel_object_arrayentry* entries = nullptr;
};

// Frees the table `table` holds, then makes one for the chain of siblings from
// `first`: one entry per object, a selection object counting the names in its
// list plus one. FALSE, with `table` null, when memory runs out. The longs are
// not read.
Bool Hpartikel_object_array_verwaltung_anlegen(Hpartikel_object_array_verwaltung*& table, BaseObject* first, LONG,
                                               LONG);

// One placement's place on the path: segment -1 with u below 0 ends the
// array; segment -1 with u from 0 on is an entry every reader skips.
struct Tsweep_placement_param {
  LONG segment = -1;
  double u = -1.0;
};

// One path segment as the placement parameters see it.
struct Tsweep_segment_data {
  double length = 0.0;
  double share = 0.0;  // of the whole path's length
  LONG count = 0;      // placements on the segment
};

// Set-up steps of SuperSweep_EXPeriment_init_Truntime_datenrec.
enum : LONG {
  sweep_step_part_random = 10,
  sweep_step_segments = 20,
  sweep_step_arrays = 30,
  sweep_step_plain_parts = 40,
  sweep_step_range_a = 50,
  sweep_step_selection_parts = 90,
  sweep_step_copy_parts = 95,
};

struct SuperSweep_EXPeriment::Truntime_daten {
  Truntime_daten() = default;
  // Frees the part table and the arrays, lets go of the segment piece, then
  // of the path and the rail (members go in reverse order).
  ~Truntime_daten();
  Truntime_daten(const Truntime_daten&) = delete;
  Truntime_daten& operator=(const Truntime_daten&) = delete;

  // Frees the part table and leaves the record without one.
  void free_part_table();

  Hpartikel_object_array_verwaltung* part_table = nullptr;
  TSplineObjectHandler rail;
  TSplineObjectHandler path;
  BaseObject* path_object = nullptr;
  BaseObject* save_firstparticleobj = nullptr;  // the first part; its siblings follow
  LONG output_mode = 0;
  LONG rail_valid = 0;
  LONG path_valid = 0;
  LONG part_kind = 0;
  LONG placement_count = 0;
  LONG part_ok = 0;
  LONG object_kind = 0;
  T_makerandom part_random;
  T_makerandom range_a_random;
  LONG range_a_counter = 0;
  LONG range_a_random_on = 0;
  LONG range_a_reversed = 0;
  LONG range_a_first = 0;
  LONG range_a_last = 0;
  LONG range_a_valid = 0;
  LONG segment_count = 0;
  // The path's segments, each read in turn through one spline.
  Tsegment_piece segments;
  LONG param_count = 0;
  Tsweep_placement_param* params = nullptr;
  Tsweep_segment_data* segment_data = nullptr;
  double document_time = 0.0;
  BaseObject* rail_object = nullptr;
};
