// The U spline (sample j of every input joined into segment j) and the V
// spline (position k of every U segment joined into segment k) of a grid pass.
#include "object/framework/grid/gravitation_griduvsplines.h"

#include <cstddef>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_vector.h"

#include "object/framework/gravitation.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/framework/grid/gravitation_gridpieces.h"
#include "object/framework/grid/gravitation_gridsampling.h"
#include "object/framework/grid/gravitation_gridstorage.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/ops/gravitation_splinesplit.h"

namespace {

constexpr LONG local_point = 1;

void store_reference(Hspliref& ref, SplineObject* spline, LONG key) {
  ref.spline = spline;
  ref.in_use = 1;
  ref.key = key;
}

// The U segments, pool-owned so that they go with the list. 0 when a segment
// could not be made.
LONG cut_u_segments(TSplineObjectHandler& u_handle, Tmyobjlist& u_segments) {
  const LONG made = neu_splinelist_from_segments(u_handle, u_segments, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr,
                                                 nullptr, 0);
  u_segments.set_all_owner(owner_level_pool, 0, 0);
  return made == Tspline_runs(u_handle.get_spline()).count() ? made : 0;
}

// Positions along one U segment: from its own control points, or the shared
// even positions (through the V density table in the density mode).
void fill_v_positions(double* row, SplineObject* segment, Hrun_evaluateparms& work) {
  if (work.v_mode0) {
    Hfill_argarr_parms request{segment, work.v_positions, grid_spacing_per_point};
    fill_argarr_0x10(row, request, work, 0);
  } else {
    Hfill_argarr_parms request{segment, work.v_positions, work.v_mode2 ? grid_spacing_density : grid_spacing_even};
    fill_argarr_0x30(row, request, work, 0);
  }
}

// Place j x v_positions + k of work_b: U segment j at its V position k. As
// with the inputs, a U segment is measured when it is sampled and its
// measure goes right after.
Bool sample_u_segments(Tmyobjlist& u_segments, Hrun_evaluateparms& work) {
  const LONG positions = work.v_positions;
  double* row = new_grid_array<double>(1, positions, 0);
  if (!row) return FALSE;
  std::ptrdiff_t at = 0;
  for (Tmyobjlist* node = &u_segments; node; node = node->next) {
    if (node->objtype != HOST_OBJECT_SPLINE) continue;
    fill_v_positions(row, node->handle.get_spline(), work);
    for (LONG k = 0; k < positions; ++k) work.work_b[at + k] = node->handle.InfoEvalSplinePointUTN(row[k], local_point);
    node->handle.FreeLength();
    at += positions;
  }
  delete[] row;
  return TRUE;
}

void take_work_b(Hrun_evaluateparms& work, LVector* samples) {
  if (!work.work_b_borrowed) delete[] work.work_b;
  work.work_b = samples;
  work.work_b_borrowed = FALSE;
}

}  // namespace

SplineObject* Gravitation_::Obvious_GetVirtualObjects_A_II_build_segmented_U_splines(BaseObject*, HierarchyHelp*,
                                                                                     LONG, LONG, Hgrid_record* grid,
                                                                                     Hrun_evaluateparms& work) {
  if (!grid) return nullptr;
  grid->built_count = 0;
  const auto samples = static_cast<LONG>(grid->samples_real);
  SplineObject* u = grid_transposed_spline(grid->points, grid->point_rows, samples, work.spline_type);
  if (!u) return nullptr;
  u->SetName("DEB(LftObj)_SegSpline");
  if (!u->SetDefaultCoeff()) {
    SplineObject::Free(u);
    return nullptr;
  }
  store_reference(work.spliref[0], u, spliref_key_u_spline);
  grid->built_count = 1;
  u->Message(MSG_UPDATE, nullptr);
  return u;
}

SplineObject* grid_build_v_spline(TSplineObjectHandler& u_handle, Tmyobjlist& u_segments, Hrun_evaluateparms& work) {
  const LONG segment_count = cut_u_segments(u_handle, u_segments);
  store_reference(work.spliref[1], nullptr, spliref_key_v_spline);
  const LONG positions = work.v_positions;
  if (segment_count < 1 || positions < 1) return nullptr;
  LVector* samples = new_grid_array<LVector>(segment_count, positions + 2, 0);
  if (!samples) return nullptr;
  take_work_b(work, samples);
  if (!sample_u_segments(u_segments, work)) return nullptr;
  SplineObject* v = grid_transposed_spline(work.work_b, segment_count, positions, work.v_spline_type);
  if (!v) return nullptr;
  if (!grid_finish_spline(v, work.v_only_closed, caller_key_grid_close_second, work.u_closed_poly)) {
    SplineObject::Free(v);
    return nullptr;
  }
  work.spliref[1].spline = v;
  return v;
}
