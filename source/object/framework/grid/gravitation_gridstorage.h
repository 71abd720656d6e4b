// Storage of a grid pass: the input list of the grid record, whose nodes
// each own a handle holding one pool reference, and the zeroed arrays of the
// record.
#pragma once

#include <climits>
#include <cstddef>
#include <new>

#include "object/framework/grid/gravitation_gridwork.h"
#include "my_standards/core/susi0_alloc.h"

// Appends a node with a copy of `handle` after `tail` (at `head` when the list
// is empty): the next node of tail's block, or the first of a new block twice
// its size. The first block of a list holds `expected_nodes` nodes (clamped
// to the project's count maximum; a few at least), so a list whose length is
// known up front is one block. FALSE, list unchanged, without memory: a node
// is linked only once it is whole.
Bool grid_append_handle_node(Hgrid_handle_node*& head, Hgrid_handle_node*& tail, const TSplineObjectHandler& handle,
                             LONG expected_nodes = 0);

// Releases every node from `head` on with its handle (its pool reference goes
// with it) and frees their blocks; head is null afterwards. Only for a whole
// list, from its first node.
void grid_release_handle_nodes(Hgrid_handle_node*& head);

// A value-initialised array of rows x per_row + extra elements, freed with
// delete[]; null without memory or for a count the host cannot hand out
// (refused as the module's allocator refuses a block past its limit).
template <typename T>
T* new_grid_array(LONG rows, LONG per_row, LONG extra) {
  const long long count = static_cast<long long>(rows) * per_row + extra;
  if (rows < 0 || per_row < 0 || count < 1) return nullptr;
  if (count > INT_MAX / static_cast<long long>(sizeof(T))) return static_cast<T*>(refuse_block_past_limit());
  return new (std::nothrow, __LINE__, __FILE__) T[static_cast<std::size_t>(count)]();
}
