/*
 * Fills a generator's dependence list from the objects below an input, either recursively through
 * find_down and find_next or in one flat walk.
 */
#include "my_standards/scene/susi0_deplist.h"

#include "my_standards/scene/susi0_tree.h"

LONG handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(
    BaseObject* generator, HierarchyHelp* help, BaseObject* parent) {
  if (!generator || !parent) return 0;
  LONG added = 0;
  for (BaseObject* child = find_down(parent, 1); child; child = find_next(child, 1)) {
    generator->AddDependence(help, child);
    // Each child counts once, plus whatever its own subtree added.
    added += 1 + handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(
                     generator, help, child);
  }
  return added;
}

void complete_deplist(BaseObject* generator, BaseObject* first, int unused) {
  (void)unused;
  if (!generator) return;
  LONG depth = 0;
  // depth carries the walk's position from one step to the next; help is passed as nullptr here.
  for (BaseObject* op = first; op; op = next_in_flat_walk(op, depth)) generator->AddDependence(nullptr, op);
}
