/*
 * Hgen_objectlist appends through tail and looks items up by walking from head, while
 * HobjectHierarchyDeb copies a live hierarchy into nodes of its own and frees them in its
 * destructor.
 */
#include "my_standards/scene/susi0_objlists.h"

#include "my_standards/core/susi0_alloc.h"

// --- Hgen_objectlist ---

Hgen_objectlist::~Hgen_objectlist() {
  while (head) {
    Node* next = head->next;
    delete head;
    head = next;
  }
  tail = nullptr;
  count = 0;
}

LONG Hgen_objectlist::put_object(BaseObject* object) {
  Node* node = new (std::nothrow, __LINE__, __FILE__) Node;
  if (!node) return -1;
  node->object = object;
  if (tail) {
    tail->next = node;
  } else {
    head = node;
  }
  tail = node;
  // count rises only after the node is linked, so a failed allocation leaves count equal to the
  // number of nodes.
  return ++count;
}

BaseObject* Hgen_objectlist::operator[](LONG position) const {
  // A negative position skips the loop and stays at head: position -3 with count 2 answers the
  // first object.
  if (position >= count) return nullptr;
  const Node* node = head;
  for (LONG i = 0; node && i < position; ++i) node = node->next;
  return node ? node->object : nullptr;
}

// --- Tmyobjectlist ---

void delete_Tmyobjectlist(Tmyobjectlist*& list, LONG skip) {
  // Any non-zero skip frees nothing and leaves list as it was.
  if (skip != 0) return;
  while (list) {
    Tmyobjectlist* next = list->next;
    delete list;
    list = next;
  }
}

Bool check_eq_Tmyobjectlist(Tmyobjectlist* a, Tmyobjectlist* b, LONG flag) {
  if (flag != 0) return FALSE;
  while (a && b) {
    if (a->object != b->object) return FALSE;
    a = a->next;
    b = b->next;
  }
  // Equal only when both lists end together, so {A} against {A,B} is FALSE.
  return a == b ? TRUE : FALSE;
}

// --- HobjectHierarchyDeb ---
// Siblings are built and torn down in loops; only children recurse, so a
// parent with a hundred thousand children costs no deep stack.

HobjectHierarchyDeb::HobjectHierarchyDeb(BaseObject* op) : object(op) {
  if (!op) return;
  down = snapshot_siblings(op->GetDown());
  next = snapshot_siblings(op->GetNext());
}

HobjectHierarchyDeb* HobjectHierarchyDeb::snapshot_siblings(BaseObject* first) {
  HobjectHierarchyDeb* chain = nullptr;
  HobjectHierarchyDeb** slot = &chain;
  for (BaseObject* op = first; op; op = op->GetNext()) {
    auto* node = new (std::nothrow, __LINE__, __FILE__) HobjectHierarchyDeb(Bare{}, op);
    if (!node) break;  // this and every later sibling are left out
    node->down = snapshot_siblings(op->GetDown());
    *slot = node;
    slot = &node->next;
  }
  return chain;
}

HobjectHierarchyDeb::~HobjectHierarchyDeb() {
  delete down;
  down = nullptr;
  HobjectHierarchyDeb* rest = next;
  next = nullptr;
  while (rest) {
    HobjectHierarchyDeb* after = rest->next;
    // The link is cut before delete so the sibling's destructor frees only its down chain and not
    // the rest of the chain again.
    rest->next = nullptr;
    delete rest;
    rest = after;
  }
}
