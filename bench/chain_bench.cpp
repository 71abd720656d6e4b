// The chaining generator: time of one evaluation (a chained path) over N
// straight inputs, side by side under it or each the child of the one
// before. Its own work grows linearly with N; a deep tree also pays the
// host's global matrix of each input, which grows with its depth.
#include <benchmark/benchmark.h>

#include "chain_scene.h"

namespace {

void RunChain(benchmark::State& state, bool deep) {
  const auto count = static_cast<LONG>(state.range(0));
  ChainScene scene(count, deep);
  if (!scene.ok()) {
    state.SkipWithError("the chaining generator could not be made");
    return;
  }
  for (auto _ : state) scene.Evaluate();
  state.SetComplexityN(count);
}

void BM_ChainFlatInputs(benchmark::State& state) { RunChain(state, false); }
BENCHMARK(BM_ChainFlatInputs)->Arg(10)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity(benchmark::oN);

void BM_ChainDeepInputs(benchmark::State& state) { RunChain(state, true); }
BENCHMARK(BM_ChainDeepInputs)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

}  // namespace
