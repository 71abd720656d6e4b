// The chaining generator: time of one evaluation (a chained path) over N
// straight inputs, side by side under it or each the child of the one
// before. Its own work grows linearly with N; a deep tree also pays the
// host's global matrix of each input, which grows with its depth.
#include <benchmark/benchmark.h>

#include "chain_scene.h"
#include "hostctl/scene.h"
#include "object/framework/plugin_ids.h"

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

// A document of `depth` chaining generators, each the only child of the one
// before, the innermost over one straight spline: each generator takes the
// one below it as its input.
BaseDocument* NestedChains(LONG depth) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* parent = nullptr;
  for (LONG k = 0; doc && k < depth; ++k) {
    BaseObject* chain = BaseObject::Alloc(plugin_ids::chaining_generator);
    if (!chain) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    if (parent) {
      chain->InsertUnder(parent);
    } else {
      doc->InsertObject(chain, nullptr, nullptr);
    }
    parent = chain;
  }
  SplineObject* spline = parent ? SplineObject::Alloc(2, SPLINETYPE_LINEAR) : nullptr;
  if (!spline) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  spline->GetPointW()[1] = LVector(10, 0, 0);
  spline->InsertUnder(parent);
  return doc;
}

// The first evaluation of a document of nested chaining generators, by their
// depth: each level takes the level below as it is, so the time grows
// linearly with the depth (998 deep is about as deep as a scene file goes).
void BM_ChainNestedGenerators(benchmark::State& state) {
  if (!ModuleRegistered()) {
    state.SkipWithError("the module could not be registered");
    return;
  }
  const auto depth = static_cast<LONG>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    BaseDocument* doc = NestedChains(depth);
    state.ResumeTiming();
    if (!doc || !doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0)) state.SkipWithError("the document was not evaluated");
    state.PauseTiming();
    BaseDocument::Free(doc);
    TSplineObjectHandlerList::free_pool();
    state.ResumeTiming();
  }
  state.SetComplexityN(depth);
}
BENCHMARK(BM_ChainNestedGenerators)->Arg(100)->Arg(200)->Arg(500)->Arg(998)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
