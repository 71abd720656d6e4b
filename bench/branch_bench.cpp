// The branch generator: time of one evaluation by nesting depth (each level a
// generator over a three-segment trunk with per-segment positions, holding the
// next level as a tagged child) against depth 1; a nested scene against the
// same output written flat; the copies of one leaf against one copy; and a
// document with one leaf at the project's most copies, evaluated and written
// as OBJ as `vantrel-host eval --obj` does.
//
// A nested generator is evaluated once per evaluation of the level above and
// its result shared by that level's trunk-segment passes, so a nested scene
// costs its flat output plus the smaller outputs of the levels below.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "hostctl/obj_export.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "interleaved_ratio.h"
#include "module_registered.h"
#include "my_standards/core/susi0_limits.h"
#include "object/generators/branch/brancher.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

constexpr LONG kTrunkSegments = 3;
// Copies of the innermost leaf in the nested scenes: the output, not the
// fixed cost of each generator's evaluation, sets their cost.
constexpr LONG kInnermostCopies = 30;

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

// The spline with a Branchinfo tag of the given copies; null (the spline
// freed) when the tag cannot be made. The tag needs the registered module.
SplineObject* Tagged(SplineObject* leaf, LONG copies) {
  BaseTag* tag = leaf && ModuleRegistered() ? leaf->MakeTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id) : nullptr;
  if (!tag) {
    SplineObject::Free(leaf);
    return nullptr;
  }
  tag->GetDataInstance()->SetLong(BRANCHINFO_COPIES, copies);
  return leaf;
}

// A tagged two-point leaf spline of the given copies.
SplineObject* Leaf(LONG copies) {
  SplineObject* leaf = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  if (leaf) leaf->GetPointW()[1] = LVector(30, 0, 0);
  return Tagged(leaf, copies);
}

// Generators nested `depth` deep; the innermost holds `leaf` (taken over).
class BranchScene {
 public:
  BranchScene(LONG depth, SplineObject* leaf) {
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
    ok_ = ok_ && leaf;
    if (ok_) {
      leaf->InsertUnderLast(parent);
    } else {
      SplineObject::Free(leaf);
    }
  }
  ~BranchScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  BranchScene(const BranchScene&) = delete;
  BranchScene& operator=(const BranchScene&) = delete;

  bool ok() const { return ok_; }
  // The output of the outermost generator, owned by the caller.
  SplineObject* Output() const {
    auto* data = static_cast<Simpbranch_EXPeriment*>(op_->GetNodeData());
    return data->GetContour(op_, nullptr, 0, nullptr);
  }
  // One evaluation: the points of its output.
  LONG Evaluate() const {
    SplineObject* out = Output();
    benchmark::DoNotOptimize(out);
    const LONG points = out ? out->GetPointCount() : -1;
    SplineObject::Free(out);
    return points;
  }

 private:
  BaseObject* op_ = nullptr;
  bool ok_ = false;
};

void BM_BranchByDepth(benchmark::State& state) {
  BranchScene one(1, Leaf(1));
  BranchScene deep(static_cast<LONG>(state.range(0)), Leaf(1));
  if (!one.ok() || !deep.ok()) {
    state.SkipWithError("the branch scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&deep] { deep.Evaluate(); };
  ReportInterleavedRatio(state, baseline, measured, "depth1_ns", "depth_ns", 8);
}
BENCHMARK(BM_BranchByDepth)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// What a generator nested `depth - 1` deep hands to the level above it,
// written out as a plain tagged spline; null when it cannot be made.
SplineObject* FlatLeafOf(LONG depth) {
  const BranchScene inner(depth - 1, Leaf(kInnermostCopies));
  return inner.ok() ? Tagged(inner.Output(), 1) : nullptr;
}

// The two sides of the comparison below, out of line so that an instruction
// profiler (callgrind's inclusive cost) tells them apart.
[[gnu::noinline]] void EvaluateFlat(const BranchScene& scene) { scene.Evaluate(); }
[[gnu::noinline]] void EvaluateNested(const BranchScene& scene) { scene.Evaluate(); }

// Generators nested `depth` deep against one generator whose leaf is the
// output of the levels below written out as a plain spline: the same output
// (the points counter), in ratio = nested / flat.
void BM_BranchNestedAgainstFlat(benchmark::State& state) {
  const auto depth = static_cast<LONG>(state.range(0));
  const BranchScene nested(depth, Leaf(kInnermostCopies));
  const BranchScene flat(1, FlatLeafOf(depth));
  const LONG points = nested.ok() && flat.ok() ? nested.Evaluate() : -1;
  if (points < 1 || flat.Evaluate() != points) {
    state.SkipWithError("the two scenes could not be made alike");
    return;
  }
  auto baseline = [&flat] { EvaluateFlat(flat); };
  auto measured = [&nested] { EvaluateNested(nested); };
  ReportInterleavedRatio(state, baseline, measured, "flat_ns", "nested_ns", 4);
  state.counters["points"] = points;
}
BENCHMARK(BM_BranchNestedAgainstFlat)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

void BM_BranchByCopies(benchmark::State& state) {
  const auto copies = static_cast<LONG>(state.range(0));
  BranchScene one(1, Leaf(1));
  BranchScene many(1, Leaf(copies));
  if (!one.ok() || !many.ok()) {
    state.SkipWithError("the branch scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&many] { many.Evaluate(); };
  ReportInterleavedRatio(state, baseline, measured, "copies1_ns", "copies_ns", copies >= 100 ? 2 : 16);
}
BENCHMARK(BM_BranchByCopies)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// An open, active document holding one generator over the trunk with one
// leaf at the project's most copies.
class MostCopiesDocument {
 public:
  MostCopiesDocument() {
    BaseDocument* doc = ModuleRegistered() ? BaseDocument::Alloc() : nullptr;
    if (!doc) return;
    doc_ = doc;
    hostctl::OpenDocument(doc);
    hostctl::SetActiveDocument(doc);
    BaseObject* op = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
    SplineObject* trunk = op ? Trunk() : nullptr;
    SplineObject* leaf = trunk ? Leaf(project_count_maximum) : nullptr;
    if (!leaf) {
      SplineObject::Free(trunk);
      BaseObject::Free(op);
      return;
    }
    op->SetName(String("Branch"));
    doc->InsertObject(op, nullptr, nullptr);
    trunk->InsertUnderLast(op);
    leaf->InsertUnderLast(op);
    ok_ = true;
  }
  ~MostCopiesDocument() {
    hostctl::CloseAllDocuments();
    TSplineObjectHandlerList::free_pool();
  }
  MostCopiesDocument(const MostCopiesDocument&) = delete;
  MostCopiesDocument& operator=(const MostCopiesDocument&) = delete;

  bool ok() const { return ok_; }
  bool Save(const std::string& path) const {
    std::string error;
    return hostctl::SaveDocument(doc_, Filename(String(path.c_str())), &error);
  }
  // One evaluation of the document and its OBJ export, written to nowhere.
  bool EvaluateAndExport() const {
    doc_->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    std::ofstream nowhere("/dev/null", std::ios::binary);
    return hostctl::WriteObj(nowhere, doc_->GetFirstObject());
  }

 private:
  BaseDocument* doc_ = nullptr;
  bool ok_ = false;
};

// The evaluation and OBJ export of the document. With VANTREL_BRANCH_SCENE
// set, the document is also saved there, for `vantrel-host eval FILE --obj OUT`.
void BM_BranchMostCopiesDocument(benchmark::State& state) {
  const MostCopiesDocument document;
  const char* scene_file = std::getenv("VANTREL_BRANCH_SCENE");
  if (!document.ok() || (scene_file && !document.Save(scene_file))) {
    state.SkipWithError("the document could not be made");
    return;
  }
  for (auto _ : state) {
    if (!document.EvaluateAndExport()) state.SkipWithError("the export failed");
  }
}
BENCHMARK(BM_BranchMostCopiesDocument)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
