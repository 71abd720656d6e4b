/*
 * A store of spline pieces that all have the same point count, held one after another in a single
 * flat array. reserve clears the store and sizes it once, add_piece hands out the next free piece,
 * truncate drops pieces added after a given count, and join copies every piece into one linear
 * spline with a segment per piece. Two helpers pass points through unchanged and spread sample
 * parameters over a base piece.
 */
#include "object/generators/concat/addspli_pieces.h"

#include <algorithm>
#include <cstddef>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "object/splines/ops/gravitation_splinesplit.h"

Bool Tconcat_piece_store::reserve(LLONG pieces, LONG points) {
  clear();
  if (pieces < 1 || points < 1) return FALSE;
  // Pieces past what one spline holds are no output that is simply empty:
  // the host is told which count the build gave up on.
  if (pieces > MAXLONGl / points) {
    GeBuildPassedLimit(String("its point count would pass 2147483647"));
    return FALSE;
  }
  if (!points_.alloc(static_cast<LONG>(pieces * points))) return FALSE;
  piece_points_ = points;
  room_ = static_cast<LONG>(pieces);
  return TRUE;
}

LVector* Tconcat_piece_store::add_piece() {
  if (count_ >= room_) return nullptr;
  // Piece 3 of 50-point pieces starts at point 150; reserve has kept the product within LONG
  // range.
  const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(count_++) * piece_points_;
  return points_.data + first;
}

void Tconcat_piece_store::truncate(LONG count) {
  // Only shrinks the store: a negative count, or one not below the current count, changes nothing.
  if (count >= 0 && count < count_) count_ = count;
}

void Tconcat_piece_store::clear() {
  points_.release();
  piece_points_ = 0;
  room_ = 0;
  count_ = 0;
}

Bool Tconcat_piece_store::join(TSplineObjectHandler& result) const {
  if (count_ < 1) return FALSE;
  const LLONG total = static_cast<LLONG>(count_) * piece_points_;
  TSplineObjectHandler bound;
  if (!bind_uniform_joined_spline(bound, SPLINETYPE_LINEAR, FALSE, LMatrix(), count_, piece_points_)) return FALSE;
  std::copy(points_.data, points_.data + total, bound.get_spline()->GetPointW());
  result = bound;
  return TRUE;
}

LVector as_kept(const LVector& point) { return LMatrix() * point; }

Real base_sample_parameter(LONG i, LONG count, Real extent) {
  // Even steps from 0 to the extent, both ends included: 5 points with extent 0.5 give 0, 0.125,
  // 0.25, 0.375, 0.5.
  if (count < 2) return 0.0;
  return extent * static_cast<Real>(i) / static_cast<Real>(count - 1);
}
