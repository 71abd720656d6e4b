// Placement trees: the plan of an object hierarchy before any host object
// exists, one record per future object. A record owns every record it
// reaches through `down` and `next`.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_types.h"

class BaseObject;

struct TPseudoBaseObject {
  BaseObject* object = nullptr;       // the host object the record stands for, if any
  TPseudoBaseObject* down = nullptr;  // first child
  TPseudoBaseObject* next = nullptr;  // next sibling
  LMatrix frame;                      // the object's matrix
  LVector position{0, 0, 0};          // its position in its parent's space
  LONG type = 0;                      // host object type to create
  Real u = 0;                         // path parameter of the placement
  LONG pass = -1;
  LONG index = -1;
  LONG active = 0;                    // 0: the builders skip the record
};

// Frees the chain that starts at `first` with all its descendants, children
// before their parent, and sets `first` to null. A null chain frees nothing.
// Deep trees cost no stack: the walk is a loop.
void TPseudoBaseObject_deletelist(TPseudoBaseObject*& first);
