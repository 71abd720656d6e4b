// The grid generator's first build in a new document against a build that
// repeats it: the first one also makes the per-input state that the inputs
// keep for later builds (their arc-length data, the pool's blocks), which a
// benchmark of repeated builds never shows. Each iteration makes a new scene,
// times its first build and then one repeated build in the thread's
// processor time, and frees the scene again.
//
// first_ns, repeated_ns: per build; ratio = first / repeated;
// ns_per_row: first build over the rows;
// first_faults_per_row, repeated_faults_per_row: the pages each build had to
// be given (minor page faults), which a first build pays for all it holds;
// page_fault_ns: this machine's cost of a fresh page, measured beside each
// first build (see FreshPageNanoseconds), and ratio_without_faults =
// (first_ns - first faults x page_fault_ns) / repeated_ns: the ratio a machine
// whose fresh pages cost nothing would show;
// BM_GridFirstBuildGrowth: the exponent k of first_ns ~ rows^k between
// 1 000 and 100 000 rows, each size in a scene of its own.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdint>

#include "grid_scene.h"
#include "interleaved_ratio.h"

namespace {

using grid_bench::GridScene;
using grid_bench::kOutputSplineList;

struct FirstAndRepeated {
  double first_ns = 0;
  double repeated_ns = 0;
  double first_faults = 0;
  double repeated_faults = 0;
  double page_fault_ns = 0;
  bool ok = false;
};

// Time and page faults of one call.
template <typename Call>
void TimeOne(Call& call, double& ns, double& faults) {
  const std::int64_t faults_before = ThreadPageFaults();
  ns = NanosecondsPerCall(call, 1);
  faults = static_cast<double>(ThreadPageFaults() - faults_before);
}

// One new scene of `rows` inputs of one segment of 8 points: its first
// build and the build after it, timed outside the benchmark's own clock. The
// memory that earlier scenes freed goes back to the system first, so the
// first build finds the heap as a new process of the host finds it, not
// warmed by the builds before.
FirstAndRepeated TimeFirstAndRepeated(LONG rows) {
  FirstAndRepeated times;
  malloc_trim(0);
  const GridScene scene(rows, kOutputSplineList, 1, 1);
  if (!scene.ok()) return times;
  // Right before the build, so that both meet the same load.
  times.page_fault_ns = FreshPageNanoseconds();
  auto build = [&scene] { scene.Build(); };
  TimeOne(build, times.first_ns, times.first_faults);
  TimeOne(build, times.repeated_ns, times.repeated_faults);
  times.ok = true;
  return times;
}

void BM_GridFirstBuild(benchmark::State& state) {
  const auto rows = static_cast<LONG>(state.range(0));
  FirstAndRepeated sum;
  double fault_ns = 0;  // the first builds' faults, each at the cost measured beside it
  for (auto _ : state) {
    const FirstAndRepeated times = TimeFirstAndRepeated(rows);
    if (!times.ok) {
      state.SkipWithError("the grid scene could not be made");
      return;
    }
    sum.first_ns += times.first_ns;
    sum.repeated_ns += times.repeated_ns;
    sum.first_faults += times.first_faults;
    sum.repeated_faults += times.repeated_faults;
    sum.page_fault_ns += times.page_fault_ns;
    fault_ns += times.first_faults * times.page_fault_ns;
  }
  const double first_ns = sum.first_ns, repeated_ns = sum.repeated_ns;
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["first_ns"] = first_ns / rounds;
  state.counters["repeated_ns"] = repeated_ns / rounds;
  state.counters["ratio"] = first_ns / repeated_ns;
  state.counters["page_fault_ns"] = sum.page_fault_ns / rounds;
  state.counters["ratio_without_faults"] = (first_ns - fault_ns) / repeated_ns;
  state.counters["ns_per_row"] = first_ns / rounds / static_cast<double>(rows);
  state.counters["first_faults_per_row"] = sum.first_faults / rounds / static_cast<double>(rows);
  state.counters["repeated_faults_per_row"] = sum.repeated_faults / rounds / static_cast<double>(rows);
}
BENCHMARK(BM_GridFirstBuild)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Sizes in turns, the small one first, each in a new scene.
void BM_GridFirstBuildGrowth(benchmark::State& state) {
  constexpr LONG kFewRows = 1000, kManyRows = 100000;
  double few_ns = 0, many_ns = 0;
  for (auto _ : state) {
    const FirstAndRepeated few = TimeFirstAndRepeated(kFewRows);
    const FirstAndRepeated many = TimeFirstAndRepeated(kManyRows);
    if (!few.ok || !many.ok) {
      state.SkipWithError("the grid scenes could not be made");
      return;
    }
    few_ns += few.first_ns;
    many_ns += many.first_ns;
  }
  state.counters["small_ns"] = few_ns / static_cast<double>(state.iterations());
  state.counters["large_ns"] = many_ns / static_cast<double>(state.iterations());
  state.counters["exponent"] =
      std::log(many_ns / few_ns) / std::log(static_cast<double>(kManyRows) / static_cast<double>(kFewRows));
}
BENCHMARK(BM_GridFirstBuildGrowth)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
