/*
 * Tears down the spline handle list: a node releases its handle's spline and deletes the handle,
 * and delete_list frees the chain in a loop rather than by recursion.
 */
#include "object/splines/lists/gravitation_infolist.h"

T_neu_mySplineInfoList::~T_neu_mySplineInfoList() {
  if (handler) handler->delete_spline();
  delete handler;
  handler = nullptr;
}

void T_neu_mySplineInfoList::delete_list(T_neu_mySplineInfoList*& head) {
  T_neu_mySplineInfoList* node = head;
  head = nullptr;
  while (node) {
    T_neu_mySplineInfoList* next = node->next;
    delete node;
    node = next;
  }
}
