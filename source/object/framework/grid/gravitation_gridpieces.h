// Splines of a grid pass: the segmented U and V splines made from rows of
// points, their finishing touches, and the single splines cut from them.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "object/splines/lists/gravitation_splinelist.h"

// A new segmented spline of per_row open segments of `rows` points each:
// segment s holds, in row order, element s of every row of `values` (laid
// out row after row, per_row elements to a row). Null without memory, or
// past the points a spline holds (a limit the host is told the build gave
// up on).
SplineObject* grid_transposed_spline(const LVector* values, LONG rows, LONG per_row, LONG type);

// The closing fix (with the caller key), the deletion of the last segment,
// the default tangents and the update message. FALSE when memory ran out.
Bool grid_finish_spline(SplineObject* spline, Bool close, LONG close_key, Bool delete_last_segment);

// The single splines cut from the segments of one spline, in segment order.
// They belong to this list until they are handed to a parent; whatever is
// still here when it goes is freed.
class Hgrid_pieces {
 public:
  Hgrid_pieces() = default;
  ~Hgrid_pieces() { discard(); }
  Hgrid_pieces(const Hgrid_pieces&) = delete;
  Hgrid_pieces& operator=(const Hgrid_pieces&) = delete;

  // Cuts the spline into pieces (the caller key names the call site). TRUE
  // when every segment became a piece; otherwise the list holds the pieces
  // that could be made.
  Bool split(SplineObject* spline, LONG key);
  LONG count() const { return count_; }
  // Default tangents and the update message for every piece; FALSE when
  // memory ran out.
  Bool finish_each();
  // Appends every piece, in order, to parent's children, named prefix and
  // its index padded with "0" to one digit more than the count has. The
  // list is empty afterwards.
  void hand_to(BaseObject* parent, const char* prefix);
  // Frees every piece still here.
  void discard();

 private:
  Tmy_BaseObject_list_rec* first_ = nullptr;
  LONG count_ = 0;
};
