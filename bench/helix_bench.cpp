// The helix generator: time of one evaluation over a path of Q segments of
// four points each (49 helix points per segment), against Q = 1 in the same
// run. The counter `exponent` is log(ratio) / log(Q): about 1 when the time
// grows linearly with the segments, 2 when it grows with their square.
#include <benchmark/benchmark.h>

#include <cmath>

#include "hostctl/scene.h"
#include "interleaved_ratio.h"
#include "module_registered.h"
#include "object/generators/helix/Hel_X.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

constexpr LONG kPointsPerSegment = 4;

// A linear path of `segments` open segments, each four points up +Z beside
// the one before.
SplineObject* SegmentedPath(LONG segments) {
  const LONG points = segments * kPointsPerSegment;
  SplineObject* path = SplineObject::Alloc(points, SPLINETYPE_LINEAR);
  if (!path || !path->ResizeObject(points, segments)) {
    SplineObject::Free(path);
    return nullptr;
  }
  for (LONG s = 0; s < segments; ++s) path->GetSegmentW()[s] = Segment{kPointsPerSegment, FALSE};
  LVector* p = path->GetPointW();
  for (LONG i = 0; i < points; ++i) p[i] = LVector(100.0 * (i / kPointsPerSegment), 0, 100.0 * (i % kPointsPerSegment));
  return path;
}

// A helix generator over such a path, in no document.
class HelixScene {
 public:
  explicit HelixScene(LONG segments) {
    op_ = ModuleRegistered() ? BaseObject::Alloc(Hel_X_EXPeriment::plugin_id) : nullptr;
    SplineObject* path = op_ ? SegmentedPath(segments) : nullptr;
    if (path) path->InsertUnderLast(op_);
    ok_ = path != nullptr;
  }
  ~HelixScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  HelixScene(const HelixScene&) = delete;
  HelixScene& operator=(const HelixScene&) = delete;

  bool ok() const { return ok_; }
  void Evaluate() const {
    SplineObject* out = static_cast<Hel_X_EXPeriment*>(op_->GetNodeData())->GetContour(op_, nullptr, 0, nullptr);
    benchmark::DoNotOptimize(out);
    SplineObject::Free(out);
  }

 private:
  BaseObject* op_ = nullptr;
  bool ok_ = false;
};

void BM_HelixBySegments(benchmark::State& state) {
  const auto segments = static_cast<LONG>(state.range(0));
  HelixScene one(1);
  HelixScene many(segments);
  if (!one.ok() || !many.ok()) {
    state.SkipWithError("the helix scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&many] { many.Evaluate(); };
  const int batch = segments >= 100 ? 2 : 64;
  ReportInterleavedRatio(state, baseline, measured, "q1_ns", "q_ns", batch);
  if (segments > 1) state.counters["exponent"] = std::log(state.counters["ratio"]) / std::log(double(segments));
}
BENCHMARK(BM_HelixBySegments)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
