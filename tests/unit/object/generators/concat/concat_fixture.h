// A concatenation generator in a document, with the children a test puts
// under it. The module is registered as at start-up, and then the generator
// and a programmable double of its sound tag, which the module itself never
// registers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/concat/addspli_ids.h"
#include "object/module/gravitation_register.h"
#include "object/generators/concat/soundvartag_addspli.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace concat_test {

inline constexpr LONG kGenerator = plugin_ids::concatenation_generator;
inline constexpr LONG kSoundTag = plugin_ids::sound_tag_1028516;
inline constexpr LONG kRegistrationKey = 44;

// The concatenation tag with answers a test sets: whether it can compute, its
// value and whether the sound covers the time.
class SoundTagDouble : public SoundVarTag_AddSpli {
 public:
  static NodeData* Alloc() { return new (std::nothrow, __LINE__, __FILE__) SoundTagDouble; }
  Bool objcall_checkcancompute(BaseObject*, long, long) override {
    ++compute_questions;
    return can_compute;
  }
  double objcall_get_soundlambda(BaseObject*, double, int& ok, long, long) override {
    ok = valid;
    return lambda;
  }

  static inline Bool can_compute = TRUE;
  static inline double lambda = 1.0;
  static inline int valid = TRUE;
  static inline int compute_questions = 0;
  static void Reset() {
    can_compute = TRUE;
    lambda = 1.0;
    valid = TRUE;
    compute_questions = 0;
  }
};

// What a test process does to make the class work: the generator's key and
// the tag double.
inline bool RegisterConcatenation() {
  SoundTagDouble::Reset();
  return HRegCaller_4_splineobj_base(kRegistrationKey).regist(0) &&
         RegisterTagPlugin(kSoundTag, String("Concatenation sound double"), 0, &SoundTagDouble::Alloc,
                           String("Tplug3_0"), nullptr, 0);
}

using spline_test::Near;
using spline_test::SegmentPoints;

inline bool AllFinite(const std::vector<LVector>& points) {
  for (const LVector& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

class ConcatFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    ASSERT_TRUE(RegisterConcatenation());
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<hostctl::ObjectSpec>{hostctl::Obj("G", kGenerator)});
    ASSERT_TRUE(scene_->ok());
    op_ = (*scene_)["G"];
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { scene_.reset(); }

  AddSpli_EXPeriment& generator() { return *static_cast<AddSpli_EXPeriment*>(op_->GetNodeData()); }
  BaseContainer& settings() { return *op_->GetDataInstance(); }

  // A linear spline child after the others, placed by `ml` under `parent`
  // (the generator when null).
  SplineObject* AddSpline(const std::vector<LVector>& points, const std::vector<Segment>& segments = {},
                          const LMatrix& ml = LMatrix(), BaseObject* parent = nullptr) {
    SplineObject* spline = segments.empty() ? spline_test::MakeSpline(points)
                                            : spline_test::MakeSegmented(points, segments);
    if (!spline) return nullptr;
    spline->SetMl(ml);
    spline->InsertUnderLast(parent ? parent : op_);
    return spline;
  }
  // A straight single-segment child from `from` to `to`.
  SplineObject* AddLine(const LVector& from, const LVector& to, const LMatrix& ml = LMatrix()) {
    return AddSpline({from, to}, {}, ml);
  }
  // A child that no spline can be made of.
  BaseObject* AddNull(BaseObject* parent = nullptr) {
    BaseObject* null = BaseObject::Alloc(HOST_OBJECT_NULL);
    if (null) null->InsertUnderLast(parent ? parent : op_);
    return null;
  }

  // The generator's output as the host keeps it; null without output.
  SplineObject* Evaluate() {
    hostctl::EvaluateGenerator(op_);
    BaseObject* cache = op_->GetCache();
    return cache && cache->IsInstanceOf(HOST_OBJECT_SPLINE) ? static_cast<SplineObject*>(cache) : nullptr;
  }

  // A sound tag (the double) after the object's other tags, switched on or
  // off, with the given target values.
  BaseTag* AddSoundTag(Bool on, LONG count = 66) {
    BaseTag* last = op_->GetFirstTag();
    while (last && last->GetNext()) last = last->GetNext();
    BaseTag* tag = op_->MakeTag(kSoundTag, last);
    if (!tag) return nullptr;
    tag->GetDataInstance()->SetBool(concat_tag_on_switch, on);
    tag->GetDataInstance()->SetLong(concat_point_count, count);
    return tag;
  }

  spline_test::SplinePoolGuard pool_;
  RegisteredModule module_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
  BaseObject* op_ = nullptr;
};

}  // namespace concat_test
