// The pieces of the child splines of one grid build.
//
// Pass k of a build takes segment k of every child spline. The children are
// fetched and cut into their single-segment pieces once, in the first pass,
// and every later pass takes its piece from here instead of cutting the whole
// child again. The children come in the same order in every pass, so the
// record of a child is always the next one of the pass's walk. Whatever the
// cache holds (its records and a pool reference to every piece) goes with it.
#pragma once

#include "hostsdk/hostsdk.h"

#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// The pieces of one child, in segment order.
struct Hgrid_child_pieces {
  const BaseObject* child = nullptr;
  TSplineObjectHandler* pieces = nullptr;  // one handle per piece, freed with delete[]
  LONG count = 0;
  Hgrid_child_pieces* next = nullptr;
};

class Hgrid_piece_cache {
 public:
  Hgrid_piece_cache() = default;
  ~Hgrid_piece_cache();
  // The records own arrays of handles.
  Hgrid_piece_cache(const Hgrid_piece_cache&) = delete;
  Hgrid_piece_cache& operator=(const Hgrid_piece_cache&) = delete;

  // Starts the walk of a pass at the first record.
  void rewind() { cursor_ = first_; }
  // The record of `child` when it is the next one of the walk, which then
  // moves past it; null otherwise.
  const Hgrid_child_pieces* take_next(const BaseObject* child);
  // Records the spline pieces of `pieces` (each shares its handle) for the
  // child at the end; null pieces record none. FALSE without memory: nothing
  // is recorded and the child is cut in every pass.
  Bool add(const BaseObject* child, Tmyobjlist* pieces);

 private:
  Hgrid_child_pieces* first_ = nullptr;
  Hgrid_child_pieces* last_ = nullptr;
  Hgrid_child_pieces* cursor_ = nullptr;
};
