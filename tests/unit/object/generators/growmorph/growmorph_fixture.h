// A growth object (or a morph object) in an open, active document of frames
// 0 to 90 at 30 frames per second, with child splines put under it by the
// test; the module registered and an empty spline pool on both ends.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "hostctl/scene.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grmosplt_ids.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace growmorph_test {

struct SplineDeleter {
  void operator()(SplineObject* spline) const { SplineObject::Free(spline); }
};
using OwnedSpline = std::unique_ptr<SplineObject, SplineDeleter>;

using Points = std::vector<LVector>;

using spline_test::SegmentPoints;

// The number of runs of a spline: its segment records, or one for points
// without records.
inline LONG Runs(const SplineObject* spline) {
  if (spline->GetSegmentCount() > 0) return spline->GetSegmentCount();
  return spline->GetPointCount() > 0 ? 1 : 0;
}

inline bool AllFinite(const SplineObject* spline) {
  for (const LVector& p : spline_test::PointsOf(spline)) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

// A straight open run of `count` points from `from` to `to`.
inline Points Straight(const LVector& from, const LVector& to, int count = 5) {
  Points points;
  for (int i = 0; i < count; ++i) points.push_back(from + (to - from) * (static_cast<Real>(i) / (count - 1)));
  return points;
}

class GrowMorphFixture : public ::testing::Test {
 protected:
  // `refused`: plug-in IDs the module may not register (see RegisteredModule).
  explicit GrowMorphFixture(std::initializer_list<LONG> refused = {}) : module_(refused) {}

  static constexpr LONG kFps = 30;
  static constexpr LONG kLastFrame = 90;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeScene(GroMo_EXPerimentSplit::plugin_id_gro)); }

  // The document and an object of `type` at the top of it.
  void MakeScene(LONG type) {
    ASSERT_TRUE(module_.ok());
    doc_ = BaseDocument::Alloc();
    ASSERT_NE(doc_, nullptr);
    hostctl::OpenDocument(doc_);
    hostctl::SetActiveDocument(doc_);
    doc_->SetFps(kFps);
    doc_->SetMinTime(BaseTime(0.0));
    doc_->SetMaxTime(BaseTime(kLastFrame, kFps));
    op_ = BaseObject::Alloc(type);
    ASSERT_NE(op_, nullptr);
    doc_->InsertObject(op_, nullptr, nullptr);
  }

  GroMo_EXPerimentSplit& gen() { return *static_cast<GroMo_EXPerimentSplit*>(op_->GetNodeData()); }
  BaseContainer& bc() { return *op_->GetDataInstance(); }
  void SetFrame(LONG frame) { doc_->SetTime(BaseTime(frame, kFps)); }

  // A child spline after the others: one run, or one segment record per run
  // when `runs` holds several.
  SplineObject* AddChild(const std::vector<Points>& runs, bool closed = false) {
    Points points;
    std::vector<Segment> records;
    for (const Points& run : runs) {
      points.insert(points.end(), run.begin(), run.end());
      records.push_back({static_cast<LONG>(run.size()), closed});
    }
    SplineObject* spline = runs.size() > 1 ? spline_test::MakeSegmented(points, records)
                                           : spline_test::MakeSpline(points, SPLINETYPE_LINEAR, closed);
    if (spline) spline->InsertUnderLast(op_);
    return spline;
  }
  // A child of `count` straight runs of 5 points: run k from (0, 10k, z) to
  // (100, 10k, z).
  SplineObject* AddRunsChild(int count, Real z = 0) {
    std::vector<Points> runs;
    for (int k = 0; k < count; ++k) runs.push_back(Straight(LVector(0, 10.0 * k, z), LVector(100, 10.0 * k, z)));
    return AddChild(runs);
  }

  // The object's output as the host asks for it.
  OwnedSpline Contour() { return OwnedSpline(gen().GetContour(op_, doc_, 0.0, nullptr)); }

  spline_test::SplinePoolGuard pool_;
  RegisteredModule module_;
  BaseDocument* doc_ = nullptr;  // owned by the host's document list
  BaseObject* op_ = nullptr;     // owned by doc_
};

}  // namespace growmorph_test
