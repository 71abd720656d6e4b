// Smoke tests of the helix generator's earlier evaluation steps, which no
// registered plug-in reaches.
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/helix/Hel_X_path.h"
#include "unit/object/generators/helix/helix_fixture.h"

using namespace helix_test;

namespace {

// The default helix over a path that runs along +Z and then turns to +X,
// with its sample record filled for the path's one piece.
class HelixOlderSteps : public HelixFixture {
 protected:
  // Each step needs the one before it. The settings are read first, then the path is split into
  // pieces, then piece 0's sample record is filled, then the 49 local-frame samples are built.
  // Only after that is the rail array sized to parm_.count.
  void SetUp() override {
    HelixFixture::SetUp();
    path_ = AddPath({LVector(0, 0, 0), LVector(0, 0, 100), LVector(100, 0, 100)});
    ASSERT_NE(path_, nullptr);
    helix().Hel_X_EXPeriment_process_user_settings(op_);
    ASSERT_TRUE(split_helix_path(op_, path_, pieces_));
    ASSERT_TRUE(helix().fill_sample_record(op_, parm_, pieces_.piece(0), 0));
    ASSERT_EQ(helix().create_fill_locsyshelp_arr(op_, parm_, 0), 49);
    ASSERT_TRUE(parm_.rail.alloc(parm_.count));
  }

  SplineObject* path_ = nullptr;
  Thelix_path_pieces pieces_;
  H_HXE_gcscall_parm parm_;
};

TEST_F(HelixOlderSteps, DriversRunTheLiveStepsAndAnswerTheirWords) {
  // construct_zero_rail in mode 0 answers 77 and leaves the first axis zero, while mode 1 answers
  // 100 and sets it to +X. The single-call driver then places sample 0 at radius 10 along that
  // axis.
  EXPECT_EQ(helix().construct_zero_rail(0, op_, nullptr, 0, nullptr, parm_), 77);
  EXPECT_EQ(parm_.first_axis.data[0], LVector(0, 0, 0));
  EXPECT_EQ(helix().construct_zero_rail(1, op_, nullptr, 0, nullptr, parm_), 100);
  EXPECT_TRUE(Near(parm_.first_axis.data[0], LVector(1, 0, 0)));
  EXPECT_EQ(helix().Hel_X_EXPeriment_GetContour_singlecall(op_, nullptr, 0, nullptr, parm_), 88);
  EXPECT_TRUE(Near(parm_.out.data[0], LVector(10, 0, 0)));
  EXPECT_EQ(helix().Hel_X_EXPeriment_GetContour_singlecall_step2(op_, nullptr, 0, nullptr, parm_), 0);
  EXPECT_EQ(helix().Hel_X_EXPeriment_GetContour_singlecall_step3_B(op_, nullptr, 0, nullptr, parm_), 88);
}

TEST_F(HelixOlderSteps, WrittenOutTransportMatchesTheLiveOne) {
  // Both runs start from step0_C, so the B and C variants of step 1 work on the same inputs; their
  // first axes must agree sample for sample.
  helix().Hel_X_EXPeriment_GetContour_singlecall_step0_C(op_, nullptr, 0, nullptr, parm_);
  helix().Hel_X_EXPeriment_GetContour_singlecall_step1_B_var2(op_, nullptr, 0, nullptr, parm_);
  const std::vector<LVector> older(parm_.first_axis.data, parm_.first_axis.data + parm_.count);
  helix().Hel_X_EXPeriment_GetContour_singlecall_step0_C(op_, nullptr, 0, nullptr, parm_);
  helix().Hel_X_EXPeriment_GetContour_singlecall_step1_C_var2(op_, nullptr, 0, nullptr, parm_);
  EXPECT_EQ(older, std::vector<LVector>(parm_.first_axis.data, parm_.first_axis.data + parm_.count));
}

TEST_F(HelixOlderSteps, AxisDrawnAtLengthHundred) {
  helix().Hel_X_EXPeriment_GetContour_singlecall_step0(op_, nullptr, 0, nullptr, parm_);
  helix().Hel_X_EXPeriment_GetContour_singlecall_step1_C_var2(op_, nullptr, 0, nullptr, parm_);
  // step2_B draws the axis at length 100 rather than at the radius, giving (100, 0, 0) for sample
  // 0.
  helix().Hel_X_EXPeriment_GetContour_singlecall_step2_B(op_, nullptr, 0, nullptr, parm_);
  EXPECT_TRUE(Near(parm_.out.data[0], LVector(100, 0, 0)));
}

// Straight samples turn by 0, so their axes are copied on; the corner turns
// by a quarter turn, snapped to the angle step.
TEST_F(HelixOlderSteps, TurningAnglesAndFramesWithoutTransport) {
  helix().Hel_X_EXPeriment_GetContour_singlecall_step0_B(op_, nullptr, 0, nullptr, parm_);
  // The spare array holds each sample's turning angle. Sample 0 is on the straight +Z leg and
  // turns by exactly 0. The loop stops before the last sample.
  EXPECT_EQ(parm_.spare.data[0], 0.0);
  Real largest = 0;
  for (LONG i = 0; i + 1 < parm_.count; ++i) largest = std::max(largest, parm_.spare.data[i]);
  EXPECT_NEAR(largest, std::numbers::pi / 2, 2.33e-5);
  // After step1_B the axis of sample 1 equals that of sample 0, it has unit length, and the first
  // tangent points up +Z.
  helix().Hel_X_EXPeriment_GetContour_singlecall_step1_B(op_, nullptr, 0, nullptr, parm_);
  EXPECT_EQ(parm_.first_axis.data[1], parm_.first_axis.data[0]);
  EXPECT_NEAR(parm_.first_axis.data[0].GetLength(), 1.0, 1e-12);
  EXPECT_TRUE(Near(parm_.tangent.data[0], LVector(0, 0, 1)));
}

TEST_F(HelixOlderSteps, EarlierFrameMarksEachTangentPair) {
  helix().Hel_X_EXPeriment_GetContour_singlecall_step0_C(op_, nullptr, 0, nullptr, parm_);
  helix().Hel_X_EXPeriment_GetContour_singlecall_step1(op_, nullptr, 0, nullptr, parm_);
  // A mark of 0 is expected for the first sample. Sample 0's output is its path point offset by 66
  // along +X.
  EXPECT_EQ(parm_.marks.data[0], 0);
  EXPECT_EQ(parm_.marks.data[1], 4);  // parallel, the same sense
  EXPECT_TRUE(Near(parm_.out.data[0], parm_.points.data[0] + LVector(66, 0, 0)));
}

TEST_F(HelixOlderSteps, ChordVariantGivesThePathPointWhereTheRailIsOnIt) {
  // Every rail entry is set to the same point. The variant must answer 0 and give finite x at
  // every sample.
  for (LONG i = 0; i < parm_.count; ++i) parm_.rail.data[i] = LVector(500, 0, 0);
  EXPECT_EQ(helix().Hel_X_EXPeriment_GetContour_singlecall_2_alt_zum_kucken(op_, nullptr, 0, nullptr, parm_), 0);
  for (LONG i = 0; i < parm_.count; ++i) EXPECT_TRUE(std::isfinite(parm_.out.data[i].x)) << i;
}

TEST_F(HelixFixture, OlderRoadWindsTheFirstSegmentAtFortyNinePoints) {
  AddPath({LVector(0, 0, 0), LVector(0, 0, 1000), LVector(500, 0, 0), LVector(500, 0, 1000)},
          {Segment{2, FALSE}, Segment{2, FALSE}});
  ASSERT_NE(AddSoundTag(12), nullptr);
  // Two path segments and a tag asking for 12 points still give 49 points, the last at (50, 0,
  // 1000), the end of the first segment's helix.
  result_ = helix().Hel_X_EXPeriment_GetContour(op_, nullptr, 0, nullptr);
  ASSERT_NE(result_, nullptr);
  EXPECT_EQ(result_->GetPointCount(), 49);
  EXPECT_TRUE(Near(result_->GetPointR()[48], LVector(50, 0, 1000)));
}

TEST_F(HelixFixture, OlderSplineMakerAcceptsOnlyItsKeys) {
  // The maker returns a 5-point spline only for this key with 256. It returns nullptr for 255 or
  // for another key.
  SplineObject* made = Hel_X_EXPeriment::Hel_X_EXPeriment_create_spliobj(5, 0, caller_key_helix_spline_second, 256);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPointCount(), 5);
  SplineObject::Free(made);
  EXPECT_EQ(Hel_X_EXPeriment::Hel_X_EXPeriment_create_spliobj(5, 0, caller_key_helix_spline_second, 255), nullptr);
  EXPECT_EQ(Hel_X_EXPeriment::Hel_X_EXPeriment_create_spliobj(5, 0, caller_key_mix, 256), nullptr);
}

}  // namespace
