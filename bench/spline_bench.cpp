// Spline handles: point queries by uniform parameter, which every generator
// runs per sample (their cost must grow like log n with the point count), and
// building the arc-length table, per point.
#include <benchmark/benchmark.h>

#include <cmath>

#include "object/splines/pool/gravitation_splinehandler.h"
#include "winding_spline.h"

namespace {

void BM_PointByUniformParameter(benchmark::State& state) {
  const auto n = static_cast<LONG>(state.range(0));
  {
    TSplineObjectHandler handle;
    BindWindingSpline(handle, n);
    handle.InfoInitLength();
    // Steps of the golden ratio spread the queries over the whole spline.
    Real u = 0;
    for (auto _ : state) {
      u += 0.6180339887498949;
      if (u >= 1) u -= 1;
      benchmark::DoNotOptimize(handle.InfoEvalSplinePointUTN(u, 1));
    }
  }
  TSplineObjectHandlerList::free_pool();
  state.SetComplexityN(n);
}
BENCHMARK(BM_PointByUniformParameter)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oLogN);

void BM_LengthTableBuild(benchmark::State& state) {
  const auto n = static_cast<LONG>(state.range(0));
  {
    TSplineObjectHandler handle;
    BindWindingSpline(handle, n);
    for (auto _ : state) {
      handle.FreeLength();
      benchmark::DoNotOptimize(handle.InfoInitLength());
    }
  }
  TSplineObjectHandlerList::free_pool();
  // Time per point of the spline.
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LengthTableBuild)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
