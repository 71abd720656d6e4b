// Splitting a segmented spline into single splines and joining single
// splines into a segmented one, through spline handles and Tmyobjlist.
//
// None of these operations inserts a spline into a document: the splines
// they make are bound to handles (or handed to the caller), at the owner
// levels stated below.
#pragma once

#include "object/splines/pool/gravitation_splinehandler.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "hostsdk/hs_spline.h"

// Where the split puts the points of its pieces (matrixMode).
enum : LONG {
  SPLIT_FRAME_OWN = 1,       // 1 and 2: the source handle's matrix; points keep their coordinates
  SPLIT_FRAME_OWN_TOO = 2,
  SPLIT_FRAME_GIVEN = 3,     // the LMatrix that `matrix` points to
  SPLIT_FRAME_WORLD = 0,     // any other value: the identity, points in world coordinates
};
// Which runs the split makes into pieces (selectMode).
enum : LONG {
  SPLIT_SELECT_ALL = 0,      // any value but 1 and 2
  SPLIT_SELECT_FIRST = 1,
  SPLIT_SELECT_INDEX = 2,    // the run whose index the LONG `segmentIndex` points to
};
// ownerFlag value that hands the pieces to the pool (freed with their last handle).
inline constexpr LONG SPLIT_PIECES_TO_POOL = 1;
// Creation-site tag of the handles the split binds its pieces to.
inline constexpr LONG SPLIT_HANDLE_TAG = 39238;
// The answer of a split that could not make a piece or a copy for want of
// memory: a caller must not take it for a spline without runs.
inline constexpr LONG SPLIT_NO_MEMORY = -1;

// Makes one new single-run spline per chosen run of the source handle's spline
// and appends a node for each after the last node of `list` (kind: its running
// number from 0; owner: owner_level_pool; objtype: spline). Each piece takes
// its run's points mapped into the target frame, its tangents turned the same
// way, its run's closed flag (also in the handle's closed_word), the source's
// interpolation type and the target frame as its matrix. With ownerFlag
// SPLIT_PIECES_TO_POOL their pool entries are raised to owner_level_pool;
// otherwise they stay unclaimed and the caller decides. Answers the number of
// pieces made; 0 for a handle without spline, records that do not fit or
// frame SPLIT_FRAME_GIVEN without matrix; SPLIT_NO_MEMORY when a piece cannot
// be made (the pieces made before it are then removed again: all of them or
// none).
LONG neu_splinelist_from_segments(TSplineObjectHandler& source, Tmyobjlist& list, LONG matrixMode, LONG selectMode,
                                  void* matrix, void* segmentIndex, LONG ownerFlag);

// One spline that stands for each run of a source in turn: load(k) makes it
// read exactly as the piece neu_splinelist_from_segments cuts for run k in the
// source's own frame (SPLIT_FRAME_OWN_TOO). A caller that reads the runs one
// at a time refills this one spline instead of making a spline per run; it is
// resized only when a run's point count differs from the last. The spline is
// pool-owned and goes with the piece unless a caller still holds a handle to
// it. The source must stay unchanged while the piece reads it.
class Tsegment_piece {
 public:
  // A piece that reads no source yet: no runs.
  Tsegment_piece();
  explicit Tsegment_piece(TSplineObjectHandler& source);
  Tsegment_piece(const Tsegment_piece&) = delete;
  Tsegment_piece& operator=(const Tsegment_piece&) = delete;

  // Starts reading `source`'s runs; the spline of the last source goes.
  void read(TSplineObjectHandler& source);

  // The source's runs: 0 for a source without spline or with records that do
  // not fit its points.
  LONG count() const { return runs_.count(); }
  // The piece holding run `index`, its length measured anew on the next
  // query; valid until the next load. Null when there is no such run or the
  // host cannot make or size the spline (the piece then holds no run). Runs
  // asked for in rising order are found without a walk from the first.
  TSplineObjectHandler* load(LONG index);

 private:
  // Makes the spline, or sizes it, to `count` points.
  bool hold_points(LONG count);

  SplineObject* source_ = nullptr;
  LMatrix frame_;
  LMatrix into_frame_;  // the source's coordinates to the frame's, as the split maps them
  Tspline_runs runs_;
  Tspline_runs::iterator at_;
  TSplineObjectHandler piece_;
  LONG loaded_ = -1;
};

// TRUE when the one piece neu_splinelist_from_segments would cut from the
// source in its own frame would read exactly as the source's spline does: the
// spline is one run of all its points, closed as the spline says, with one
// tangent pair per point; and its frame, its points and (for Bezier splines,
// the only ones that read them) its tangents keep every bit through the
// identity mapping the copy goes through: finite numbers without negative
// zeros. A caller may then read the source in place of such a piece.
bool source_reads_as_its_piece(TSplineObjectHandler& source);

// Binds `result` to a new spline of the source handle's first `count`
// points, in the source's own frame (its matrix is the source's place): the
// runs those points fall in, with their records and closed flags, the last of
// them cut short at `count`; the points' tangents (zero where the source has
// none); the source's interpolation type and closed flag. The spline sits at
// owner_level_pool and goes with its last handle. Answers 1; 0 (result
// unchanged) when there is nothing to cut: a count below 1 or not below the
// source's points, or a source without valid runs; SPLIT_NO_MEMORY (result
// unchanged, nothing left behind) when the host cannot make the spline.
LONG bind_leading_points(TSplineObjectHandler& source, LONG count, TSplineObjectHandler& result);

// Joins the splines of the list's spline nodes (nodes whose handle holds no
// spline are passed over), in order, into one new spline bound to `result` at
// owner_level_unclaimed: one segment per spline with its point count and
// closed flag (no segment records for a single spline), points and tangents
// copied as they are, the first spline's type, closed flag and global matrix.
// With key join_key_split_first every input with several segments is split
// first, so each of its segments becomes one of the result's. Answers 1; 0
// (result unchanged, nothing left behind) without spline nodes or when the host
// cannot make or size the result.
LONG neu_segmentedspline_from_splinelist(TSplineObjectHandler& result, Tmyobjlist& list, LONG key);

// The spline the join above makes before it copies anything in: a new spline
// of `type` with global matrix `mg`, its closed flag set to `closed`, sized to
// `points` zeroed points in `segments` zeroed segment records (none for a
// single segment), bound to `result` at owner_level_unclaimed. The caller
// fills the points and records. Answers 1; 0 (result unchanged, nothing left
// behind) for counts that do not fit (more points than a spline holds is a
// limit the host is told the build gave up on) or when the host cannot make
// or size it.
LONG bind_joined_spline(TSplineObjectHandler& result, SPLINETYPE type, Bool closed, const LMatrix& mg, LLONG points,
                        LONG segments);

// bind_joined_spline for `segments` segments of `points_per_segment` points
// each, their records written (closed as the spline is): the caller fills
// only the points. Answers as bind_joined_spline.
LONG bind_uniform_joined_spline(TSplineObjectHandler& result, SPLINETYPE type, Bool closed, const LMatrix& mg,
                                LONG segments, LONG points_per_segment);

// Appends to `list` one handle per segment of a clone of the source's real
// spline (pool-owned: they go with the list), each at the source's global
// place. Answers the number appended; 0 for another key than
// caller_key_branch_decompose or a null source; SPLIT_NO_MEMORY when the
// clone, a piece or a handle cannot be made (nothing is appended then). The
// last two arguments are not read.
LONG decompose_segmented(TmplTsimpleListHdler<TSplineObjectHandler>& list, SplineObject* source, LONG key,
                         LONG unused, LONG unused_too);

// A new spline (owned by the caller, in world coordinates) with as many
// segments as the source handle's spline and pointsPerSegment points per
// segment, spaced evenly by arc length from each segment's start to its end.
// Answers 1 with `result` set; 0 with result untouched for a non-zero skip, a
// source without segment records, fewer than 1 point per segment, more
// points than a spline holds (a limit the host is told the build gave up on),
// or when a spline cannot be made. The last argument is not read.
LONG resample_segmented_spline(LONG skip, TSplineObjectHandler& source, LONG pointsPerSegment, SPLINETYPE type,
                               SplineObject*& result, void* unused);
