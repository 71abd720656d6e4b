// A helix generator out of any document, with the paths and rails a test puts
// under it, and the module registered with a programmable sound tag double in
// place of the helix's sound variation tag.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/Hel_X_ids.h"
#include "object/generators/helix/soundvartag_hel_x.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace helix_test {

// The helix sound tag with answers a test sets: whether it can compute, its
// value and whether the sound covers the time.
class SoundTagDouble : public SoundVarTag_Hel_X {
 public:
  static NodeData* Alloc() { return new (std::nothrow, __LINE__, __FILE__) SoundTagDouble; }
  Bool objcall_checkcancompute(BaseObject*, long, long) override { return can_compute; }
  double objcall_get_soundlambda(BaseObject*, double, int& ok, long, long) override {
    ok = valid;
    return lambda;
  }

  static inline Bool can_compute = TRUE;
  static inline double lambda = 1.0;
  static inline int valid = TRUE;
  static void Reset() {
    can_compute = TRUE;
    lambda = 1.0;
    valid = TRUE;
  }
};

// Registers the double under the helix tag's ID: the module's own
// registration of that ID is then refused as taken.
inline bool RegisterSoundTagDouble() {
  SoundTagDouble::Reset();
  return RegisterTagPlugin(plugin_ids::sound_tag_helix, String("Helix sound double"), 0, &SoundTagDouble::Alloc,
                           String("Tpluga_0"), nullptr, 0);
}

using spline_test::Near;
using spline_test::SegmentPoints;

class HelixFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    ASSERT_TRUE(RegisterSoundTagDouble());
    op_ = BaseObject::Alloc(Hel_X_EXPeriment::plugin_id);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override {
    SplineObject::Free(result_);
    BaseObject::Free(op_);
  }

  Hel_X_EXPeriment& helix() { return *static_cast<Hel_X_EXPeriment*>(op_->GetNodeData()); }
  BaseContainer& settings() { return *op_->GetDataInstance(); }

  // A linear spline child after the generator's other children.
  SplineObject* AddPath(const std::vector<LVector>& points, const std::vector<Segment>& segments = {},
                        bool closed = false) {
    SplineObject* spline = segments.empty() ? spline_test::MakeSpline(points, SPLINETYPE_LINEAR, closed)
                                            : spline_test::MakeSegmented(points, segments);
    if (spline) spline->InsertUnderLast(op_);
    return spline;
  }
  // The straight path from the origin to (0, 0, 1000).
  SplineObject* AddStraightPath() { return AddPath({LVector(0, 0, 0), LVector(0, 0, 1000)}); }

  // The generator's output, kept for the test's end.
  SplineObject* Evaluate() {
    SplineObject::Free(result_);
    result_ = helix().GetContour(op_, nullptr, 0, nullptr);
    return result_;
  }
  // A helix sound tag (the double) on the generator, switched on, with the
  // given target count.
  BaseTag* AddSoundTag(LONG count) {
    BaseTag* tag = op_->MakeTag(plugin_ids::sound_tag_helix);
    if (!tag) return nullptr;
    tag->GetDataInstance()->SetBool(helix_tag_on_switch, TRUE);
    tag->GetDataInstance()->SetLong(helix_point_count, count);
    return tag;
  }

  spline_test::SplinePoolGuard pool_;
  // The double takes the place of the module's own helix sound tag.
  RegisteredModule module_{plugin_ids::sound_tag_helix};
  BaseObject* op_ = nullptr;
  SplineObject* result_ = nullptr;
};

}  // namespace helix_test
