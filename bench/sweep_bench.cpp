// The sweep generator: time of one evaluation placing 10 x Q parts along a
// path of Q segments (ten placements on each), as instances and as copies,
// against Q = 1. The counter `exponent` is log(ratio) / log(Q): about 1 when
// the time grows linearly with the placements; `q_ns_per_placement` is the
// time of the Q scene per placement. Each size is timed in a state of its
// own (settled_timing.h): a fresh scene after a trimmed heap and a warm-up
// call, the Q = 1 scene while no larger one exists; so no size inherits the
// heap of another. The fastest of the rounds counts, each round on a
// processor of its own (processor_rounds.h), at least five of them.
// `allocs_per_placement`, `nodes_per_placement` and `splines_per_placement`
// count the host table's allocations, the scene nodes alive after one
// evaluation of the Q scene and the host splines it made;
// `faults_per_placement` the pages the kernel had to give that evaluation
// (its output freed again) on a trimmed heap: what every evaluation pays when
// the heap is given back in between, which the timed batches leave out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "module_registered.h"
#include "processor_rounds.h"
#include "settled_timing.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

// A linear path of `segments` open two-point segments side by side, and one
// small polygon part, under a sweep in no document.
class SweepScene {
 public:
  SweepScene(LONG segments, LONG output_kind) {
    op_ = ModuleRegistered() ? BaseObject::Alloc(SuperSweep_EXPeriment::plugin_id) : nullptr;
    if (!op_) return;
    op_->GetDataInstance()->SetLong(sweep_ids::output_kind, output_kind);
    SplineObject* path = SplineObject::Alloc(2 * segments, SPLINETYPE_LINEAR);
    if (!path || !path->ResizeObject(2 * segments, segments)) {
      SplineObject::Free(path);
      return;
    }
    LVector* p = path->GetPointW();
    for (LONG s = 0; s < segments; ++s) {
      path->GetSegmentW()[s] = Segment{2, FALSE};
      p[2 * s] = LVector(0, 100.0 * s, 0);
      p[2 * s + 1] = LVector(1000, 100.0 * s, 0);
    }
    path->InsertUnderLast(op_);
    BaseObject* part = PolygonObject::Alloc(3, 1);
    if (part) part->InsertUnderLast(op_);
    ok_ = part != nullptr;
  }
  ~SweepScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  SweepScene(const SweepScene&) = delete;
  SweepScene& operator=(const SweepScene&) = delete;

  bool ok() const { return ok_; }
  void Evaluate() const {
    BaseObject* out = Build();
    BaseObject::Free(out);
  }

  // Host allocations, nodes and splines made by one evaluation, counted
  // while its output is still alive.
  struct Cost {
    std::int64_t allocations = 0;
    std::int64_t nodes = 0;
    std::int64_t splines = 0;
    std::int64_t page_faults = 0;
  };
  Cost MeasureEvaluation() const {
    const std::int64_t allocs_before = hostctl::GetAllocStats().total_allocs;
    const std::int64_t nodes_before = hostctl::LiveNodesTotal();
    const std::int64_t splines_before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
    const std::int64_t faults_before = ThreadPageFaults();
    BaseObject* out = Build();
    Cost cost{hostctl::GetAllocStats().total_allocs - allocs_before, hostctl::LiveNodesTotal() - nodes_before,
              hostctl::NodesMade(HOST_OBJECT_SPLINE) - splines_before, 0};
    BaseObject::Free(out);
    cost.page_faults = ThreadPageFaults() - faults_before;
    return cost;
  }

 private:
  BaseObject* Build() const {
    BaseObject* out = static_cast<SuperSweep_EXPeriment*>(op_->GetNodeData())->GetVirtualObjects(op_, nullptr);
    benchmark::DoNotOptimize(out);
    return out;
  }

  BaseObject* op_ = nullptr;
  bool ok_ = false;
};

// Nanoseconds per evaluation of a scene of that size, made for the
// measurement and gone after it; its cost is kept in *cost when asked for.
double SettledSweepNanoseconds(LONG segments, LONG output_kind, SweepScene::Cost* cost) {
  const SweepScene scene(segments, output_kind);
  if (!scene.ok()) return -1.0;
  auto evaluate = [&scene] { scene.Evaluate(); };
  const bool large = segments >= 1000;
  const double ns = SettledNanosecondsPerCall(evaluate, large ? 1 : segments >= 100 ? 4 : 64, large ? 1 : 5, 1);
  if (cost) *cost = scene.MeasureEvaluation();
  return ns;
}

void BM_SweepBySegments(benchmark::State& state, LONG output_kind) {
  const auto segments = static_cast<LONG>(state.range(0));
  // Rounds of the Q = 1 scene and then the Q scene, each settled in a state of
  // its own; the fastest of the rounds is the one that a passing load on the
  // machine, or a busy neighbour of its processor, slowed least.
  const ProcessorRounds processors;
  const int rounds = processors.Count(5);
  double q1_ns = 0.0, q_ns = 0.0;
  SweepScene::Cost cost;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      processors.Enter(round);
      const double small = SettledSweepNanoseconds(1, output_kind, nullptr);
      const double large = SettledSweepNanoseconds(segments, output_kind, round == 0 ? &cost : nullptr);
      if (small <= 0.0 || large <= 0.0) {
        state.SkipWithError("the sweep scene could not be made");
        return;
      }
      q1_ns = round == 0 ? small : std::min(q1_ns, small);
      q_ns = round == 0 ? large : std::min(q_ns, large);
    }
  }
  const double ratio = q_ns / q1_ns;
  const double placements = 10.0 * segments;
  state.counters["q1_ns"] = q1_ns;
  state.counters["q_ns"] = q_ns;
  state.counters["q_ns_per_placement"] = q_ns / placements;
  state.counters["ratio"] = ratio;
  if (segments > 1) state.counters["exponent"] = std::log(ratio) / std::log(double(segments));
  state.counters["allocs_per_placement"] = static_cast<double>(cost.allocations) / placements;
  state.counters["nodes_per_placement"] = static_cast<double>(cost.nodes) / placements;
  state.counters["splines_per_placement"] = static_cast<double>(cost.splines) / placements;
  state.counters["faults_per_placement"] = static_cast<double>(cost.page_faults) / placements;
}
// Sizes in rising order, one iteration each: every round settles its own
// state, so more iterations would only time the same thing again.
BENCHMARK_CAPTURE(BM_SweepBySegments, instances, sweep_ids::output_instances)
    ->Arg(1)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SweepBySegments, copies, sweep_ids::output_copies)
    ->Arg(1)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
