// Small lists of object pointers and a snapshot of a hierarchy. None of them
// owns the objects; each owns its own nodes, which come from the module's
// allocator.
#pragma once

#include "hostsdk/hs_object.h"

// A singly linked list of object pointers with its count.
class Hgen_objectlist {
 public:
  struct Node {
    BaseObject* object = nullptr;
    Node* next = nullptr;
  };

  Hgen_objectlist() = default;
  ~Hgen_objectlist();
  Hgen_objectlist(const Hgen_objectlist&) = delete;
  Hgen_objectlist& operator=(const Hgen_objectlist&) = delete;

  // Appends the pointer and answers the new count; -1 (list unchanged) when
  // no node can be allocated.
  LONG put_object(BaseObject* object);
  // The object at the zero-based position; null at or past the count; a
  // negative position gives the first object.
  BaseObject* operator[](LONG position) const;
  BaseObject* get_object(LONG position) const { return (*this)[position]; }
  BaseObject* fnd_bynum(LONG position) const { return (*this)[position]; }

  Node* head = nullptr;
  Node* tail = nullptr;
  LONG count = 0;
};

// A node of a singly linked list of object pointers; null is the empty list.
struct Tmyobjectlist {
  BaseObject* object = nullptr;
  Tmyobjectlist* next = nullptr;
};
// With skip 0 frees every node (not the objects) and sets list to null.
void delete_Tmyobjectlist(Tmyobjectlist*& list, LONG skip);
// With flag 0, TRUE when both lists hold the same pointers in the same order;
// with a non-zero flag nothing is compared and the answer is FALSE.
Bool check_eq_Tmyobjectlist(Tmyobjectlist* a, Tmyobjectlist* b, LONG flag);

// A snapshot of a hierarchy: the object, its first child's snapshot and its
// next sibling's snapshot. A part that cannot be allocated is left out.
class HobjectHierarchyDeb {
 public:
  explicit HobjectHierarchyDeb(BaseObject* op);
  ~HobjectHierarchyDeb();
  HobjectHierarchyDeb(const HobjectHierarchyDeb&) = delete;
  HobjectHierarchyDeb& operator=(const HobjectHierarchyDeb&) = delete;

  BaseObject* object = nullptr;
  HobjectHierarchyDeb* down = nullptr;
  HobjectHierarchyDeb* next = nullptr;

 private:
  struct Bare {};
  HobjectHierarchyDeb(Bare, BaseObject* op) : object(op) {}
  // Snapshots of first and its following siblings, linked through next.
  static HobjectHierarchyDeb* snapshot_siblings(BaseObject* first);
};
