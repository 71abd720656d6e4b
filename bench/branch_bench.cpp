// The branch generator: time of one evaluation by nesting depth (each level a
// generator over a three-segment trunk with per-segment positions, holding the
// next level as a tagged child) against depth 1, and by the copies of one leaf
// against one copy, in the same run. A nested generator is evaluated once per
// trunk segment of the level above, so depth d costs about 3^(d-1) times depth 1.
#include <benchmark/benchmark.h>

#include "interleaved_ratio.h"
#include "module_registered.h"
#include "object/generators/branch/brancher.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

constexpr LONG kTrunkSegments = 3;

// A linear trunk of three upright segments side by side.
SplineObject* Trunk() {
  constexpr LONG points = kTrunkSegments * 2;
  SplineObject* trunk = SplineObject::Alloc(points, SPLINETYPE_LINEAR);
  if (!trunk || !trunk->ResizeObject(points, kTrunkSegments)) {
    SplineObject::Free(trunk);
    return nullptr;
  }
  for (LONG s = 0; s < kTrunkSegments; ++s) {
    trunk->GetSegmentW()[s] = Segment{2, FALSE};
    trunk->GetPointW()[2 * s] = LVector(100.0 * s, 0, 0);
    trunk->GetPointW()[2 * s + 1] = LVector(100.0 * s, 300, 0);
  }
  return trunk;
}

// A tagged leaf spline of the given copies.
SplineObject* Leaf(LONG copies) {
  SplineObject* leaf = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  BaseTag* tag = leaf ? leaf->MakeTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id) : nullptr;
  if (!tag) {
    SplineObject::Free(leaf);
    return nullptr;
  }
  leaf->GetPointW()[1] = LVector(30, 0, 0);
  tag->GetDataInstance()->SetLong(BRANCHINFO_COPIES, copies);
  return leaf;
}

// Generators nested `depth` deep; the innermost holds a leaf of `copies` copies.
class BranchScene {
 public:
  BranchScene(LONG depth, LONG copies) {
    ok_ = ModuleRegistered();
    BaseObject* parent = nullptr;
    for (LONG level = 0; ok_ && level < depth; ++level) {
      BaseObject* op = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
      SplineObject* trunk = op ? Trunk() : nullptr;
      ok_ = trunk != nullptr;
      if (!ok_) {
        BaseObject::Free(op);
        break;
      }
      trunk->InsertUnderLast(op);
      if (parent) {
        op->InsertUnderLast(parent);
        ok_ = op->MakeTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id) != nullptr;
      } else {
        op_ = op;
      }
      parent = op;
    }
    SplineObject* leaf = ok_ ? Leaf(copies) : nullptr;
    if (leaf) leaf->InsertUnderLast(parent);
    ok_ = leaf != nullptr;
  }
  ~BranchScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  BranchScene(const BranchScene&) = delete;
  BranchScene& operator=(const BranchScene&) = delete;

  bool ok() const { return ok_; }
  void Evaluate() const {
    auto* data = static_cast<Simpbranch_EXPeriment*>(op_->GetNodeData());
    SplineObject* out = data->GetContour(op_, nullptr, 0, nullptr);
    benchmark::DoNotOptimize(out);
    SplineObject::Free(out);
  }

 private:
  BaseObject* op_ = nullptr;
  bool ok_ = false;
};

void BM_BranchByDepth(benchmark::State& state) {
  BranchScene one(1, 1);
  BranchScene deep(static_cast<LONG>(state.range(0)), 1);
  if (!one.ok() || !deep.ok()) {
    state.SkipWithError("the branch scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&deep] { deep.Evaluate(); };
  ReportInterleavedRatio(state, baseline, measured, "depth1_ns", "depth_ns", 8);
}
BENCHMARK(BM_BranchByDepth)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_BranchByCopies(benchmark::State& state) {
  const auto copies = static_cast<LONG>(state.range(0));
  BranchScene one(1, 1);
  BranchScene many(1, copies);
  if (!one.ok() || !many.ok()) {
    state.SkipWithError("the branch scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&many] { many.Evaluate(); };
  ReportInterleavedRatio(state, baseline, measured, "copies1_ns", "copies_ns", copies >= 100 ? 2 : 16);
}
BENCHMARK(BM_BranchByCopies)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
