// Editing a spline's runs in place: reversing their point order, closing them
// (dropping a last point that repeats the first), deleting one, and setting
// the closed flag.
//
// Tangents always travel with their points: a reversed, compacted or cut
// spline keeps the shape of every piece that remains. Splines whose segment
// records claim more points than exist are left untouched (see
// gravitation_splineruns.h).
#pragma once

#include "hostsdk/hs_spline.h"

class TSplineObjectHandler;

// The one mode of the key-guarded reversal.
inline constexpr LONG REVERSE_MODE = 256;

// Reverses the point order of every run, the tangents reversed and swapped
// with them, when `key` is a reversal key (gravitation_callerkeys.h), `flag`
// is 0 and `mode` is REVERSE_MODE. Answers 0 for any other key and for a
// spline whose records do not fit its points; otherwise 1, also when there was
// nothing to do.
LONG reverse_spline_gebastel(SplineObject* spline, LONG flag, LONG key, LONG mode);

// Reverses the point order of every run of the spline in place, without a
// caller key; the closed state and the interpolation stay. Nothing for a null
// spline or records that do not fit. The second argument is not read.
void reverse_spline_points(SplineObject* spline, LONG unused);

// The same for the handle's spline; FALSE (nothing done) for a non-zero flag,
// a handle without spline or records that do not fit. The handle's length
// data is measured again on its next use.
Bool TSplineObjectHandler_revert_pointsorder(TSplineObjectHandler& handle, LONG flag);

// Steps of the closing procedure.
enum : LONG {
  CLOSE_MODE_CLOSE = 256,          // close the spline and every run (value: the closed flag)
  CLOSE_MODE_FIND_REPEATS = 512,   // fill the record: which last points repeat their run's first
  CLOSE_MODE_COMPACT = 768,        // drop those points (with their tangents), shorten the runs
  CLOSE_MODE_RESIZE = 1024,        // cut the point array to what is left
};

// Work record of the closing procedure. The caller zero-fills it and, when
// done, frees both arrays with delete[] (null is harmless).
struct Hclose_spline_parms {
  LONG segment_count = 0;
  LONG segments_shortened = 0;     // runs that lose their last point
  LONG* segment_change = nullptr;  // per run: 0, or -1 when its last point goes
  LONG* keep_flags = nullptr;      // per point: 1 keep, 0 drop
  LONG points_dropped = 0;
  LONG point_count = 0;
};

// One step of the closing procedure for a closing key (answers FALSE for any
// other key or mode):
// - find repeats: FALSE for value 0, no points, records that do not fit or no
//   memory (the record's arrays stay null); else the record is filled, and
//   TRUE when some run's last point equals its first within half the per-axis
//   tolerance of compute_appropiate_eps (a run of one point never counts);
// - compact: TRUE when a point moved or a run was shortened; FALSE for a
//   record that does not belong to this spline;
// - resize: the host's answer to resizing the spline to what is left;
// - close: writes value as the closed flag of the spline and every run; TRUE.
Bool close_spline_gebastel(SplineObject* spline, int value, LONG key, LONG mode, void* record);

// Closes the spline and every run, first dropping every last point that
// repeats its run's first one: answers 2 when points were dropped, else 1.
// The third argument is not read.
LONG adjust_closed_splines_first_versus_last_point_problem(SplineObject* spline, LONG key, void* unused);

// Which run delete_segment deletes.
enum : LONG {
  DELETE_SEGMENT_FIRST = 0,
  DELETE_SEGMENT_LAST = 1,
  DELETE_SEGMENT_INDEX = 2,
};
// Deletes one run with its points and tangents. FALSE (nothing changed) for a
// spline without segment records, a `which` outside the three above, an index
// that names no run, or records that do not fit; else the host's answer to
// the resize.
Bool delete_segment(SplineObject* spline, LONG which, LONG index);

// Writes the spline's closed flag; the runs' own flags stay. Null is harmless.
void SplineObject_setclosed(SplineObject* spline, int closed);
