/*
 * Per-child records of a grid build, kept in a singly linked list in the order add is called. Each
 * record holds the child and the handles of the spline nodes in its pieces list. A cursor walks
 * the records in that order and hands a record back only when the asked child is the next one. The
 * destructor frees every record with its handle array.
 */
#include "object/generators/grid/gravitation_gridpiececache.h"

#include <new>

#include "object/generators/grid/gravitation_gridstorage.h"

namespace {

LONG count_spline_nodes(Tmyobjlist* pieces) { return pieces ? pieces->count_by_type(HOST_OBJECT_SPLINE, 0) : 0; }

// The handles of the spline nodes, in list order; FALSE without memory.
Bool copy_spline_handles(Tmyobjlist* pieces, Hgrid_child_pieces& record) {
  record.count = count_spline_nodes(pieces);
  // A list without spline nodes gives a record with no array, which still counts as success.
  if (record.count == 0) return TRUE;
  record.pieces = new_grid_array<TSplineObjectHandler>(1, record.count, 0);
  if (!record.pieces) return FALSE;
  LONG at = 0;
  for (Tmyobjlist* node = pieces; node; node = node->next) {
    if (node->objtype == HOST_OBJECT_SPLINE) record.pieces[at++] = node->handle;
  }
  return TRUE;
}

}  // namespace

Hgrid_piece_cache::~Hgrid_piece_cache() {
  while (first_) {
    Hgrid_child_pieces* gone = first_;
    first_ = gone->next;
    delete[] gone->pieces;
    delete gone;
  }
}

const Hgrid_child_pieces* Hgrid_piece_cache::take_next(const BaseObject* child) {
  // On a mismatch the cursor stays where it is, so the later records keep their places.
  if (!cursor_ || cursor_->child != child) return nullptr;
  const Hgrid_child_pieces* record = cursor_;
  cursor_ = cursor_->next;
  return record;
}

Bool Hgrid_piece_cache::add(const BaseObject* child, Tmyobjlist* pieces) {
  auto* record = new (std::nothrow, __LINE__, __FILE__) Hgrid_child_pieces;
  if (!record) return FALSE;
  record->child = child;
  if (!copy_spline_handles(pieces, *record)) {
    delete record;
    return FALSE;
  }
  if (last_) {
    last_->next = record;
  } else {
    first_ = record;
  }
  last_ = record;
  return TRUE;
}
