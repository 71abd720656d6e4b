// The spline pool: binding n splines to handles and releasing them again.
// Finding an entry for a spline and a free slot must take the same time at any
// pool size, so the whole round must grow like n.
#include <benchmark/benchmark.h>

#include <vector>

#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

void BM_BindAndReleaseSplines(benchmark::State& state) {
  const auto n = static_cast<LONG>(state.range(0));
  std::vector<SplineObject*> splines(static_cast<size_t>(n));
  for (SplineObject*& spline : splines) spline = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  {
    std::vector<TSplineObjectHandler> handles(static_cast<size_t>(n));
    for (auto _ : state) {
      // Unclaimed entries only let go of their splines, so every round binds the same ones.
      for (size_t i = 0; i < handles.size(); ++i) handles[i].set_spline(splines[i], owner_level_unclaimed, 0);
      for (TSplineObjectHandler& handle : handles) handle.delete_spline();
    }
  }
  TSplineObjectHandlerList::free_pool();
  for (SplineObject* spline : splines) SplineObject::Free(spline);
  state.SetComplexityN(n);
}
BENCHMARK(BM_BindAndReleaseSplines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
