// Resampling a spline into n points (evenly and by a density law), which the
// mixing and growth generators run on every rebuild: the cost per output point
// must not grow with n. And the rail step, which the sweep runs once per
// placed object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "object/splines/sampling/gravitation_density.h"
#include "object/splines/sampling/gravitation_rail.h"
#include "hostctl/host.h"

namespace {

constexpr LONG kSplinePoints = 1000;

// A winding cubic spline of n points, bound to `handle` and owned by the pool.
void BindWindingSpline(TSplineObjectHandler& handle, LONG n, Real lift = 0) {
  SplineObject* spline = SplineObject::Alloc(n, SPLINETYPE_CUBIC);
  LVector* p = spline->GetPointW();
  for (LONG i = 0; i < n; ++i) p[i] = LVector(i, 10 * std::sin(i * 0.7), 5 * std::cos(i * 0.3) + lift);
  handle.set_spline(spline, owner_level_pool, 0);
  handle.set_owner(owner_level_pool, 0, 0);
}

// A rising density law of 99 knots, as the growth generators keep it.
std::vector<Real> RisingKnots() {
  std::vector<Real> knots(99);
  for (int j = 0; j < 99; ++j) knots[j] = std::pow(j / 98.0, 1.5);
  return knots;
}

void Resample(benchmark::State& state, ULONG flags) {
  t_HostOS = hostctl::OsTable();
  const auto n = static_cast<LONG>(state.range(0));
  {
    TSplineObjectHandler handle;
    BindWindingSpline(handle, kSplinePoints);
    std::vector<LVector> out(static_cast<size_t>(n));
    std::vector<Real> knots = RisingKnots();
    LMatrix world = handle.GetMg();
    Tevalsplineparms parms;
    parms.flags = flags;
    parms.matrix1_pointer = &world;
    parms.knots = knots.data();
    parms.knot_count = static_cast<LONG>(knots.size());
    parms.output = out.data();
    parms.n = n;
    for (auto _ : state) {
      benchmark::DoNotOptimize(parms.FillVectorArrayFromSpline(handle));
      benchmark::ClobberMemory();
    }
  }
  TSplineObjectHandlerList::free_pool();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_ResampleEvenly(benchmark::State& state) { Resample(state, EVALSPLINE_M1_POINTER); }
BENCHMARK(BM_ResampleEvenly)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ResampleByDensity(benchmark::State& state) { Resample(state, EVALSPLINE_M1_POINTER | EVALSPLINE_DENSITY); }
BENCHMARK(BM_ResampleByDensity)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// One placed frame: the plane method scans the rail table, the same-parameter
// method evaluates the rail once.
void BM_RailStep(benchmark::State& state) {
  const auto mode = static_cast<LONG>(state.range(0));
  {
    TSplineObjectHandler path, rail;
    BindWindingSpline(path, kSplinePoints);
    BindWindingSpline(rail, kSplinePoints, 8);
    Tpath_rail_handler handler;
    handler.neu_call_path_rail_handling0(path, rail, mode);
    // Path points and directions spread over the whole path, taken beforehand
    // so that only the step is measured.
    struct Place {
      Real t;
      LVector point;
      LVector direction;
    };
    std::vector<Place> places(1024);
    Real t = 0;
    for (Place& place : places) {
      t += 0.6180339887498949;
      if (t >= 1) t -= 1;
      place = {t, path.InfoEvalSplinePointUTN(t, 2), {}};
      path.InfoEvalSplineTangentDirectionUTN(t, &place.direction, 0x10);
    }
    Trail_result result;
    size_t i = 0;
    for (auto _ : state) {
      Place& place = places[i++ & 1023];
      benchmark::DoNotOptimize(
          handler.neu_call_path_rail_handling1(path, rail, place.point, place.direction, place.t, mode, result));
      benchmark::ClobberMemory();
    }
  }
  TSplineObjectHandlerList::free_pool();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RailStep)->Arg(0)->Arg(RAIL_MODE_SAME_PARAMETER);

}  // namespace
