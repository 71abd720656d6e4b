// The child splines of one grid build.
//
// Pass k of a build takes segment k of every child spline. The children are
// fetched once, in the first pass, and every later pass cuts its segment from
// the spline kept here instead of fetching the child again; only the segment
// a pass takes is cut, so no pass holds the pieces of the others. The
// children come in the same order in every pass, so the record of a child is
// always the next one of the pass's walk. Whatever the cache holds (its
// records and a pool reference to every kept spline) goes with it.
#pragma once

#include "hostsdk/hostsdk.h"

#include "object/splines/pool/gravitation_splinehandler.h"

// The spline of one child as the first pass fetched it, and its segments.
struct Hgrid_child_pieces {
  const BaseObject* child = nullptr;
  TSplineObjectHandler source;
  LONG count = 0;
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
  // Records the child's fetched spline (sharing its handle) and its count of
  // segments at the end. FALSE without memory: nothing is recorded and the
  // child is fetched again in every pass.
  Bool add(const BaseObject* child, const TSplineObjectHandler& source, LONG segments);

 private:
  Hgrid_child_pieces* first_ = nullptr;
  Hgrid_child_pieces* last_ = nullptr;
  Hgrid_child_pieces* cursor_ = nullptr;
};
