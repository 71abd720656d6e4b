// A singly linked list of spline handles that live on the heap, one per node.
#pragma once

#include "object/splines/pool/gravitation_splinehandler.h"

struct T_neu_mySplineInfoList {
  TSplineObjectHandler* handler = nullptr;  // owned by the node
  T_neu_mySplineInfoList* next = nullptr;   // not owned by the node

  T_neu_mySplineInfoList() = default;
  // Releases the node's handle and deletes it; the rest of the list stays.
  ~T_neu_mySplineInfoList();
  T_neu_mySplineInfoList(const T_neu_mySplineInfoList&) = delete;
  T_neu_mySplineInfoList& operator=(const T_neu_mySplineInfoList&) = delete;

  // Takes the list from `head` (which becomes null) and deletes every node
  // with its handle, however long the list is.
  static void delete_list(T_neu_mySplineInfoList*& head);
};
