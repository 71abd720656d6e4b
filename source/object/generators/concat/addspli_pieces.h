// Pieces of the concatenation generator: the points of one stage's pieces,
// kept in the module's memory and joined into one spline when the stage ends.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "my_standards/core/susi0_autoarray.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// The pieces of one stage, each of the same number of points, in the order
// they are added. Holding them here rather than as host splines keeps the
// host's work per evaluation independent of how many pieces there are.
class Tconcat_piece_store {
 public:
  // Room for `pieces` pieces of `points` points each, the pieces held before
  // gone. FALSE, with no room, for counts below 1, beyond what one spline can
  // hold (a limit the host is told the build gave up on), or when memory runs
  // out.
  Bool reserve(LLONG pieces, LONG points);
  // The `points` points of a new piece after the others, to be filled; null
  // when there is no room.
  LVector* add_piece();
  // Forgets the pieces from index `count` on.
  void truncate(LONG count);
  // Forgets every piece and the room.
  void clear();

  LONG count() const { return count_; }

  // The pieces joined into one new linear spline, one open segment per piece,
  // its global matrix the identity, bound to `result` without being claimed
  // (the caller decides who frees it). FALSE, with `result` unchanged, without
  // pieces or when the host cannot make the spline.
  Bool join(TSplineObjectHandler& result) const;

 private:
  T_auto_bDelete_array<LVector> points_;
  LONG piece_points_ = 0;
  LONG room_ = 0;
  LONG count_ = 0;
};

// A piece's point as the output carries it: mapped by the identity, which
// turns a negative zero positive and an infinite coordinate into no number,
// as the generator's outputs always have.
LVector as_kept(const LVector& point);

// The uniform parameter of sample i of a base piece of `count` points that
// runs from 0 to `extent`: evenly spaced, and 0 for a piece of one point.
Real base_sample_parameter(LONG i, LONG count, Real extent);
