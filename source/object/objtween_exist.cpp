#include "objtween_exist.h"

// Siblings are a loop and only children recurse, so a wide hierarchy costs no
// stack.
LONG rek_check_tween_exist_ok(BaseObject* first, BaseObject* wanted) {
  for (BaseObject* op = first; op; op = op->GetNext()) {
    if (op == wanted || rek_check_tween_exist_ok(op->GetDown(), wanted)) return 1;
  }
  return 0;
}
