// The grid generator's own operations, called by the framework's callbacks
// for plug-in type 1018163.
#include "gravitation.h"

Bool Gravitation_::Obvious_Init(GeListNode* node) {
  (void)node;
  current_pass = nullptr;
  return TRUE;
}

void Gravitation_::Obvious_process_user_settings(BaseObject* op) { (void)op; }

Bool Gravitation_::Obvious_Message(GeListNode* node, LONG type, void* data) {
  (void)node;
  (void)type;
  (void)data;
  return TRUE;
}

// No output type is built yet.
BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II(BaseObject* op, HierarchyHelp* hh) {
  (void)op;
  (void)hh;
  return nullptr;
}
