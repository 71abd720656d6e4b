// The child splines of one grid build.
//
// Pass k of a build takes segment k of every child spline. The children are
// fetched once, in the first pass, and every pass reads its segment from the
// spline kept here instead of fetching the child again. One piece per child
// is refilled with the segment a pass takes: no pass holds the pieces of the
// others, and as the passes take the segments in rising order, a pass finds
// its segment without walking the child's segments before it, so a build
// costs in proportion to its segments. The children come in the same order
// in every pass, so the record of a child is always the next one of the
// pass's walk. Whatever the cache holds (its records, a pool reference to
// every kept spline and its piece) goes with it.
#pragma once

#include "hostsdk/hostsdk.h"

#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// The spline of one child as the first pass fetched it, and the piece that
// holds the segment of the pass under way. The source is declared first: the
// piece reads it and goes before it.
struct Hgrid_child_pieces {
  const BaseObject* child = nullptr;
  TSplineObjectHandler source;
  Tsegment_piece segment;
  Hgrid_child_pieces* next = nullptr;
};

class Hgrid_piece_cache {
 public:
  Hgrid_piece_cache() = default;
  ~Hgrid_piece_cache();
  // The records hold pool references.
  Hgrid_piece_cache(const Hgrid_piece_cache&) = delete;
  Hgrid_piece_cache& operator=(const Hgrid_piece_cache&) = delete;

  // Starts the walk of a pass at the first record.
  void rewind() { cursor_ = first_; }
  // The record of `child` when it is the next one of the walk, which then
  // moves past it; null otherwise.
  Hgrid_child_pieces* take_next(const BaseObject* child);
  // Records the child's fetched spline (sharing its handle) at the end; the
  // record, or null without memory: nothing is recorded then and the child
  // is fetched again in every pass.
  Hgrid_child_pieces* add(const BaseObject* child, const TSplineObjectHandler& source);

 private:
  Hgrid_child_pieces* first_ = nullptr;
  Hgrid_child_pieces* last_ = nullptr;
  Hgrid_child_pieces* cursor_ = nullptr;
};
