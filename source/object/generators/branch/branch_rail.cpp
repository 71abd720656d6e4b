/*
 * Builds a trunk segment's rail, which is a set of directions at evenly spaced parameters carried
 * along the segment by frame transport from its unit tangents. compute_autorail_A runs the steps
 * in order: init allocates and spaces the parameters, step0C samples the tangents and step1Cv2
 * transports the frames. It then copies the result into p. take_rail moves that result into a rail
 * record, while take_known_rail copies a rail whose segment reads alike. Each record gets a fresh
 * serial from the file-wide counter.
 */
#include "object/generators/branch/branch_rail.h"

#include "object/generators/branch/branch_spline_alike.h"
#include "object/splines/sampling/gravitation_frametransport.h"

namespace {

constexpr Real first_sample = 0.001;
// Rail records count themselves for their labels.
LONG rail_serial = 0;
constexpr Real last_sample = 0.999;

// An empty array `fresh` takes a copy of src's elements, none for an empty
// src; false when memory runs out.
template <typename T, typename Copy>
bool copy_unless_empty(T_auto_bDelete_array<T>& fresh, T_auto_bDelete_array<T>& src, Copy copy) {
  return src.count < 1 || copy(fresh, src) != FALSE;
}

}  // namespace

Bool init_for_auto_rail_A(H_BND_gcscall_parm& g, Hcompute_autorail_A_parms&, LONG, LONG key) {
  // A wrong key refuses before anything is allocated.
  if (key != autorail_init_key) return FALSE;
  const LONG n = g.count;
  if (!g.params.alloc(n) || !g.directions.alloc(n) || !g.normals.alloc(n) || !g.tangents.alloc(n)) {
    return FALSE;
  }
  for (LONG k = 0; k < n; ++k) {
    const Real w = n > 1 ? static_cast<Real>(k) / (n - 1) : 0.0;
    // For n = 3 the parameters are 0.001, 0.5 and 0.999, and n = 1 gives 0.001 alone.
    g.params.data[k] = (1.0 - w) * first_sample + w * last_sample;
  }
  return TRUE;
}

LONG compute_autorail_A_step0C(H_BND_gcscall_parm& g, Hcompute_autorail_A_parms&) {
  for (LONG k = 0; k < g.count; ++k) {
    const Real t = g.params.data[k];
    LVector tangent(0, 0, 0);
    g.segment.InfoEvalSplineTangentDirectionUTN(t, &tangent, 0);
    g.tangents.data[k] = !tangent;
  }
  return 0;
}

void compute_autorail_A_step1Cv2(H_BND_gcscall_parm& g, Hcompute_autorail_A_parms& p) {
  transport_frames_along_path(g.count, g.tangents.data, g.directions.data, g.normals.data, p.start_turn);
}

Bool compute_autorail_A(BaseObject*, LONG flag, Hcompute_autorail_A_parms& p) {
  // Only flag 0 with at least one sample computes anything; otherwise p's results are left as they
  // were.
  if (flag != 0 || p.sample_count < 1) return FALSE;
  H_BND_gcscall_parm g;
  g.segment = p.segment;
  g.count = p.sample_count;
  if (!init_for_auto_rail_A(g, p, 0, autorail_init_key)) return FALSE;
  compute_autorail_A_step0C(g, p);
  compute_autorail_A_step1Cv2(g, p);
  // When an allocation fails, p ends with no result: both arrays are released and the count is
  // zero.
  if (!p.result_params.alloc(g.count) || !p.result_directions.alloc(g.count)) {
    p.result_params.release();
    p.result_directions.release();
    p.result_count = 0;
    return FALSE;
  }
  for (LONG k = 0; k < g.count; ++k) {
    p.result_params.data[k] = g.params.data[k];
    p.result_directions.data[k] = !g.directions.data[k];
  }
  p.result_count = g.count;
  return TRUE;
}

Hhelp_daten_fuer_autorail* deepcopy4template(Hhelp_daten_fuer_autorail& dst, Hhelp_daten_fuer_autorail& src, LONG) {
  // Copying a rail onto itself does nothing and succeeds.
  if (&dst == &src) return &src;
  // Both copies are made before dst changes, so a refused one leaves dst whole.
  T_auto_bDelete_array<Real> params;
  T_auto_bDelete_array<LVector> directions;
  if (!copy_unless_empty(params, src.params, copy_TautoRealArr) ||
      !copy_unless_empty(directions, src.directions, copy_TautoVectorArr)) {
    return nullptr;
  }
  // A non-null answer means dst now matches src, serial included.
  dst.serial = src.serial;
  dst.rail_kind = src.rail_kind;
  dst.count = src.count;
  move_TautoArr(dst.params, params);
  move_TautoArr(dst.directions, directions);
  dst.segment = src.segment;
  return &src;
}

void take_rail(Hhelp_daten_fuer_autorail& rail, Hcompute_autorail_A_parms& p) {
  rail.serial = rail_serial++;
  rail.count = p.result_count;
  move_TautoArr(rail.params, p.result_params);
  move_TautoArr(rail.directions, p.result_directions);
  // p's result count is zeroed once its arrays have been moved into the rail.
  p.result_count = 0;
  rail.segment = p.segment;
}

Bool take_known_rail(Hhelp_daten_fuer_autorail& rail, const Hrail_span& known, LONG sample_count,
                     TSplineObjectHandler& segment) {
  for (LONG k = 0; k < known.count; ++k) {
    Hhelp_daten_fuer_autorail& candidate = known.data[k];
    // The first known rail with the same sample count over a segment that reads alike is taken. A
    // failed copy ends the search with FALSE instead of trying later rails.
    if (candidate.count != sample_count || !splines_read_alike(candidate.segment, segment)) continue;
    if (!deepcopy4template(rail, candidate, 0)) return FALSE;
    rail.serial = rail_serial++;
    // The copy gets its own serial and refers to this segment, not to the known rail's segment.
    rail.segment = segment;
    return TRUE;
  }
  return FALSE;
}
