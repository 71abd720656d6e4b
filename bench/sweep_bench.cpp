// The sweep generator: time of one evaluation placing 10 x Q parts along a
// path of Q segments (ten placements on each), as instances and as copies,
// against Q = 1 in the same run. The counter `exponent` is log(ratio) /
// log(Q): about 1 when the time grows linearly with the placements.
// `allocs_per_placement` and `nodes_per_placement` count the host table's
// allocations and the scene nodes one evaluation of the Q scene makes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "interleaved_ratio.h"
#include "module_registered.h"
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

  // Host allocations and nodes made by one evaluation, counted while its
  // output is still alive.
  struct Cost {
    std::int64_t allocations = 0;
    std::int64_t nodes = 0;
  };
  Cost MeasureEvaluation() const {
    const std::int64_t allocs_before = hostctl::GetAllocStats().total_allocs;
    const std::int64_t nodes_before = hostctl::LiveNodesTotal();
    BaseObject* out = Build();
    const Cost cost{hostctl::GetAllocStats().total_allocs - allocs_before, hostctl::LiveNodesTotal() - nodes_before};
    BaseObject::Free(out);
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

void BM_SweepBySegments(benchmark::State& state, LONG output_kind) {
  const auto segments = static_cast<LONG>(state.range(0));
  SweepScene one(1, output_kind);
  SweepScene many(segments, output_kind);
  if (!one.ok() || !many.ok()) {
    state.SkipWithError("the sweep scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&many] { many.Evaluate(); };
  const int batch = segments >= 1000 ? 1 : segments >= 100 ? 4 : 64;
  ReportInterleavedRatio(state, baseline, measured, "q1_ns", "q_ns", batch);
  if (segments > 1) state.counters["exponent"] = std::log(state.counters["ratio"]) / std::log(double(segments));
  const SweepScene::Cost cost = many.MeasureEvaluation();
  const double placements = 10.0 * segments;
  state.counters["allocs_per_placement"] = static_cast<double>(cost.allocations) / placements;
  state.counters["nodes_per_placement"] = static_cast<double>(cost.nodes) / placements;
}
BENCHMARK_CAPTURE(BM_SweepBySegments, instances, sweep_ids::output_instances)
    ->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SweepBySegments, copies, sweep_ids::output_copies)
    ->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
