#include "object/generators/concat/addspli_pieces.h"

#include "object/splines/ops/gravitation_splinesplit.h"

namespace {

constexpr LONG spline_node_type = 5101;

}  // namespace

LONG Tconcat_piece_list::split_into(SplineObject* spline) {
  if (!spline) return 0;
  TSplineObjectHandler scratch;
  scratch.set_spline(spline, 0, 0);
  if (!scratch.IsBound()) {
    SplineObject::Free(spline);
    return 0;
  }
  // The pieces are copies: the scratch handle's release frees the spline.
  scratch.set_owner(owner_level_pool, 0, TRUE);
  return split_from(scratch);
}

LONG Tconcat_piece_list::split_from(TSplineObjectHandler& source) {
  // A spline without points has no segment to make a piece of.
  if (source.GetPointCount() <= 0) return 0;
  const LONG made = neu_splinelist_from_segments(source, *tail_, SPLIT_FRAME_OWN, SPLIT_SELECT_ALL, nullptr, nullptr,
                                                 SPLIT_PIECES_TO_POOL);
  advance_tail();
  count_ += made;
  return made;
}

Bool Tconcat_piece_list::append_piece(SplineObject* piece) {
  if (!piece) return FALSE;
  TSplineObjectHandler handle;
  handle.set_spline(piece, 0, 0);
  if (!handle.IsBound()) {
    SplineObject::Free(piece);
    return FALSE;
  }
  handle.set_owner(owner_level_pool, 0, TRUE);
  Tmyobjlist* node = tail_->neu_append(count_, owner_level_pool, handle, spline_node_type, 0);
  if (!node) return FALSE;  // the handle's release frees the piece
  tail_ = node;
  ++count_;
  return TRUE;
}

void Tconcat_piece_list::clear() {
  delete head_.next;
  head_.next = nullptr;
  tail_ = &head_;
  count_ = 0;
}

Tmyobjlist* Tconcat_piece_list::next_piece(Tmyobjlist* node) {
  for (Tmyobjlist* n = node ? node->next : nullptr; n; n = n->next) {
    if (n->objtype == spline_node_type) return n;
  }
  return nullptr;
}

Tmyobjlist* Tconcat_piece_list::piece(LONG index) {
  if (index < 0) return nullptr;
  return head_.next ? head_.next->find_objnum(spline_node_type, index, 0) : nullptr;
}

void Tconcat_piece_list::advance_tail() {
  while (tail_->next) tail_ = tail_->next;
}

Real base_sample_parameter(LONG i, LONG count, Real extent) {
  if (count < 2) return 0.0;
  return extent * static_cast<Real>(i) / static_cast<Real>(count - 1);
}

SplineObject* join_concat_pieces(Tconcat_piece_list& list, LONG key) {
  TSplineObjectHandler joined;
  if (!neu_segmentedspline_from_splinelist(joined, list.head(), key)) return nullptr;
  // The join binds its result without claiming it: the release lets go.
  SplineObject* spline = joined.get_spline();
  joined.delete_spline();
  return spline;
}
