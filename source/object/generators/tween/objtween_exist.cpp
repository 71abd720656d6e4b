#include "object/generators/tween/objtween_exist.h"

// Siblings are a loop and only children recurse, so a wide hierarchy costs no
// stack.
LONG rek_check_tween_exist_ok(BaseObject* first, BaseObject* wanted) {
  for (BaseObject* op = first; op; op = op->GetNext()) {
    if (op == wanted || rek_check_tween_exist_ok(op->GetDown(), wanted)) return 1;
  }
  return 0;
}

Bool check_object_exist_ok(BaseDocument* doc, BaseObject* object) {
  if (!doc) return FALSE;
  for (BaseObject* top = doc->GetFirstObject(); top; top = top->GetNext()) {
    if (top == object || rek_check_tween_exist_ok(top->GetDown(), object)) return TRUE;
  }
  return FALSE;
}
