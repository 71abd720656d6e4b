// The growth and morph objects: one evaluation of children with 10, 100 and
// 1000 segments, timed in turns in one run, as time per segment. The
// evaluation looks every segment up once, so the time grows linearly with the
// segments: the counter "exponent" (the slope of log time over log segments
// from 10 to 1000) should be close to 1.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "module_registered.h"
#include "interleaved_ratio.h"
#include "my_standards/susi0.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grmosplt_ids.h"

namespace {

constexpr LONG kPointsPerSegment = 8;
constexpr std::array<LONG, 3> kSegmentCounts = {10, 100, 1000};

// A linear child of `segments` wavy open segments of 8 points, at height y.
SplineObject* SegmentedChild(LONG segments, Real y) {
  const LONG points = segments * kPointsPerSegment;
  SplineObject* spline = SplineObject::Alloc(points, SPLINETYPE_LINEAR);
  if (!spline || !spline->ResizeObject(points, segments)) {
    SplineObject::Free(spline);
    return nullptr;
  }
  for (LONG s = 0; s < segments; ++s) spline->GetSegmentW()[s] = Segment{kPointsPerSegment, FALSE};
  LVector* p = spline->GetPointW();
  for (LONG i = 0; i < points; ++i) p[i] = LVector(10.0 * (i % kPointsPerSegment), y + std::sin(0.3 * i), i / 8);
  return spline;
}

// An open, active document with a growth object at frame 45 of 90 over two
// children of `segments` segments each; morphing or growing the first.
class GrowMorphScene {
 public:
  GrowMorphScene(LONG segments, Bool morph) : segments_(segments) {
    doc_ = BaseDocument::Alloc();
    op_ = doc_ ? BaseObject::Alloc(GroMo_EXPerimentSplit::plugin_id_gro) : nullptr;
    if (!op_) return;
    hostctl::OpenDocument(doc_);
    hostctl::SetActiveDocument(doc_);
    doc_->SetFps(30);
    doc_->SetMaxTime(BaseTime(90, 30));
    doc_->SetTime(BaseTime(45, 30));
    doc_->InsertObject(op_, nullptr, nullptr);
    op_->GetDataInstance()->SetBool(gromo_ids::sequence_on, morph);
    for (Real y : {0.0, 50.0}) {
      SplineObject* child = SegmentedChild(segments, y);
      if (!child) return;
      child->InsertUnderLast(op_);
    }
    ok_ = true;
  }
  ~GrowMorphScene() { hostctl::CloseAllDocuments(); }
  GrowMorphScene(const GrowMorphScene&) = delete;
  GrowMorphScene& operator=(const GrowMorphScene&) = delete;

  bool ok() const { return ok_; }
  LONG segments() const { return segments_; }
  // One evaluation; false when it gave nothing.
  bool Evaluate() {
    auto& gen = *static_cast<GroMo_EXPerimentSplit*>(op_->GetNodeData());
    SplineObject* out = gen.GetContour(op_, doc_, 0.0, nullptr);
    const bool made = out != nullptr;
    SplineObject::Free(out);
    return made;
  }

 private:
  LONG segments_;
  BaseDocument* doc_ = nullptr;
  BaseObject* op_ = nullptr;
  bool ok_ = false;
};

// Time per segment of one evaluation for each size, the sizes in turns.
void BM_GrowMorphPerSegment(benchmark::State& state) {
  const Bool morph = state.range(0) != 0;
  if (!ModuleRegistered()) {
    state.SkipWithError("the module's plug-ins did not register");
    return;
  }
  std::array<std::unique_ptr<GrowMorphScene>, kSegmentCounts.size()> scenes;
  for (size_t k = 0; k < scenes.size(); ++k) {
    scenes[k] = std::make_unique<GrowMorphScene>(kSegmentCounts[k], morph);
    if (!scenes[k]->ok() || !scenes[k]->Evaluate()) {
      state.SkipWithError("the scene could not be made or evaluated");
      return;
    }
  }
  std::array<double, kSegmentCounts.size()> nanoseconds{};
  for (auto _ : state) {
    for (size_t k = 0; k < scenes.size(); ++k) {
      auto evaluate = [&scene = *scenes[k]] { benchmark::DoNotOptimize(scene.Evaluate()); };
      // Batches of about the same work for every size.
      nanoseconds[k] += NanosecondsPerCall(evaluate, static_cast<int>(2000 / kSegmentCounts[k]));
    }
  }
  const auto rounds = static_cast<double>(state.iterations());
  for (size_t k = 0; k < scenes.size(); ++k) {
    state.counters["ns_per_segment_" + std::to_string(kSegmentCounts[k])] =
        nanoseconds[k] / rounds / static_cast<double>(kSegmentCounts[k]);
  }
  state.counters["exponent"] = std::log(nanoseconds.back() / nanoseconds.front()) /
                               std::log(static_cast<double>(kSegmentCounts.back()) / kSegmentCounts.front());
  scenes = {};
}
BENCHMARK(BM_GrowMorphPerSegment)->ArgName("morph")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
