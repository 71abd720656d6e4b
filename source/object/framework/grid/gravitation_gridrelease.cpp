// Releasing a grid pass's work record: the intermediate splines marked
// erasable, then the lists, the segment grid with its pieces and the arrays
// it owns.
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "object/framework/grid/gravitation_gridstorage.h"
#include "object/framework/grid/gravitation_gridwork.h"

void Hrun_evaluateparms::keep_alive(const BaseObject* object) {
  if (!object) return;
  for (Hspliref& ref : spliref) {
    if (ref.spline == object) ref.canerase = 0;
  }
}

LONG Hrun_evaluateparms::erase_splines() {
  LONG freed = 0;
  for (LONG k = 1; k <= spliref_count; ++k) freed += do_era_help(k);
  return freed;
}

LONG Hrun_evaluateparms::do_era_help(LONG k) {
  if (k < 1 || k > spliref_count) return 0;
  Hspliref* chosen = nullptr;
  switch (spliref[k - 1].key) {
    case spliref_key_u_spline: chosen = &spliref[0]; break;
    case spliref_key_v_spline: chosen = &spliref[1]; break;
    default: return 0;
  }
  if (chosen->canerase != 1 || !chosen->spline) return 0;
  // Free clears the reference: a second release finds nothing to free.
  SplineObject::Free(chosen->spline);
  return 1;
}

void Hrun_evaluateparms::erase_work_memory() {
  release_grid_step();
  if (!work_b_borrowed) {
    delete[] work_b;
    work_b = nullptr;
  }
  if (!work_a_borrowed) {
    delete[] work_a;
    work_a = nullptr;
  }
}

void Hrun_evaluateparms::release_grid_inputs() {
  // What refers to a handle goes before the handle: the column list, the
  // segment grid, then the pieces and the inputs that hold the references.
  delete[] grid.column_head;
  grid.column_head = nullptr;
  grid.column_tail = nullptr;
  delete[] grid.segment_grid;
  grid.segment_grid = nullptr;
  // delete[] destroys the pieces from the last to the first, each giving its
  // pool reference back.
  delete[] grid.segment_pieces;
  grid.segment_pieces = nullptr;
  grid_release_handle_nodes(grid.inputs);
  if (!params_borrowed) {
    delete[] grid.param_temp;
    delete[] grid.params;
    grid.param_temp = nullptr;
    grid.params = nullptr;
  }
}

void Hrun_evaluateparms::release_grid_step() {
  release_grid_inputs();
  if (!points_borrowed) {
    delete[] grid.points;
    grid.points = nullptr;
  }
}
