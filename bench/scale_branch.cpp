// The branch generator's scene scaled by the copies of one leaf (over a
// trunk of three upright segments) and by nesting depth (each level a
// generator over such a trunk, holding the next as a tagged child). Every
// level places the next on each of its three trunk segments, so the output
// grows threefold a level: the depth variant's size n is 3^(depth-1).
#include "object/framework/plugin_ids.h"
#include "object/generators/branch/brancher.h"
#include "scene_scaler.h"

namespace {

constexpr LONG kTrunkSegments = 3;

SplineObject* Trunk() {
  return scene_scaler::SegmentedSpline(kTrunkSegments, 2,
                                       [](LONG k, LONG s) { return LVector(100.0 * s, 300.0 * k, 0); });
}

// A straight two-point leaf with a Branchinfo tag of the given copies.
SplineObject* Leaf(LONG copies) {
  SplineObject* leaf = scene_scaler::SegmentedSpline(1, 2, [](LONG k, LONG) { return LVector(30.0 * k, 0, 0); });
  BaseTag* tag = leaf ? leaf->MakeTag(plugin_ids::branchinfo_tag) : nullptr;
  if (!tag) {
    SplineObject::Free(leaf);
    return nullptr;
  }
  tag->GetDataInstance()->SetLong(BRANCHINFO_COPIES, copies);
  return leaf;
}

// Generators nested `depth` deep, the innermost holding a leaf of `copies`
// copies.
BaseDocument* BranchOf(LONG depth, LONG copies) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* parent = nullptr;
  for (LONG level = 0; doc && level < depth; ++level) {
    BaseObject* op = BaseObject::Alloc(plugin_ids::branch_generator);
    SplineObject* trunk = op ? Trunk() : nullptr;
    if (!trunk || (parent && !op->MakeTag(plugin_ids::branchinfo_tag))) {
      SplineObject::Free(trunk);
      BaseObject::Free(op);
      BaseDocument::Free(doc);
      return nullptr;
    }
    trunk->InsertUnderLast(op);
    if (parent) {
      op->InsertUnderLast(parent);
    } else {
      doc->InsertObject(op, nullptr, nullptr);
    }
    parent = op;
  }
  SplineObject* leaf = parent ? Leaf(copies) : nullptr;
  if (!leaf) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  leaf->InsertUnderLast(parent);
  return doc;
}

BaseDocument* BranchByCopies(LONG copies) { return BranchOf(1, copies); }

// n = 3^(depth - 1).
BaseDocument* BranchByDepth(LONG n) {
  LONG depth = 1;
  for (LONG evaluations = 1; evaluations < n; evaluations *= kTrunkSegments) ++depth;
  return BranchOf(depth, 1);
}

void ScaleBranch(benchmark::State& state, BaseDocument* (*make)(LONG), const std::vector<LONG>& sizes) {
  scene_scaler::RunScale(state, {make}, sizes);
}
BENCHMARK_CAPTURE(ScaleBranch, copies, BranchByCopies, std::vector<LONG>{100, 200, 400, 800, 1600})
    ->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleBranch, depth, BranchByDepth, std::vector<LONG>{1, 3, 9, 27, 81})
    ->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
