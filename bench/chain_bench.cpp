// The chaining generator: time of one evaluation (a chained path) over N
// straight inputs, side by side under it or each the child of the one
// before. Its own work grows linearly with N; a deep tree also pays the
// host's global matrix of each input, which grows with its depth.
#include <benchmark/benchmark.h>

#include "module_registered.h"
#include "object/generators/chain/Smplconc.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

SplineObject* Straight(LONG k) {
  SplineObject* spline = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  if (!spline) return nullptr;
  spline->GetPointW()[0] = LVector(0, 0, 10.0 * k);
  spline->GetPointW()[1] = LVector(10, 0, 10.0 * k);
  return spline;
}

// A chaining generator over `count` inputs, in no document.
class ChainScene {
 public:
  ChainScene(LONG count, bool deep) {
    op_ = ModuleRegistered() ? BaseObject::Alloc(Simpadd_EXPeriment::plugin_id) : nullptr;
    BaseObject* parent = op_;
    for (LONG k = 0; parent && k < count; ++k) {
      SplineObject* spline = Straight(k);
      if (!spline) return;
      spline->InsertUnderLast(parent);
      if (deep) parent = spline;
    }
    ok_ = op_ != nullptr;
  }
  ~ChainScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  ChainScene(const ChainScene&) = delete;
  ChainScene& operator=(const ChainScene&) = delete;

  bool ok() const { return ok_; }
  SplineObject* Evaluate() {
    return static_cast<Simpadd_EXPeriment*>(op_->GetNodeData())->GetContour(op_, nullptr, 0.0, nullptr);
  }

 private:
  BaseObject* op_ = nullptr;
  bool ok_ = false;
};

void RunChain(benchmark::State& state, bool deep) {
  const auto count = static_cast<LONG>(state.range(0));
  ChainScene scene(count, deep);
  if (!scene.ok()) {
    state.SkipWithError("the chaining generator could not be made");
    return;
  }
  for (auto _ : state) {
    SplineObject* result = scene.Evaluate();
    benchmark::DoNotOptimize(result);
    SplineObject::Free(result);
  }
  state.SetComplexityN(count);
}

void BM_ChainFlatInputs(benchmark::State& state) { RunChain(state, false); }
BENCHMARK(BM_ChainFlatInputs)->Arg(10)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity(benchmark::oN);

void BM_ChainDeepInputs(benchmark::State& state) { RunChain(state, true); }
BENCHMARK(BM_ChainDeepInputs)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

}  // namespace
