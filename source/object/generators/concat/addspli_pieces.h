// Piece lists of the concatenation generator: splines split into
// single-segment pieces that go with their list, and pieces joined back.
#pragma once

#include "object/splines/lists/gravitation_splinelist.h"

// A list of single-segment pieces that appends at its end in constant time.
class Tconcat_piece_list {
 public:
  Tconcat_piece_list() = default;
  Tconcat_piece_list(const Tconcat_piece_list&) = delete;
  Tconcat_piece_list& operator=(const Tconcat_piece_list&) = delete;

  // Takes `spline` over (freed here whatever happens) and appends one piece
  // per segment, points as they are. Answers the pieces appended.
  LONG split_into(SplineObject* spline);
  // Appends one piece per segment of the handle's spline, in the handle's
  // coordinates, each bound to the pool so that it goes with the list; none
  // for a spline without points.
  LONG split_from(TSplineObjectHandler& source);
  // Binds `piece` (taken over) and appends it; FALSE, with the piece freed,
  // when that fails.
  Bool append_piece(SplineObject* piece);
  // Empties the list, freeing its pieces.
  void clear();

  LONG count() const { return count_; }
  // The first piece, or null; pieces follow through next_piece.
  Tmyobjlist* first_piece() { return next_piece(&head_); }
  static Tmyobjlist* next_piece(Tmyobjlist* node);
  // The piece with that index from 0, or null.
  Tmyobjlist* piece(LONG index);
  Tmyobjlist& head() { return head_; }

 private:
  void advance_tail();

  Tmyobjlist head_;
  Tmyobjlist* tail_ = &head_;
  LONG count_ = 0;
};

// The uniform parameter of sample i of a base piece of `count` points that
// runs from 0 to `extent`: evenly spaced, and 0 for a piece of one point.
Real base_sample_parameter(LONG i, LONG count, Real extent);

// The pieces joined into one new spline, one segment per piece, owned by the
// caller; null when nothing can be joined. `key` goes to the join.
SplineObject* join_concat_pieces(Tconcat_piece_list& list, LONG key);
