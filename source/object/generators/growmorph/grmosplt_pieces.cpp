/*
 * Wraps each new segment spline in a pool-owned handle appended to a Tmyobjlist, then joins the
 * list into one segmented spline that the caller owns.
 */
#include "object/generators/growmorph/grmosplt_pieces.h"

#include "object/splines/ops/gravitation_splinesplit.h"

Tmyobjlist* gromo_append_piece(Tmyobjlist* last, SplineObject* piece, LONG kind) {
  TSplineObjectHandler handle;
  handle.set_spline(piece, 0, 0);
  if (!handle.IsBound()) {
    SplineObject::Free(piece);
    return nullptr;
  }
  handle.set_owner(owner_level_pool, 0, 0);
  return last->neu_append(kind, owner_level_pool, handle, HOST_OBJECT_SPLINE, 0);
}

SplineObject* gromo_join_pieces(Tmyobjlist& list) {
  TSplineObjectHandler joined;
  const LONG made = neu_segmentedspline_from_splinelist(joined, list, 0);
  // The pieces go to the pool whether or not the join made anything, so the list frees them in
  // either case.
  list.set_all_owner(owner_level_pool, 0, 0);
  SplineObject* result = made ? joined.get_spline() : nullptr;
  if (!result) return nullptr;
  // The handle lets go of the result without freeing it.
  joined.set_owner(owner_level_document, 0, 0);
  result->SetMl(LMatrix());
  return result;
}
