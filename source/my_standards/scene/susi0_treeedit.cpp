/*
 * Changes the object tree: frees an object with or without its sub-tree, moves the children of one
 * object to another, and writes a container into an object's parameters.
 */
#include "my_standards/scene/susi0_treeedit.h"

#include "my_standards/scene/susi0_tree.h"

void erase_BaseObject(BaseObject* object, int children_first) {
  if (!object) return;
  if (children_first) {
    BaseObject* child = object->GetDown();
    while (child) {
      // The sibling is read before the child is erased, because a freed child's links can no
      // longer be followed.
      BaseObject* next = child->GetNext();
      erase_BaseObject(child, children_first);
      child = next;
    }
  }
  BaseObject::Free(object);
}

LONG move_subobjects_from_to(BaseObject* from, BaseObject* to, LONG skip, LONG unused) {
  (void)unused;
  // Moving children below themselves would loop or cut them off the tree.
  if (skip != 0 || !from || !to || check_A_is_subobj_B(to, from, 0)) return 0;
  LONG moved = 0;
  BaseObject* child = from->GetDown();
  while (child) {
    // Read before the move, because after InsertUnderLast the child's next link belongs to its new
    // place.
    BaseObject* next = child->GetNext();
    child->InsertUnderLast(to);
    ++moved;
    child = next;
  }
  return moved;
}

void put_subcontainer_to_object(BaseObject* object, BaseContainer& data, LONG id) {
  BaseContainer* bc = object ? object->GetDataInstance() : nullptr;
  // A null object, or one without a data instance, stores nothing.
  if (bc) bc->SetContainer(id, data);
}
