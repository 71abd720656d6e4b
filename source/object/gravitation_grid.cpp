// The grid generator's own operations, called by the framework's callbacks
// for plug-in type 1018163.
#include "gravitation.h"

Bool Gravitation_::Obvious_Init(GeListNode*) {
  current_pass = nullptr;
  return TRUE;
}

void Gravitation_::Obvious_process_user_settings(BaseObject*) {}

Bool Gravitation_::Obvious_Message(GeListNode*, LONG, void*) { return TRUE; }

// No output type is built yet.
BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II(BaseObject*, HierarchyHelp*) { return nullptr; }
