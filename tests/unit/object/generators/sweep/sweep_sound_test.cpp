// The sweep generator and its sound variation tag: the blend of the varied
// parameters with the tag's targets, and the value groups handed to the tag.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>
#include <cstdint>

#include "hostctl/custom_data.h"
#include "hostctl/host.h"
#include "hostctl/scene_fixture.h"
#include "object/framework/gravitation_usercurve.h"
#include "support/param_name.h"
#include "unit/object/generators/sweep/sweep_fixture.h"

namespace {

using hostctl::Obj;

// A sweep in a document at frame 0 of 30 fps, with one sound tag double.
class SweepBlendTest : public sweep_test::SweepFixture {
 protected:
  // The base fixture's SetUp runs first. The scene fixture then builds a document holding one
  // sweep, named "S", and that sweep becomes op_ in place of any object the base made. Each ASSERT
  // ends SetUp early on failure, so a test body never runs without both the object and the sound
  // tag double.
  void SetUp() override {
    SweepFixture::SetUp();
    scene_fixture_ = std::make_unique<hostctl::SceneFixture>(
        std::vector<hostctl::ObjectSpec>{Obj("S", SuperSweep_EXPeriment::plugin_id)});
    ASSERT_TRUE(scene_fixture_->ok());
    op_ = (*scene_fixture_)["S"];
    tag_ = AddSoundTag(op_);
    ASSERT_NE(tag_, nullptr);
  }
  void TearDown() override { scene_fixture_.reset(); }

  // sweep() reaches the generator behind op_. own() and target() are the object's and the tag's
  // containers. program() holds the answers the tag double gives when the blend asks it.
  SuperSweep_EXPeriment& sweep() { return SweepOf(op_); }
  BaseContainer& own() { return *op_->GetDataInstance(); }
  BaseContainer& target() { return *tag_->GetDataInstance(); }
  sound_test::SoundProgram& program() { return ProgramOf(tag_); }
  void Blend() { sweep().SuperSweep_EXPeriment_blend_with_soundtag(op_); }

  std::unique_ptr<hostctl::SceneFixture> scene_fixture_;
  BaseObject* op_ = nullptr;
  BaseTag* tag_ = nullptr;
};

// One varied parameter through the blend: its record {own, tag, lambda, value}.
struct BlendCase {
  const char* name;
  LONG id;
  bool real;
  double own;
  double target;
  double lambda;
  Bool on;
  Bool can_compute;
  int ok;
  double want_tag;
  double want_lambda;
  double want_value;
};

class SweepBlendTableTest : public SweepBlendTest, public ::testing::WithParamInterface<BlendCase> {};

// The record is picked by id: 310200 checks size_a and any other real id checks mask_threshold;
// 306100 checks range_a_random and any other long id checks range_a_from. Reals compare within a
// few ulps because the value is computed, for example 100 * (1 - 0.5) + 0 * 0.5 = 50.
TEST_P(SweepBlendTableTest, RecordEndsAsExpected) {
  const BlendCase& tc = GetParam();
  if (tc.real) {
    own().SetReal(tc.id, tc.own);
    target().SetReal(tc.id, tc.target);
  } else {
    own().SetLong(tc.id, static_cast<LONG>(tc.own));
    target().SetLong(tc.id, static_cast<LONG>(tc.target));
  }
  target().SetBool(340400, tc.on);
  program().lambda = tc.lambda;
  program().can_compute = tc.can_compute;
  program().ok = tc.ok;
  Blend();
  if (tc.real) {
    const Tvari_real& r = tc.id == 310200 ? sweep().parms.size_a : sweep().parms.mask_threshold;
    EXPECT_EQ(r.own, tc.own);
    EXPECT_EQ(r.tag, tc.want_tag);
    EXPECT_EQ(r.lambda, tc.want_lambda);
    EXPECT_DOUBLE_EQ(r.value, tc.want_value);
  } else {
    const Tvari_long& r = tc.id == 306100 ? sweep().parms.range_a_random : sweep().parms.range_a_from;
    EXPECT_EQ(r.own, tc.own);
    EXPECT_EQ(r.tag, tc.want_tag);
    EXPECT_EQ(r.lambda, tc.want_lambda);
    EXPECT_EQ(r.value, tc.want_value);
  }
}

// Whenever the tag takes part, tag holds the target and lambda the sound's value. A tag that is
// switched off, cannot compute, or has no value leaves tag equal to own, lambda 0 and value equal
// to own.
INSTANTIATE_TEST_SUITE_P(
    Blends, SweepBlendTableTest,
    ::testing::Values(
        // 3 * 1 + 0.000001 truncates to 3.
        BlendCase{"LongAllTheWay", 306100, false, 0, 3, 1.0, TRUE, TRUE, TRUE, 3, 1.0, 3},
        // 1.500001 truncates to 1.
        BlendCase{"LongHalfwayTruncates", 306200, false, 1, 2, 0.5, TRUE, TRUE, TRUE, 2, 0.5, 1},
        BlendCase{"RealHalfway", 310200, true, 100, 0, 0.5, TRUE, TRUE, TRUE, 0, 0.5, 50},
        BlendCase{"SwitchedOff", 310200, true, 100, 0, 0.5, FALSE, TRUE, TRUE, 100, 0, 100},
        BlendCase{"CannotCompute", 306200, false, 1, 2, 1.0, TRUE, FALSE, TRUE, 1, 0, 1},
        BlendCase{"NoValueAtThisTime", 305450, true, 0.5, 1.0, 1.0, TRUE, TRUE, FALSE, 0.5, 0, 0.5}),
    ParamName());

// The first tag is switched off. If the second were asked, its 0 with lambda 1 would pull size_a
// from 100 to 0. size_a stays 100 and the second double records no question, which shows that only
// the first tag of the type is consulted.
TEST_F(SweepBlendTest, OnlyTheFirstTagOfItsTypeIsAsked) {
  target().SetBool(340400, FALSE);
  BaseTag* second = AddSoundTag(op_);
  ASSERT_NE(second, nullptr);
  second->GetDataInstance()->SetReal(310200, 0.0);
  ProgramOf(second).lambda = 1.0;
  Blend();
  EXPECT_EQ(sweep().parms.size_a.value, 100.0);
  EXPECT_EQ(ProgramOf(second).can_compute_asked, 0);
  EXPECT_TRUE(ProgramOf(second).times_asked.empty());
}

// Frame 15 at 30 fps is 0.5 seconds. The tag is asked once whether it can compute and once for its
// value at that time.
TEST_F(SweepBlendTest, TheTagIsAskedAtTheCurrentFrameInSeconds) {
  scene_fixture_->doc()->SetTime(BaseTime(15, 30));
  Blend();
  EXPECT_EQ(program().times_asked, std::vector<double>{0.5});
  EXPECT_EQ(program().can_compute_asked, 1);
}

// second points at the tag container's own curve, not at a copy, and mix takes the sound's lambda.
// Evaluation weighs the first curve by 1 - mix and the second by mix: 0.75 * 1.0 + 0.25 * 0.2 =
// 0.8.
TEST_F(SweepBlendTest, CurvesBlendTowardsTheTagsCurve) {
  StoreLineCurve(target(), 311220, 0.2, 0.2);
  program().lambda = 0.25;
  Blend();
  T_two_UserSpline& curve = sweep().parms.size_a_curve;
  EXPECT_EQ(curve.second, container_curve(&target(), 311220));
  EXPECT_EQ(curve.mix, 0.25);
  // At x = 0 the object's curve is 1.0.
  EXPECT_NEAR(evaluate_SplineData(curve, 0.0, 0).y, 0.75 * 1.0 + 0.25 * 0.2, 1e-12);
}

// A tag whose container lacks a curve leaves the pair on the object's curve.
TEST_F(SweepBlendTest, ATagWithoutTheCurveKeepsTheObjectsCurve) {
  // With the pair's second curve equal to its first, any lambda (here 0.7) leaves the object's
  // curve values unchanged: 0 at x 0.25 and 1 at x 0.
  target().RemoveData(311220);
  program().lambda = 0.7;
  Blend();
  T_two_UserSpline& curve = sweep().parms.size_a_curve;
  EXPECT_EQ(curve.second, curve.first);
  EXPECT_NEAR(evaluate_SplineData(curve, 0.25, 0).y, 0.0, 1e-9);
  EXPECT_NEAR(evaluate_SplineData(curve, 0.0, 0).y, 1.0, 1e-9);
}

// The test runs a whole evaluation, not only the blend, so that the density table is built from
// whatever curve the pair ends with.
TEST_F(SweepBlendTest, TheDensityCurveIsNeverBlended) {
  // Taken from the tag, this ramp would space the table unevenly.
  StoreLineCurve(target(), 305200, 0.0, 1.0);
  program().lambda = 1.0;
  BaseObject* output = sweep().GetVirtualObjects(op_, nullptr);
  BaseObject::Free(output);  // the host's to keep
  // Even with lambda 1 the pair still holds the object's curve, and entry 49 of the table lies at
  // 49/98 = 0.5.
  EXPECT_EQ(sweep().parms.density_curve.second, sweep().parms.density_curve.first);
  EXPECT_NEAR(sweep().density_table[49], 49 / 98.0, 1e-12);
}

// --- Value groups handed to the tag ---

class SweepValueGroupTest : public sweep_test::SweepObjectFixture {};

// Each kind fills its own group from the container's current values, never from the blend records,
// as the 99 left in range_a_to shows. Fields the test does not set come from the container as the
// fixture left it. Fields of other groups keep the fresh record's zero or null. Curves are handed
// over as copies: a different pointer with equal contents.
TEST_F(SweepValueGroupTest, EachKindFillsItsGroupFromTheContainersValues) {
  bc().SetLong(306250, 4);
  bc().SetReal(321000, 0.125);
  bc().SetReal(310700, 2.5);
  // What an earlier blend left in the records is not handed over.
  sweep().parms.range_a_to.value = 99;
  SoundVarTag_Part_modify_values values;
  EXPECT_EQ(sweep().call_fromtag_get_varidaten(op_, values, 1), 0);
  EXPECT_EQ(values.range_a_to, 4);
  EXPECT_EQ(values.evaluation_switch, 9);
  EXPECT_EQ(values.density_phase_offset, 0.0);
  EXPECT_EQ(values.density_curve, nullptr);
  EXPECT_EQ(sweep().call_fromtag_get_varidaten(op_, values, 2), 0);
  EXPECT_EQ(values.density_phase_offset, 0.125);
  EXPECT_EQ(values.mask_threshold, 0.5);
  ASSERT_NE(values.density_curve, nullptr);
  EXPECT_NE(values.density_curve, container_curve(&bc(), 305200));  // a copy
  EXPECT_TRUE(values.density_curve->Equals(*container_curve(&bc(), 305200)));
  EXPECT_EQ(values.size_a_curve, nullptr);
  EXPECT_EQ(sweep().call_fromtag_get_varidaten(op_, values, 3), 0);
  EXPECT_EQ(values.turn, 2.5);
  EXPECT_EQ(values.angle_range, sweep().parms.angle_range.own);
  ASSERT_NE(values.size_b_curve, nullptr);
  EXPECT_TRUE(values.size_b_curve->Equals(*container_curve(&bc(), 311320)));
}

// Kinds outside 1 to 3 still answer 0, but they write nothing into the record, so preset fields
// and the null curve survive.
TEST_F(SweepValueGroupTest, AnotherKindLeavesTheRecordUntouched) {
  SoundVarTag_Part_modify_values values;
  values.range_a_to = 77;
  values.size_a = 1.5;
  for (LONG kind : {0, 4, -1}) EXPECT_EQ(sweep().call_fromtag_get_varidaten(op_, values, kind), 0);
  EXPECT_EQ(values.range_a_to, 77);
  EXPECT_EQ(values.size_a, 1.5);
  EXPECT_EQ(values.mask_curve, nullptr);
}

// Refilling a record frees the copies it held; the record frees the last ones.
TEST_F(SweepValueGroupTest, RepeatedRequestsLeaveNoCurveCopiesBehind) {
  // A baseline of live custom data and host blocks is taken before any request.
  const std::int64_t custom_start = hostctl::LiveCustomData();
  const std::int64_t blocks_start = hostctl::GetAllocStats().live_blocks;
  {
    SoundVarTag_Part_modify_values values;
    for (int k = 0; k < 1000; ++k) {
      // After 1000 rounds of kinds 2 and 3 only four copies are alive. Each refill therefore frees
      // the copies it replaces. Moving the record hands over the curve pointers and nulls the
      // source, so only one record frees them when the scope closes.
      sweep().call_fromtag_get_varidaten(op_, values, 2);
      sweep().call_fromtag_get_varidaten(op_, values, 3);
    }
    EXPECT_EQ(hostctl::LiveCustomData(), custom_start + 4);
    SoundVarTag_Part_modify_values moved = std::move(values);
    EXPECT_EQ(values.mask_curve, nullptr);
    EXPECT_NE(moved.mask_curve, nullptr);
  }
  EXPECT_EQ(hostctl::LiveCustomData(), custom_start);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, blocks_start);
}

}  // namespace
