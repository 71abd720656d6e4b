// The mixing generator: time of one evaluation over two children of S
// straight segments each, against S = 1 in the same run. The counter
// `exponent` is log(ratio) / log(S): about 1 when the time grows linearly with
// the segments, 2 when it grows with their square (a list walked from its
// head for every segment).
#include <benchmark/benchmark.h>

#include <cmath>

#include "hostctl/scene.h"
#include "interleaved_ratio.h"
#include "module_registered.h"
#include "object/generators/mix/splimix.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

// A linear spline of `segments` open two-point segments at height y, each
// beside the one before.
SplineObject* Rungs(LONG segments, Real y) {
  const LONG points = 2 * segments;
  SplineObject* spline = SplineObject::Alloc(points, SPLINETYPE_LINEAR);
  if (!spline || !spline->ResizeObject(points, segments)) {
    SplineObject::Free(spline);
    return nullptr;
  }
  LVector* p = spline->GetPointW();
  for (LONG s = 0; s < segments; ++s) {
    spline->GetSegmentW()[s] = Segment{2, FALSE};
    p[2 * s] = LVector(0, y, 10.0 * s);
    p[2 * s + 1] = LVector(60, y, 10.0 * s);
  }
  return spline;
}

// A mixing generator over two such children, in no document.
class MixScene {
 public:
  explicit MixScene(LONG segments) {
    op_ = ModuleRegistered() ? BaseObject::Alloc(MixSpline_EXPeriment::plugin_id) : nullptr;
    for (Real y : {0.0, 60.0}) {
      SplineObject* child = op_ ? Rungs(segments, y) : nullptr;
      if (!child) return;
      child->InsertUnderLast(op_);
    }
    ok_ = true;
  }
  ~MixScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  MixScene(const MixScene&) = delete;
  MixScene& operator=(const MixScene&) = delete;

  bool ok() const { return ok_; }
  void Evaluate() const {
    SplineObject* out = static_cast<MixSpline_EXPeriment*>(op_->GetNodeData())->GetContour(op_, nullptr, 0, nullptr);
    benchmark::DoNotOptimize(out);
    SplineObject::Free(out);
  }

 private:
  BaseObject* op_ = nullptr;
  bool ok_ = false;
};

void BM_MixBySegments(benchmark::State& state) {
  const auto segments = static_cast<LONG>(state.range(0));
  MixScene one(1);
  MixScene many(segments);
  if (!one.ok() || !many.ok()) {
    state.SkipWithError("the mixing scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&many] { many.Evaluate(); };
  const int batch = segments >= 100 ? 2 : 64;
  ReportInterleavedRatio(state, baseline, measured, "s1_ns", "s_ns", batch);
  if (segments > 1) state.counters["exponent"] = std::log(state.counters["ratio"]) / std::log(double(segments));
}
BENCHMARK(BM_MixBySegments)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
