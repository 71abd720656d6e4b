// Searching and testing the object tree: siblings and children (optionally
// only switched-on ones), the steps of a pre-order walk, ancestry, the enable
// switch and editor visibility.
//
// An object is switched on when its enable switch (GetDeformMode) is set; the
// editor and render visibility play no part in that. Every search answers
// null for a null object and for a mode other than 0 and 1.
#pragma once

#include "hostsdk/hs_node.h"
#include "hostsdk/hs_object.h"

// Mode 0: the next sibling; mode 1: the next switched-on sibling.
BaseObject* find_next(BaseObject* object, LONG mode);
// The same towards the previous sibling.
BaseObject* find_pred(BaseObject* object, LONG mode);
// Mode 0: the first child; mode 1: the first switched-on child.
BaseObject* find_down(BaseObject* object, LONG mode);
// The last switched-on child; the second argument is not read.
BaseObject* find_last_subobject(BaseObject* parent, LONG unused);
// The n-th child counting from 1, switched on or off; null for n < 1, too few
// children or a null parent.
BaseObject* find_subobject(BaseObject* parent, LONG n);
// The first object of that type among start (only when include_start is
// non-zero) and its following siblings.
BaseObject* find_next_object_by_type(BaseObject* start, LONG type, int include_start);
// The child of that type with zero-based rank n among the parent's children of
// that type; the last two arguments are not read.
BaseObject* find_nth_subobject(BaseObject* parent, LONG type, LONG n, LONG unused, LONG* unused_out);

// The next object of a pre-order walk from an object of the walk at `depth`
// (0 at its start): its first child, else the next sibling of it or of its
// nearest ancestor that has one, never above depth 0; `depth` follows. Null
// at the end. An explicit walk rather than recursion: a deep chain of
// children costs no stack.
BaseObject* next_in_flat_walk(BaseObject* object, LONG& depth);
// The same without going down: the walk's next object after `object`'s subtree.
BaseObject* next_after_flat_subtree(BaseObject* object, LONG& depth);

// TRUE when node is a parent or further ancestor of object; FALSE for a
// non-zero mode, a null pointer or the same node.
Bool check_obj_subobject_of(BaseList2D* object, GeListNode* node, LONG mode);
// TRUE when b is an ancestor of a; a and b the same: TRUE only for strict 0.
Bool check_A_is_subobj_B(BaseObject* a, BaseObject* b, int strict);

// TRUE when the object is switched off / switched on.
Bool rot_kreuz(BaseObject* object);
Bool gruen_kreuz(BaseObject* object);
// Editor visibility as TRUE (visible) or FALSE. An undefined mode is decided
// by the nearest ancestor with a defined mode when inherit is non-zero;
// otherwise (or when none has one) by undefined_is_off: 0 visible, else not.
Bool evaluate_GetEditorMode(BaseObject* object, LONG undefined_is_off, int inherit);

// An object filter: a predicate over a reference object (usually the
// expected parent) and a candidate object. A subclass's call stores its
// argument as the candidate and answers the predicate's result.
class Tcheckobjfuncrec {
 public:
  using Predicate = LONG (*)(Tcheckobjfuncrec& rec);

  virtual ~Tcheckobjfuncrec() = default;
  virtual LONG call(BaseObject* candidate) = 0;

  Predicate predicate = nullptr;
  void* reference = nullptr;
  BaseObject* candidate = nullptr;

 protected:
  Tcheckobjfuncrec() = default;
  Tcheckobjfuncrec(Predicate p, void* ref) : predicate(p), reference(ref) {}
  Tcheckobjfuncrec(const Tcheckobjfuncrec&) = default;
  Tcheckobjfuncrec& operator=(const Tcheckobjfuncrec&) = default;
};

// Both answer TRUE when the candidate's parent is the reference object (the
// direct parent only, for both).
LONG check_obj_is_direct_child_of_object(Tcheckobjfuncrec& rec);
LONG check_obj_is_child_of(Tcheckobjfuncrec& rec);

// The n-th (0-based) switched-on child of parent, or null when there are
// fewer; the mode is not read.
BaseObject* find_nth_subobject(BaseObject* parent, LONG n, LONG unused);
