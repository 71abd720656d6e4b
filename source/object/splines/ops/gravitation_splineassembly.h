// Building segmented splines from spline objects, and taking them apart into
// raw splines, without the handle pool: every new spline goes to the caller.
#pragma once

#include "object/splines/lists/gravitation_splinelist.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_tag.h"
#include "hostsdk/hs_vector.h"

// Parameters of create_segmented_spline_from_list_b.
struct Hstruct_helpcreate_A_b {
  ULONG splinetype = SPLINETYPE_LINEAR;  // interpolation type of the new spline
};

// Where the fill pass writes next. The capacities are what the count pass
// counted; the fill never writes beyond them.
struct H4_buildsegmented {
  Segment* segrecs = nullptr;
  LVector* pointarray = nullptr;
  LONG nextPoint = 0;
  LONG nextSegment = 0;
  LONG pointCapacity = 0;
  LONG segmentCapacity = 0;
};

// One new spline in world coordinates (identity matrix, owned by the caller)
// gathering every spline object with points among first, its following
// siblings and all their descendants, in depth-first order: one segment per
// non-empty segment with its closed flag, default tangents, the type of
// parms. A chain without spline objects (or a null first) gives a spline
// without points. Null for a key other than caller_key_gather_first/second,
// or when the host cannot make the spline. The second argument is not read.
SplineObject* create_segmented_spline_from_list_b(BaseObject* first, LONG unused, LONG key,
                                                  Hstruct_helpcreate_A_b& parms);
// The count pass: the points and non-empty segments of the chain. Answers 88;
// 0 (and counts 0) for a null first.
LONG create_segmented_spline_from_list_helpcount_b(BaseObject* first, LONG unused, LONG unused_too, LONG* points,
                                                   LONG* segments);
// The fill pass into the cursor. Answers 88; 0 for a null first.
LONG create_segmented_spline_from_list_helpcreate_A_b(BaseObject* first, LONG unused, LONG unused_too,
                                                      H4_buildsegmented& cursor, Hstruct_helpcreate_A_b& parms);

// A new spline (owned by the caller) holding a's points and then b's, a's
// segment records and then b's (a spline without records counting as one with
// its own closed flag), of type Long_to_SPLINETYPE(type). closeMode 0, 1 or 2
// carries the records' closed flags over; any other value leaves them open. No
// tangents, matrix or closed parameter are set. Null for a key other than
// caller_key_grid_combine, a missing spline, records that do not fit, more
// points or segments than a spline holds (a limit the host is told the build
// gave up on), or when the host cannot make the spline.
SplineObject* combine_segmented_splines(SplineObject* a, SplineObject* b, LONG type, LONG key, LONG closeMode);

// One new spline per segment of source (its points as they are, the source's
// type; closed when the segment is and closeMode is 0, 1 or 2), each in a new
// record appended at the end of `list` (which may hold records already).
// Answers the number of records appended; a segment whose spline or record
// cannot be made is left out. 0 for a key other than the grid's four, a null
// source or records that do not fit. The last argument is not read.
LONG decompose_segmented(Tmy_BaseObject_list_rec*& list, SplineObject* source, LONG key, LONG closeMode, LONG unused);
