#include "object/framework/grid/gravitation_gridstorage.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "hostsdk/hs_types.h"
#include "my_standards/core/susi0_limits.h"

namespace {

// A list of unknown length starts with a small block, as most grids have few
// inputs; each further block is twice the one before, up to a size that
// stays below the blocks the C library maps from the system one by one
// (128 KiB): a freed block then goes back to the heap, where the splines of
// the same build and the lists of the next one find it, instead of to the
// system, whose pages each build would have to fault in afresh. A list whose
// length is known takes it in one block: its release leaves one hole, large
// enough for the arrays of the splines made next.
constexpr LONG first_block_nodes = 4;
constexpr LONG largest_block_nodes = 512;

LONG new_block_nodes(const Hgrid_handle_node* tail, LONG expected_nodes) {
  if (tail) return std::min(2 * tail->block_nodes, largest_block_nodes);
  return std::max(first_block_nodes, clamp_item_count(expected_nodes));
}

// The node that follows `tail` in the list: the next one of its block, or the
// first of a new block. Null without memory.
Hgrid_handle_node* take_node_after(Hgrid_handle_node* tail, LONG expected_nodes) {
  if (tail && tail->spare_after > 0) {
    Hgrid_handle_node* node = tail + 1;
    node->block_nodes = tail->block_nodes;
    node->spare_after = tail->spare_after - 1;
    return node;
  }
  const LONG nodes = new_block_nodes(tail, expected_nodes);
  // Every node's own initialisers set all of it: the block is not zeroed
  // first as well.
  auto* block = new (std::nothrow, __LINE__, __FILE__) Hgrid_handle_node[static_cast<std::size_t>(nodes)];
  if (!block) return nullptr;
  block->block_nodes = nodes;
  block->spare_after = nodes - 1;
  return block;
}

}  // namespace

Bool grid_append_handle_node(Hgrid_handle_node*& head, Hgrid_handle_node*& tail, const TSplineObjectHandler& handle,
                             LONG expected_nodes) {
  Hgrid_handle_node* node = take_node_after(tail, expected_nodes);
  if (!node) return FALSE;
  node->held = handle;
  if (tail) {
    tail->next = node;
  } else {
    head = node;
  }
  tail = node;
  return TRUE;
}

void grid_release_handle_nodes(Hgrid_handle_node*& head) {
  // Nodes fill their blocks in list order: once the walk reaches the start
  // of a block, every node of the block before it has been released.
  Hgrid_handle_node* released_block = nullptr;
  while (head) {
    Hgrid_handle_node* gone = head;
    head = gone->next;
    gone->held.delete_spline();
    if (gone->starts_block()) {
      delete[] released_block;
      released_block = gone;
    }
  }
  delete[] released_block;
}
