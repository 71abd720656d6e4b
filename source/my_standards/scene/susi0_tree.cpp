/*
 * Walks and tests the object tree through the host's link accessors GetNext, GetPred, GetDown and
 * GetUp. The sibling and child searches share first_accepted, which starts at one neighbour and,
 * in mode 1, keeps following a step function past switched-off objects. The flat-walk pair keeps a
 * depth held by the caller, so a pre-order walk needs no recursion. The ancestry tests climb GetUp
 * from the object, and editor visibility climbs the same chain until a defined mode decides.
 */
#include "my_standards/scene/susi0_tree.h"

namespace {

using Step = BaseObject* (BaseObject::*)() const;

// From `from` on along `step`, the first object that mode accepts.
BaseObject* first_accepted(BaseObject* from, Step step, LONG mode) {
  // Mode 0 answers the neighbour itself, even when it is null or switched off.
  if (mode == 0) return from;
  if (mode != 1) return nullptr;
  BaseObject* op = from;
  while (op && !op->GetDeformMode()) op = (op->*step)();
  // Null when the chain ends before a switched-on object; for example, siblings that are off, off
  // and then the end give null.
  return op;
}

}  // namespace

BaseObject* find_next(BaseObject* object, LONG mode) {
  return object ? first_accepted(object->GetNext(), &BaseObject::GetNext, mode) : nullptr;
}

BaseObject* find_pred(BaseObject* object, LONG mode) {
  return object ? first_accepted(object->GetPred(), &BaseObject::GetPred, mode) : nullptr;
}

BaseObject* find_down(BaseObject* object, LONG mode) {
  // The search starts at the first child but then steps through its siblings, so mode 1 finds a
  // switched-on child even when the earlier children are off.
  return object ? first_accepted(object->GetDown(), &BaseObject::GetNext, mode) : nullptr;
}

// Example: starting at A at depth 0, whose only child B has no sibling: from B at depth 1 there is
// no next, so the walk climbs to A at depth 0 and answers A's next sibling, or null when A has
// none.
BaseObject* next_after_flat_subtree(BaseObject* object, LONG& depth) {
  while (object) {
    if (BaseObject* next = object->GetNext()) return next;
    // Depth 0 is the level the walk began on, and climbing above it would leave the subtree being
    // walked.
    if (depth == 0) return nullptr;
    object = object->GetUp();
    --depth;
  }
  return nullptr;
}

BaseObject* next_in_flat_walk(BaseObject* object, LONG& depth) {
  if (!object) return nullptr;
  if (BaseObject* down = object->GetDown()) {
    ++depth;
    return down;
  }
  return next_after_flat_subtree(object, depth);
}

BaseObject* find_last_subobject(BaseObject* parent, LONG unused) {
  (void)unused;
  // Starts at the last child and steps backwards past switched-off children; mode 1 is fixed here.
  return parent ? first_accepted(parent->GetDownLast(), &BaseObject::GetPred, 1) : nullptr;
}

BaseObject* find_subobject(BaseObject* parent, LONG n) {
  if (!parent || n < 1) return nullptr;
  BaseObject* op = parent->GetDown();
  // Example: n = 3 steps twice from the first child; with only two children the loop ends on null.
  for (LONG i = 1; op && i < n; ++i) op = op->GetNext();
  return op;
}

BaseObject* find_next_object_by_type(BaseObject* start, LONG type, int include_start) {
  if (!start) return nullptr;
  BaseObject* op = include_start ? start : start->GetNext();
  while (op && op->GetType() != type) op = op->GetNext();
  return op;
}

BaseObject* find_nth_subobject(BaseObject* parent, LONG type, LONG n, LONG unused, LONG* unused_out) {
  (void)unused;
  (void)unused_out;
  if (!parent || n < 0) return nullptr;
  BaseObject* op = find_next_object_by_type(parent->GetDown(), type, 1);
  // Each step begins after the previous match, with include_start 0, so a match is not found
  // twice; n = 0 answers the first match.
  for (LONG i = 0; op && i < n; ++i) op = find_next_object_by_type(op, type, 0);
  return op;
}

Bool check_obj_subobject_of(BaseList2D* object, GeListNode* node, LONG mode) {
  // A non-zero mode answers FALSE before any climbing.
  if (mode != 0 || !object || !node || object == node) return FALSE;
  for (GeListNode* up = object->GetUp(); up; up = up->GetUp()) {
    if (up == node) return TRUE;
  }
  return FALSE;
}

Bool check_A_is_subobj_B(BaseObject* a, BaseObject* b, int strict) {
  if (!a || !b) return FALSE;
  if (a == b) return strict == 0 ? TRUE : FALSE;
  return check_obj_subobject_of(a, b, 0);
}

Bool rot_kreuz(BaseObject* object) { return object && !object->GetDeformMode() ? TRUE : FALSE; }

Bool gruen_kreuz(BaseObject* object) { return object && object->GetDeformMode() ? TRUE : FALSE; }

Bool evaluate_GetEditorMode(BaseObject* object, LONG undefined_is_off, int inherit) {
  const BaseObject* decider = object;
  // Climbs only while the mode is undefined; without inherit, the first undefined mode ends the
  // climb with no decider.
  while (decider && decider->GetEditorMode() == MODE_UNDEF) {
    decider = inherit ? decider->GetUp() : nullptr;
  }
  if (!decider) return undefined_is_off == 0 ? TRUE : FALSE;
  return decider->GetEditorMode() == MODE_ON ? TRUE : FALSE;
}

namespace {
// The reference is a void pointer compared with the candidate's parent pointer, so it matches only
// when it points at that very object.
LONG candidate_parent_is_reference(const Tcheckobjfuncrec& rec) {
  return rec.candidate && rec.candidate->GetUp() == rec.reference ? TRUE : FALSE;
}
}  // namespace

LONG check_obj_is_direct_child_of_object(Tcheckobjfuncrec& rec) { return candidate_parent_is_reference(rec); }

LONG check_obj_is_child_of(Tcheckobjfuncrec& rec) { return candidate_parent_is_reference(rec); }

// Switched-off children do not count toward n, because find_down takes the first switched-on child
// and each find_next takes the following switched-on sibling.
BaseObject* find_nth_subobject(BaseObject* parent, LONG n, LONG) {
  if (n < 0) return nullptr;
  BaseObject* child = find_down(parent, 1);
  for (LONG i = 0; child && i < n; ++i) child = find_next(child, 1);
  return child;
}
