// Filling a generator's dependence list from the objects below its inputs.
#pragma once

#include "hostsdk/hs_object.h"

// Adds every switched-on descendant of parent to generator's dependence list,
// depth first (a child, its own descendants, then the next switched-on
// sibling); a switched-off child is skipped with everything below it. Answers
// the number added.
LONG handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(
    BaseObject* generator, HierarchyHelp* help, BaseObject* parent);
// Adds first, its following siblings and everything below them, switched on
// or off, depth first. The third argument is not read.
void complete_deplist(BaseObject* generator, BaseObject* first, int unused);
