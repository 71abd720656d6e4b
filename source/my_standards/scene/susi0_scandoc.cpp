/*
 * scan_doc walks the object tree depth-first without recursion, using a depth counter so that a
 * climb never rises above the level where the walk began; object_still_exist runs this walk with
 * find_object_by_adress over each open document.
 */
#include "my_standards/scene/susi0_scandoc.h"

void scan_doc(BaseDocument* doc, BaseObject* start, scan_doc_callback callback, void* user_data) {
  BaseObject* op = start ? start : (doc ? doc->GetFirstObject() : nullptr);
  LONG depth = 0;
  while (op) {
    // The callback runs before the walk moves on, so answering 0 also skips the object's children
    // and everything after it.
    if (callback && callback(op, user_data) == 0) return;
    if (BaseObject* down = op->GetDown()) {
      op = down;
      ++depth;
    } else if (BaseObject* next = op->GetNext()) {
      op = next;
    } else {
      // Climb until a parent has a next sibling, never above the start's level.
      for (;;) {
        BaseObject* up = op->GetUp();
        // depth counts levels below the start, so a start with no children and no next sibling
        // gives -1 here and ends the walk.
        if (!up || --depth < 0) return;
        op = up;
        if (op->GetNext()) {
          op = op->GetNext();
          break;
        }
      }
    }
    if (start && op == start) return;
  }
}

void scan_doc(String label, BaseDocument* doc, BaseObject* start, scan_doc_callback callback,
              void* user_data) {
  (void)label;
  scan_doc(doc, start, callback, user_data);
}

LONG dummy_scandoc_func(BaseObject* object, void* user_data) {
  (void)object;
  (void)user_data;
  return 0;
}

LONG show_object_getinfo(BaseObject* object, void* user_data) {
  (void)user_data;
  LONG info = 0;
  for (BaseObject* op = object; op; op = op->GetUp()) info |= op->GetInfo();
  (void)info;  // nothing is shown in this build
  return 1;
}

LONG show_object_plus_subobjects(BaseObject* object, void* user_data) {
  // The static counter is shared by all recursive calls: it rises by 2 for each level and goes
  // back down on return.
  [[maybe_unused]] static LONG indentation = 0;
  indentation += 2;
  if (object) {
    LONG type = object->GetType();
    (void)type;  // nothing is shown in this build
    for (BaseObject* child = object->GetDown(); child; child = child->GetNext()) {
      show_object_plus_subobjects(child, user_data);
    }
  }
  indentation -= 2;
  // Children are walked by recursion here; 99 is non-zero, so scan_doc carries on with the walk.
  return 99;
}

LONG find_object_by_adress(BaseObject* object, void* record) {
  auto* rec = static_cast<T_find_object_rec*>(record);
  if (rec && object == rec->wanted) {
    rec->found = 1;
    return 0;
  }
  return 1;
}

LONG put_under_parent(BaseObject* object, void* record) {
  BaseObject* parent = record ? *static_cast<BaseObject**>(record) : nullptr;
  // InsertUnder takes the object out of its place itself, and leaves it there
  // when the parent lies inside it.
  if (object && parent) object->InsertUnder(parent);
  return 1;
}

namespace {
Bool document_holds(BaseDocument* doc, BaseObject* object) {
  // found starts at 0, so a walk that never meets the object answers FALSE.
  T_find_object_rec rec{object, 0};
  scan_doc(doc, nullptr, &find_object_by_adress, &rec);
  return rec.found ? TRUE : FALSE;
}
}  // namespace

Bool object_still_exist(BaseObject* object) {
  BaseDocument* active = GetActiveDocument();
  if (!active) return FALSE;
  if (document_holds(active, object)) return TRUE;
  // Documents before the active one are searched going back through GetPred, then those after it
  // through GetNext.
  for (BaseDocument* doc = active->GetPred(); doc; doc = doc->GetPred()) {
    if (document_holds(doc, object)) return TRUE;
  }
  for (BaseDocument* doc = active->GetNext(); doc; doc = doc->GetNext()) {
    if (document_holds(doc, object)) return TRUE;
  }
  return FALSE;
}
