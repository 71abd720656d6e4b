// The rail set-up and the two ways of a rail step.
#include "object/splines/sampling/gravitation_rail.h"

#include <cmath>

#include "hostsdk/hs_matrix.h"

#include "object/splines/sampling/gravitation_density.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/math/susi0_geometry.h"
#include "my_standards/core/susi0_memory.h"
#include "my_standards/math/susi0_random.h"

namespace {

constexpr LONG kRailTableSite = 8108;
constexpr LONG kWorldPoint = 2;

// Table pieces whose ends differ by no more than this in their distance from
// the plane count as parallel to it.
constexpr Real kParallelToPlane = 1e-6;

// The same-parameter method nudges its aim with offsets in 0..0.1 per axis
// from the module's seeded generator, always starting from the same seed so
// that a scene evaluates alike every time.
constexpr ULONG kNudgeSeed = 3042;
constexpr Real kNudgeScale = 4.656612875245797e-11;
constexpr int kMaxNudges = 64;

// A frame is accepted when the product of its three axis lengths, in units of
// 1/8192, rounds down to 8191, 8192 or 8193.
bool IsUnitFrame(const LVector& a, const LVector& b, const LVector& c) {
  const Real scaled = a.GetLength() * b.GetLength() * c.GetLength() * 8192.0;
  return scaled >= 8191.0 && scaled < 8194.0;
}

LVector NextNudge(ULONG& state) {
  LVector nudge;
  for (Real* component : {&nudge.x, &nudge.y, &nudge.z}) {
    state = zufall_schritt(state);
    *component = static_cast<Real>(state) * kNudgeScale;
  }
  return nudge;
}

void Fill(Trail_result& result, LONG method, const LVector& point, const LVector& toward_rail, const LVector& side,
          const LVector& forward) {
  result.valid = 1;
  result.method = method;
  result.path_point = point;
  result.toward_rail = toward_rail;
  result.side = side;
  result.forward = forward;
}

}  // namespace

Tpath_rail_handler::~Tpath_rail_handler() { FreeTable(); }

void Tpath_rail_handler::FreeTable() {
  HostOS_punkt_Ge_pfeil_Free(rail_table_);
  rail_table_ = nullptr;
}

LONG Tpath_rail_handler::neu_call_path_rail_handling0(TSplineObjectHandler& path, TSplineObjectHandler& rail,
                                                      LONG mode) {
  if (mode == RAIL_MODE_KEEP_TABLE && rail_table_) return 1;
  path_ = path;
  rail_ = rail;
  (void)path_.GetLength();  // both length caches ready before the steps
  (void)rail_.GetLength();
  FreeTable();
  rail_table_ =
      static_cast<LVector*>(call_GeAlloc(kRailTableSite, static_cast<LONG>(kRailTablePoints * sizeof(LVector))));
  if (!rail_table_) return 0;
  LMatrix world = rail_.GetMg();
  Tevalsplineparms sampling;
  sampling.flags = EVALSPLINE_M1_POINTER;
  sampling.matrix1_pointer = &world;
  sampling.output = rail_table_;
  sampling.n = kRailTablePoints;
  if (sampling.FillVectorArrayFromSpline(rail_) != EVALSPLINE_OK) {
    FreeTable();
    return 0;
  }
  return 1;
}

LONG Tpath_rail_handler::neu_call_path_rail_handling1(TSplineObjectHandler& path, TSplineObjectHandler& rail,
                                                      LVector& point, LVector& direction, Real t, LONG mode,
                                                      Trail_result& result) {
  if (mode == RAIL_MODE_TOWARDS_ORIGIN || mode == RAIL_MODE_SAME_PARAMETER) {
    return neu_call_path_rail_handling1_2(path, rail, point, direction, t, mode, result);
  }
  return PlaneStep(point, direction, result);
}

// The rail crosses the plane through the point normal to the direction where
// two neighbouring table points lie on its two sides; the first such pair in
// table order wins. A rail that stays on one side is extended along its first
// (or else its last) piece to the plane.
LONG Tpath_rail_handler::PlaneStep(const LVector& point, const LVector& direction, Trail_result& result) const {
  const Real direction_squared = direction * direction;
  if (!rail_table_ || direction_squared == 0.0) return 0;
  const LVector* q = rail_table_;
  // Signed distance from the plane in units of the direction's length.
  const auto side_of = [&](LONG k) { return (q[k] - point) * direction / direction_squared; };
  const auto meets_plane = [&](LONG k) {
    return q[k] + (q[k + 1] - q[k]) * (-side_of(k) / (side_of(k + 1) - side_of(k)));
  };

  LVector aim;
  LONG method = RAIL_METHOD_CROSSING;
  LONG k = 0;
  for (Real here = side_of(0); k < kRailTablePoints - 1; ++k) {
    const Real next = side_of(k + 1);
    if ((here >= 0.0) != (next >= 0.0)) break;
    here = next;
  }
  if (k < kRailTablePoints - 1) {
    aim = (q[k] + q[k + 1]) * 0.5;
  } else if (std::fabs(side_of(1) - side_of(0)) > kParallelToPlane) {
    aim = meets_plane(0);
    method = RAIL_METHOD_FROM_FIRST;
  } else if (const LONG last = kRailTablePoints - 2; std::fabs(side_of(last + 1) - side_of(last)) > kParallelToPlane) {
    aim = meets_plane(last);
    method = RAIL_METHOD_FROM_LAST;
  } else {
    return 0;
  }
  const LVector toward_rail = !(aim - point), forward = !direction;
  Fill(result, method, point, toward_rail, toward_rail % forward, forward);
  return 1;
}

// Aims at the rail point at the same parameter. The side axis is
// direction x aim here, where the plane method takes toward-rail x forward, so
// for one geometry the two point opposite ways.
LONG Tpath_rail_handler::neu_call_path_rail_handling1_2(TSplineObjectHandler&, TSplineObjectHandler&, LVector& point,
                                                        LVector& direction, Real t, LONG mode, Trail_result& result) {
  const LVector forward = !direction;
  if (forward == LVector()) return 0;
  const LVector rail_point =
      mode == RAIL_MODE_TOWARDS_ORIGIN ? LVector() : rail_.InfoEvalSplinePointUTN(t, kWorldPoint);
  ULONG state = kNudgeSeed;
  LVector nudge;
  for (int attempt = 0; attempt <= kMaxNudges; ++attempt) {
    const LVector aim = !(rail_point - point + nudge);
    const LVector side = !(direction % aim);
    const LVector toward_rail = side % forward;
    if (IsUnitFrame(toward_rail, side, forward)) {
      Fill(result, RAIL_METHOD_SAME_PARAMETER, point, toward_rail, side, forward);
      return 0;
    }
    nudge = NextNudge(state);
  }
  // No offset helped (the aim stays on the tangent line at this scale): any
  // frame around the direction is as good as another.
  LVector toward_rail, side;
  build_rectangular_system(forward, &toward_rail, &side);
  Fill(result, RAIL_METHOD_SAME_PARAMETER, point, toward_rail, side, forward);
  return 0;
}
