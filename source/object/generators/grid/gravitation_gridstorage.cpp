/*
 * Appends handle copies to a singly linked list through head and tail references, and releases the
 * whole list node by node, leaving head null.
 */
#include "object/generators/grid/gravitation_gridstorage.h"

#include "hostsdk/hs_types.h"

Bool grid_append_handle_node(Hgrid_handle_node*& head, Hgrid_handle_node*& tail, const TSplineObjectHandler& handle) {
  auto* node = new (std::nothrow, __LINE__, __FILE__) Hgrid_handle_node(handle);
  if (!node) return FALSE;
  // An empty list is recognised by a null tail, so head and tail must be kept in step.
  if (tail) {
    tail->next = node;
  } else {
    head = node;
  }
  tail = node;
  return TRUE;
}

void grid_release_handle_nodes(Hgrid_handle_node*& head) {
  while (head) {
    Hgrid_handle_node* gone = head;
    head = gone->next;
    // The handle's destructor gives its pool reference back.
    delete gone;
  }
}
