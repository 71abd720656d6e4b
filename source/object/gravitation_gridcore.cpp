// The evaluation core of one grid pass. Placeholder: the empty result of a
// grid without input.
#include "gravitation.h"

// Runs the grid step over work.grid with both counts zero and ignores what it returns. It then
// hands back a newly allocated null object. The unnamed LONG and void* arguments are never read.
BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_handle_U_V_UV_list_or_segmented(BaseObject* op,
                                                                                         HierarchyHelp* hh, LONG,
                                                                                         void*, LONG,
                                                                                         Hrun_evaluateparms& work) {
  Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op, hh, 0, 0, &work.grid, work);
  return BaseObject::Alloc(HOST_OBJECT_NULL);
}

// Returns null for every input, without reading any argument or touching the grid record.
SplineObject* Gravitation_::Obvious_GetVirtualObjects_A_II_build_segmented_U_splines(BaseObject*, HierarchyHelp*,
                                                                                     LONG, LONG, Hgrid_record*,
                                                                                     Hrun_evaluateparms&) {
  return nullptr;
}
