// The grid step of a grid build and the release of its work record.
// Placeholder: no input is collected yet.
#include "gravitation.h"

LONG Gravitation_::Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(BaseObject*, HierarchyHelp*, LONG, LONG,
                                                                             Hgrid_record*, Hrun_evaluateparms&) {
  return 0;
}
void Gravitation_::OGVO_A_II_input_splinelist_A_version2(BaseObject*, HierarchyHelp*, LONG, Hgrid_record*) {}
void Gravitation_::OGVO_A_II_input_splinelist_B(BaseObject*, HierarchyHelp*, LONG, Hgrid_record*) {}
void Gravitation_::OGVO_A_II_input_splinelist_C(BaseObject*, HierarchyHelp*, LONG, Hgrid_record*) {}
void Gravitation_::Obvious_GetVirtualObjects_A_II_handle_outputmatrix(BaseObject*, LONG, LONG, LONG,
                                                                      Hrun_evaluateparms&) {}

LONG Hrun_evaluateparms::erase_splines() { return 0; }
LONG Hrun_evaluateparms::do_era_help(LONG) { return 0; }
void Hrun_evaluateparms::erase_work_memory() {}
