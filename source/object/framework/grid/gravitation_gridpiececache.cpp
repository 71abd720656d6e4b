/*
 * Keeps the records in a singly linked list in the order they are added. add appends at the tail,
 * take_next advances a cursor that rewind resets, and the destructor frees every record.
 */
#include "object/framework/grid/gravitation_gridpiececache.h"

#include <new>

#include "my_standards/core/susi0_alloc.h"

Hgrid_piece_cache::~Hgrid_piece_cache() {
  while (first_) {
    Hgrid_child_pieces* gone = first_;
    first_ = gone->next;
    delete gone;
  }
}

Hgrid_child_pieces* Hgrid_piece_cache::take_next(const BaseObject* child) {
  // A mismatch leaves the cursor in place, so the record still waits for its own child later in
  // the walk.
  if (!cursor_ || cursor_->child != child) return nullptr;
  Hgrid_child_pieces* record = cursor_;
  cursor_ = cursor_->next;
  return record;
}

Hgrid_child_pieces* Hgrid_piece_cache::add(const BaseObject* child, const TSplineObjectHandler& source) {
  auto* record = new (std::nothrow, __LINE__, __FILE__) Hgrid_child_pieces;
  if (!record) return nullptr;
  record->child = child;
  record->source = source;
  record->segment.read(record->source);
  if (last_) {
    last_->next = record;
  } else {
    first_ = record;
  }
  last_ = record;
  return record;
}
