#include "object/generators/shared/pseudo_objects.h"

#include "my_standards/core/susi0_alloc.h"

void TPseudoBaseObject_deletelist(TPseudoBaseObject*& first) {
  TPseudoBaseObject* record = first;
  while (record) {
    if (TPseudoBaseObject* child = record->down) {
      // Visit the child first and come back to this record after the child's
      // own tree; the record keeps the rest of its child chain.
      record->down = child->next;
      child->next = record;
      record = child;
      continue;
    }
    TPseudoBaseObject* next = record->next;
    delete record;
    record = next;
  }
  first = nullptr;
}
