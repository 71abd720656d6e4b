// The bend object's output: the line along X bent by the accepted bender
// tags, integrated sample by sample from the rotations of the solver, then
// optionally cut to a sub-range. The draw pass stores, for the selected tag,
// the line point and rotations the viewport drawing shows.
#include <cmath>

#include "hostsdk/hs_spline.h"
#include "my_standards/scene/susi0_tree.h"
#include "my_standards/core/susi0_limits.h"
#include "my_standards/scene/susi0_params.h"
#include "my_standards/scene/susi0_emptyresult.h"
#include "object/generators/bend/bendtst.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

// Points of the output line, evenly spaced from the range start to its end.
constexpr LONG kLinePoints = 33;
// Samples of the draw pass, which writes no points and only locates the selected bender's line
// point and rotations.
constexpr LONG kDrawSamples = 203;
constexpr LONG kCutPoints = 100;
// The capacity the collection is first given; more accepted tags than this ask for exactly their
// count.
constexpr LONG kCollectionCapacity = 128;
constexpr LONG kPointPassAnswer = 99;
constexpr LONG kDrawPassAnswer = 88;

// Counts with a walker of its own, so the later walks in bend_points start again at the first tag.
LONG count_accepted(BaseObject* op) {
  Hloc_gettag_check_haken walk(op);
  LONG n = 0;
  // Tags beyond the project maximum are left out.
  while (n < project_count_maximum && walk.get_next_tag()) ++n;
  return n;
}

// With start 0 and end 320 the points lie 10 apart on X, the first at 0 and the 33rd at 320.
void fill_straight(LVector* points, Real start, Real end) {
  for (LONG k = 0; k < kLinePoints; ++k) {
    const Real t = static_cast<Real>(k) / (kLinePoints - 1);
    points[k] = LVector((1.0 - t) * start + t * end, 0, 0);
  }
}

// The lower and upper draw samples of a relative position; FALSE when they
// lie outside the samples.
bool draw_samples(Real u, LONG samples, LONG& lower, LONG& upper) {
  // Example: 203 samples and u 0.5 give k 101, so samples 101 and 102; u 1 gives 202, the last
  // sample, which moves down to the pair 201 and 202 so that upper stays inside.
  const Real k = std::trunc((samples - 1) * u);
  // Written as a negated test so that a NaN position, for which both comparisons are false, is
  // rejected too.
  if (!(k >= 0.0 && k <= samples - 1)) return false;
  const auto K = static_cast<LONG>(k);
  lower = K == samples - 1 ? samples - 2 : K;
  upper = lower + 1;
  return true;
}

// The 100-point cut of S between uniform parameters a and b. The cut spline
// is made before S is handed to the pool, so S is never released through the
// pool unless the cut succeeds: on any failure S comes back uncut.
SplineObject* cut_spline(SplineObject* S, Real a, Real b) {
  SplineObject* S2 = SplineObject::Alloc(kCutPoints, SPLINETYPE_LINEAR);
  LVector* out = S2 ? S2->GetPointW() : nullptr;
  if (!out) {
    SplineObject::Free(S2);
    return S;
  }
  TSplineObjectHandler handle;
  if (!neu_do_check_and_get_realspline_plus_matrix(S, handle, nullptr, FETCH_MODE_HANDOVER, ehelp_cg_real_spline)) {
    SplineObject::Free(S2);
    return S;
  }
  // The first point is evaluated at a directly; the loop then reaches b at k 99.
  out[0] = handle.InfoEvalSplinePointUTN(a, 1);
  for (LONG k = 1; k < kCutPoints; ++k) {
    const Real t = static_cast<Real>(k) / (kCutPoints - 1);
    out[k] = handle.InfoEvalSplinePointUTN((1.0 - t) * a + t * b, 1);
  }
  S2->SetDefaultCoeff();
  // The last reference frees S.
  TSplineObjectHandlerList::over_4_copy(&handle);
  return S2;
}

}  // namespace

Hloc_gettag_check_haken::Hloc_gettag_check_haken(BaseObject* op) : T_gettag_struct(op, plugin_ids::bender_tag) {}

// A tag counts only with its container and its switch on; then either angle being non-zero accepts
// it, e.g. angle after 0 with angle before 0.3.
LONG Hloc_gettag_check_haken::check_geeignet(BaseTag* tag) {
  const BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc || !bc->GetBool(BENDER_ON, FALSE)) return 0;
  const bool bends =
      container_real(*bc, BENDER_ANGLE_AFTER, 0.0) != 0.0 || container_real(*bc, BENDER_ANGLE_BEFORE, 0.0) != 0.0;
  return bends ? 1 : 0;
}

BaseObject* ObjectBend_EXPeriment::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
  return do_GetVirtualObjects(op, hh);
}

BaseObject* ObjectBend_EXPeriment::do_GetVirtualObjects(BaseObject* op, HierarchyHelp*) {
  if (!op) return nullptr;
  // When gruen_kreuz(op) is false the result is a spline with no points, not null.
  if (!gruen_kreuz(op)) return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  SplineObject* result = GetContour(op, op->GetDocument(), 0.0, nullptr);
  handle_copy_tags(op, result);
  return result;
}

SplineObject* ObjectBend_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  // The stored spline passes to the caller and the member is cleared, so the same spline is never
  // handed out twice.
  if (marker == bend_marker_stored_spline) {
    SplineObject* stored = stored_spline;
    stored_spline = nullptr;
    return stored;
  }
  return finite_spline_or_empty(do_GetContour(op, doc, lod, bt));
}

void ObjectBend_EXPeriment::do_GetContour_fill_bender_arr(T_gettag_struct& walk, Tbend_infoA* benders, LONG n,
                                                          LONG& count) {
  count = 0;
  // count rises before the container check, so a tag without container still takes a slot and its
  // record is left as it was; at most n tags are read.
  for (BaseTag* tag = walk.get_next_tag(); tag && count < n; tag = walk.get_next_tag()) {
    Tbend_infoA& b = benders[count++];
    const BaseContainer* bc = tag->GetDataInstance();
    if (!bc) continue;
    const Tbender_settings set = read_bender_settings(*bc);
    b.active = 1;
    b.alpha = set.twist;
    b.r1 = set.radius_before;
    b.theta1 = set.angle_before;
    b.r2 = set.radius_after;
    b.theta2 = set.angle_after;
    b.u = set.u;
  }
}

void ObjectBend_EXPeriment::do_GetContour_fill_fuer_dodraw_arr(T_gettag_struct& walk,
                                                               H_process_daten_fuer_doDraw* records, LONG n,
                                                               const BaseList2D* linked) {
  LONG i = 0;
  for (BaseTag* tag = walk.get_next_tag(); tag && i < n; tag = walk.get_next_tag()) {
    H_process_daten_fuer_doDraw& r = records[i++];
    r.linked = tag == linked ? 1 : 0;
    r.tag = tag;
    const BaseContainer* bc = tag->GetDataInstance();
    if (!bc) continue;
    const Tbender_settings set = read_bender_settings(*bc);
    r.twist = set.twist;
    r.radius_after = set.radius_after;
    r.angle_after = set.angle_after;
    r.relative_position = set.u;
    r.radius_before = set.radius_before;
    r.angle_before = set.angle_before;
    r.filled = 1;
  }
}

LONG ObjectBend_EXPeriment::do_GetContour_compute_pnts(H_adhoc_parmrec& parms) {
  // The draw pass drops the shared routine's answer and reports 88 instead.
  if (!parms.draw_pass) return do_GetContour_compute_pnts_normalversion(parms);
  do_GetContour_compute_pnts_normalversion(parms);
  return kDrawPassAnswer;
}

LONG ObjectBend_EXPeriment::do_GetContour_compute_pnts_normalversion(H_adhoc_parmrec& parms) {
  const LONG N = parms.samples;
  const LONG m = parms.bender_count;
  const Real start = parms.start;
  const Real end = parms.end;

  // The draw pass stores the samples around the selected bender.
  H_process_daten_fuer_doDraw* selected = nullptr;
  LONG lower = -1, upper = -1;
  if (parms.draw_pass) {
    // Only the first m sort elements are read; sorting moved the empty (-1) ones behind them, so
    // each index here is valid. When several records are linked, the last in sort order wins.
    for (LONG k = 0; k < m; ++k) {
      H_process_daten_fuer_doDraw& r = parms.draw_records[parms.order[k].index];
      if (r.linked) selected = &r;
    }
    // A record whose values were not copied, or whose position lies outside the samples, gets
    // nothing stored.
    if (selected && (!selected->filled || !draw_samples(selected->relative_position, N, lower, upper))) {
      selected = nullptr;
    }
  }

  // With 33 samples over start 0 and end 320, each step is 10.
  const Real step = (end - start) / (N - 1);
  LVector p(start, 0, 0);
  for (LONG i = 0; i < N; ++i) {
    const Real t = static_cast<Real>(i) / (N - 1);
    // Reduces to t times (end - start): the distance from the range start, 0 at the first sample
    // and 160 at the middle one in the example above, so it runs over the length L given to
    // init_compute_winkel.
    const Real d = end * t - start + (1.0 - t) * start;
    LMatrix C1, C2;
    for (LONG k = 0; k < m; ++k) {
      const LONG b = parms.order[k].index;
      // Benders are combined in sort order: each result is multiplied onto the product so far, and
      // the first is taken as it is.
      parms.benders[b].set_newpos(d);
      parms.benders[b].process_3(7, &parms.scratch[b], &parms.results[b]);
      const Hbend_process_result& res = parms.results[b];
      C1 = k == 0 ? res.bend : bend_rotation_product(C1, res.bend);
      C2 = k == 0 ? res.twist : bend_rotation_product(C2, res.twist);
    }
    // Each step goes in the direction computed at its far end.
    if (i > 0) p = p + C2.TransformVector(C1.TransformVector(LVector(1, 0, 0))) * step;
    if (parms.points) parms.points[i] = p;
    if (selected && i == lower) {
      selected->lower_position = p;
      selected->lower_bend = C1;
      selected->lower_twist = C2;
    }
    if (selected && i == upper) {
      selected->upper_position = p;
      selected->upper_bend = C1;
      selected->upper_twist = C2;
      // Set only at the upper sample, so a record counts as stored only once both of its samples
      // were reached.
      selected->upper_sample_stored = 1;
    }
  }
  return kPointPassAnswer;
}

SplineObject* ObjectBend_EXPeriment::do_GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  const BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return nullptr;
  const LONG n = count_accepted(op);
  SplineObject* S = SplineObject::Alloc(kLinePoints, SPLINETYPE_LINEAR);
  LVector* points = S ? S->GetPointW() : nullptr;
  if (!points) {
    SplineObject::Free(S);
    return nullptr;
  }
  const Real start = container_real(*bc, BEND_RANGE_START, 0.0);
  const Real end = container_real(*bc, BEND_RANGE_END, 0.0);
  // Without accepted tags the line stays straight and no bender is drawn.
  if (n == 0) {
    fill_straight(points, start, end);
    publish_draw_snapshot(nullptr);
  } else {
    // Above 128 tags Alloc_Hptr_collection_rec is called with n on every evaluation; an empty
    // collection gets 128; otherwise the arrays already held, of whatever capacity, are reused.
    const bool collected = n > kCollectionCapacity  ? Alloc_Hptr_collection_rec(n)
                           : collection.capacity == 0 ? Alloc_Hptr_collection_rec(kCollectionCapacity)
                                                      : true;
    if (!collected) {
      // Clears the drawn bender, so the viewport shows nothing from the previous evaluation.
      publish_draw_snapshot(nullptr);
      SplineObject::Free(S);
      return nullptr;
    }
    bend_points(op, *bc, n, points, start, end);
  }
  S->SetDefaultCoeff();

  const Real a = container_real(*bc, BEND_CUT_START, 0.0);
  const Real b = container_real(*bc, BEND_CUT_END, 0.0);
  // Only the full range 0 to 1 skips the cut and keeps the 33-point line.
  if (a != 0.0 || b != 1.0) return cut_spline(S, a, b);
  return S;
}

void ObjectBend_EXPeriment::bend_points(BaseObject* op, const BaseContainer& bc, LONG n, LVector* points, Real start,
                                        Real end) {
  Hptr_collection_rec& c = collection;
  LONG m = 0;
  // Two walkers, because each walk is used up by the array it fills.
  Hloc_gettag_check_haken bender_walk(op);
  do_GetContour_fill_bender_arr(bender_walk, c.benders, n, m);
  Hloc_gettag_check_haken draw_walk(op);
  do_GetContour_fill_fuer_dodraw_arr(draw_walk, c.draw_records, n, bc.GetLink(BEND_SELECTED_TAG, nullptr));
  for (LONG i = 0; i < n; ++i) {
    c.draw_records[i].index = i;
    c.draw_records[i].bender = &c.benders[i];
    // Slots beyond the m benders read are marked empty, so the sort puts them last.
    c.order[i].index = i < m ? i : -1;
    c.order[i].benders = c.benders;
  }
  c.sort_order(n);

  const Real L = end - start;
  for (LONG k = 0; k < m; ++k) {
    Tbend_infoA& b = c.benders[c.order[k].index];
    // Prepared in sort order for the line length L, the distance the passes move each bender over.
    b.init_compute_winkel(L);
    b.position = 0.0;
    // Every evaluation starts unbent: a bender whose zones miss the line's
    // start must not keep the state the last evaluation ended in.
    b.state = BEND_ZONE_1;
    b.set_newpos(0.0);
  }

  H_adhoc_parmrec parms{kLinePoints, start, end, m, points, c.benders, c.order, c.scratch, c.results,
                        c.draw_records, 0};
  do_GetContour_compute_pnts(parms);

  // Nothing an earlier evaluation stored may be drawn as this one's.
  for (LONG i = 0; i < c.capacity; ++i) c.draw_records[i].upper_sample_stored = 0;
  // The draw pass reruns the same integration at 203 samples without writing points, only filling
  // the selected record.
  parms.samples = kDrawSamples;
  parms.points = nullptr;
  parms.draw_pass = 1;
  do_GetContour_compute_pnts(parms);

  const H_process_daten_fuer_doDraw* shown = nullptr;
  // Takes the first record in sort order that is linked and whose upper sample was reached; the
  // snapshot then copies its lower-sample values.
  for (LONG k = 0; k < n && !shown; ++k) {
    const LONG index = c.order[k].index;
    if (index == -1) continue;
    const H_process_daten_fuer_doDraw& r = c.draw_records[index];
    if (r.linked && r.upper_sample_stored) shown = &r;
  }
  publish_draw_snapshot(shown);
}
