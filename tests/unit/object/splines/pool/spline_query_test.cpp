// Length, uniform-parameter points and tangents, matrices and forwarding
// accessors of spline handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostctl/scene_fixture.h"
#include "support/string_print.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using spline_test::MakeSegmented;
using spline_test::MakeSpline;

// Compares each component within eps, 1e-9 by default, because world points pass through rotation
// matrices.
void ExpectNear(const LVector& a, const LVector& b, Real eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Hold binds and claims at pool level, so each spline goes with its handle at the end of the test.
class SplineQueryTest : public ::testing::Test {
 protected:
  // Binds `spline` to `h` with the pool owning it.
  static void Hold(TSplineObjectHandler& h, SplineObject* spline) {
    h.set_spline(spline, 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
  }

  hostctl::SceneGuard scene_guard_;
  spline_test::SplinePoolGuard pool_guard_;
};

// The second argument chooses the space: 1 answers in the object's space and 2 in world space. Any
// other value, such as 3 or 0, answers the zero vector. Here both spaces coincide, and 0.5 of 300
// gives 150.
TEST_F(SplineQueryTest, StraightSplineAnswersByArcLength) {
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{0, 0, 0}, {300, 0, 0}}));
  EXPECT_DOUBLE_EQ(h.GetLength(), 300.0);
  ExpectNear(h.InfoEvalSplinePointUTN(0.5, 1), {150, 0, 0});
  ExpectNear(h.InfoEvalSplinePointUTN(0.5, 2), {150, 0, 0});
  EXPECT_EQ(h.InfoEvalSplinePointUTN(0.5, 3), LVector());
  EXPECT_EQ(h.InfoEvalSplinePointUTN(0.5, 0), LVector());
}

// The edges are 1 and 10 long, and each covers half the natural range. Uniform 0.5 is 5.5 along
// the spline, which is 4.5 into the second edge: 0.5 + 0.45 * 0.5 = 0.725. The noUTN call takes
// 0.5 as natural and lands on the middle point, {1, 0, 0}.
TEST_F(SplineQueryTest, UniformParameterFollowsTheLengthNotThePointCount) {
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{0, 0, 0}, {1, 0, 0}, {11, 0, 0}}));
  EXPECT_DOUBLE_EQ(h.GetLength(), 11.0);
  EXPECT_NEAR(h.wrap_UniformToNatural(0.5), 0.725, 1e-12);
  EXPECT_NEAR(h.InfoEvalUTN(0.5), 0.725, 1e-12);
  ExpectNear(h.InfoEvalSplinePointUTN(0.5, 1), {5.5, 0, 0});
  ExpectNear(h.InfoEvalSplinePoint_noUTN_sollweg(0.5, 1), {1, 0, 0});
}

// Without a spline the handle answers fixed values: length 100 and 0.33333333 for any parameter.
// The tangent call answers 0 and overwrites the direction with {1, 0, 0}, and the matrix is the
// identity.
TEST_F(SplineQueryTest, HandleWithoutSplineGivesTheFixedAnswers) {
  TSplineObjectHandler h;
  EXPECT_EQ(h.GetLength(), 100.0);
  for (Real t : {0.0, 0.5, 1.0}) EXPECT_EQ(h.wrap_UniformToNatural(t), 0.33333333);
  EXPECT_EQ(h.InfoEvalSplinePointUTN(0.5, 1), LVector());
  EXPECT_EQ(h.InfoEvalSplinePointUTN(0.5, 2), LVector());
  LVector dir(7, 7, 7);
  EXPECT_EQ(h.InfoEvalSplineTangentDirectionUTN(0.5, &dir, 0x00), 0);
  EXPECT_EQ(dir, LVector(1, 0, 0));
  EXPECT_EQ(h.GetMg(), LMatrix());
  EXPECT_EQ(h.InitLength(0, nullptr), 0);
  EXPECT_EQ(h.InfoInitLength(), 0);
  h.FreeLength();
}

// Every forwarding accessor answers without a spline instead of reaching the host.
TEST_F(SplineQueryTest, AccessorsWithoutSplineAnswerEmpty) {
  TSplineObjectHandler h;
  EXPECT_EQ(h.GetPointR(), nullptr);
  EXPECT_EQ(h.GetPointW(), nullptr);
  EXPECT_EQ(h.GetTangentR(), nullptr);
  EXPECT_EQ(h.GetTangentW(), nullptr);
  EXPECT_EQ(h.GetSegmentR(), nullptr);
  EXPECT_EQ(h.GetPointCount(), 0);
  EXPECT_EQ(h.GetSegmentCount(1), 0);
  EXPECT_EQ(h.IsClosed(), FALSE);
  EXPECT_EQ(h.docspline_isclosed(), FALSE);
  // The interpolation type falls back to SPLINETYPE_LINEAR, not to an error value.
  EXPECT_EQ(h.GetInterpolationType(), SPLINETYPE_LINEAR);
  EXPECT_EQ(h.GetDataInstance(), nullptr);
  EXPECT_EQ(h.GetData().GetCount(), 0);
  EXPECT_EQ(h.SetData(BaseContainer(), TRUE), FALSE);
  EXPECT_EQ(h.GetName(), String());
  h.SetName("ignored");
  EXPECT_EQ(h.Message(5, nullptr), FALSE);
  EXPECT_EQ(h.GetSplinePoint(0.5, 0, nullptr), LVector());
  EXPECT_EQ(h.GetSplineTangent(0.5, 0, nullptr), LVector());
  EXPECT_EQ(h.GetMl(), LMatrix());
  h.SetMl(MatrixMove({1, 1, 1}), 0);
  // Even with capture asked for, SetMg without a spline leaves matrix_flag unset.
  h.SetMg(MatrixMove({1, 1, 1}), 0, 1);
  EXPECT_EQ(h.matrix_flag, FALSE);
}

// Segment 1 runs from {5, 0, 0} to {5, 5, 0} and is closed, so it has two edges. Natural 0.25 is
// halfway along its first edge, which gives {5, 2.5, 0}.
TEST_F(SplineQueryTest, AccessorsForwardToTheSpline) {
  TSplineObjectHandler h;
  SplineObject* spline = MakeSegmented({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {5, 5, 0}}, {{2, FALSE}, {2, TRUE}});
  Hold(h, spline);
  h.SetName("rail");
  EXPECT_EQ(spline->GetName(), String("rail"));
  EXPECT_EQ(h.GetPointCount(), 4);
  EXPECT_EQ(h.GetSegmentCount(0), 2);
  EXPECT_EQ(h.GetSegmentR()[1].closed, TRUE);
  EXPECT_EQ(h.GetPointR(), spline->GetPointR());
  EXPECT_EQ(h.GetTangentW(), spline->GetTangentW());
  EXPECT_EQ(h.GetDataInstance(), spline->GetDataInstance());
  BaseContainer bc;
  bc.SetBool(SPLINEOBJECT_CLOSED, TRUE);
  EXPECT_EQ(h.SetData(bc, TRUE), TRUE);
  EXPECT_EQ(h.IsClosed(), TRUE);
  EXPECT_EQ(h.GetData().GetBool(SPLINEOBJECT_CLOSED), TRUE);
  ExpectNear(h.GetSplinePoint(0.25, 1, nullptr), {5, 2.5, 0});
}

// A spline without segment records answers 0, unless the argument 1 asks for a single segment to
// be counted.
TEST_F(SplineQueryTest, SegmentCountOfAPlainSplineIsOneOnRequest) {
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(h.GetSegmentCount(1), 1);
  EXPECT_EQ(h.GetSegmentCount(0), 0);
}

// In world space, the rotation of -90 degrees about z turns {0, 10, 0} into {10, 0, 0}. The move
// adds 5 on x and the parent adds 100 on y, giving {15, 100, 0}. For the tangent, mode 0x00 gives
// the raw local direction, and 0x10 gives the world direction normalized to {1, 0, 0}.
TEST_F(SplineQueryTest, WorldAnswersFollowTheObjectAndTheCapturedMatrix) {
  hostctl::SceneFixture scene({hostctl::Obj("parent").Ml(MatrixMove({0, 100, 0}))});
  SplineObject* spline = MakeSpline({{0, 0, 0}, {0, 10, 0}});
  spline->InsertUnder(scene["parent"]);
  spline->SetMl(MatrixMove({5, 0, 0}) * MatrixRotZ(-1.5707963267948966));
  TSplineObjectHandler h;
  Hold(h, spline);
  ExpectNear(h.InfoEvalSplinePointUTN(1, 1), {0, 10, 0});
  ExpectNear(h.InfoEvalSplinePointUTN(1, 2), {15, 100, 0});
  LVector dir;
  EXPECT_EQ(h.InfoEvalSplineTangentDirectionUTN(0.5, &dir, 0x00), 1);
  ExpectNear(dir, {0, 10, 0});
  EXPECT_EQ(h.InfoEvalSplineTangentDirectionUTN(0.5, &dir, 0x10), 1);
  ExpectNear(dir, {1, 0, 0});

  // The parent's matrix when the handle asks for it.
  h.matrix_getter_choice = 1;
  // With matrix_getter_choice 1, only the parent's move applies: {0, 10, 0} + {0, 100, 0}.
  ExpectNear(h.InfoEvalSplinePointUTN(1, 2), {0, 110, 0});
  // A captured matrix wins over the object's.
  h.matrix_getter_choice = 0;
  h.captured_matrix = MatrixMove({0, 0, 7});
  h.matrix_flag = TRUE;
  ExpectNear(h.InfoEvalSplinePointUTN(1, 2), {0, 10, 7});
  // obj2wrld answers the captured matrix while matrix_flag is set.
  EXPECT_EQ(h.obj2wrld(), MatrixMove({0, 0, 7}));
  spline->Remove();
}

// A third argument of 0 only moves the object. With 1, the matrix is also captured on the handle.
TEST_F(SplineQueryTest, SetMgMovesTheObjectAndCapturesOnRequest) {
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{0, 0, 0}, {1, 0, 0}}));
  h.SetMg(MatrixMove({3, 0, 0}), 0, 0);
  EXPECT_EQ(h.get_spline()->GetMg(), MatrixMove({3, 0, 0}));
  EXPECT_EQ(h.matrix_flag, FALSE);
  h.SetMg(MatrixMove({4, 0, 0}), 0, 1);
  EXPECT_EQ(h.matrix_flag, TRUE);
  EXPECT_EQ(h.captured_matrix, MatrixMove({4, 0, 0}));
  h.SetMl(MatrixMove({0, 2, 0}), 0);
  EXPECT_EQ(h.GetMl(), MatrixMove({0, 2, 0}));
}

struct TangentModeCase {
  const char* name;
  LONG mode;
  int answer;
  LVector direction;
};

class TangentModeTest : public SplineQueryTest, public ::testing::WithParamInterface<TangentModeCase> {};

// Only bits above the low ones choose the space; 0x07 and 0x13 behave like 0x00 and 0x10. Rotating
// 90 degrees about y turns the local {0, 0, 4} into world {4, 0, 0}, which normalizes to {1, 0,
// 0}. Mode 0x20 answers 0 and leaves the output alone.
TEST_P(TangentModeTest, HighBitsChooseTheSpace) {
  const TangentModeCase& tc = GetParam();
  TSplineObjectHandler h;
  SplineObject* spline = MakeSpline({{0, 0, 0}, {0, 0, 4}});
  spline->SetMl(MatrixMove({9, 9, 9}) * MatrixRotY(1.5707963267948966));
  Hold(h, spline);
  LVector dir(-1, -1, -1);
  EXPECT_EQ(h.InfoEvalSplineTangentDirectionUTN(0.25, &dir, tc.mode), tc.answer);
  ExpectNear(dir, tc.direction);
}

INSTANTIATE_TEST_SUITE_P(Modes, TangentModeTest,
                         ::testing::Values(TangentModeCase{"local_raw", 0x00, 1, {0, 0, 4}},
                                           TangentModeCase{"low_bits_ignored_local", 0x07, 1, {0, 0, 4}},
                                           TangentModeCase{"world_unit", 0x10, 1, {1, 0, 0}},
                                           TangentModeCase{"low_bits_ignored_world", 0x13, 1, {1, 0, 0}},
                                           TangentModeCase{"unknown_leaves_output", 0x20, 0, {-1, -1, -1}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// All points coincide, so no direction exists. Both modes answer 0 and write {1, 0, 0}.
TEST_F(SplineQueryTest, SplineThatDoesNotMoveHasNoUsableTangent) {
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, SPLINETYPE_CUBIC));
  LVector dir;
  EXPECT_EQ(h.InfoEvalSplineTangentDirectionUTN(0.5, &dir, 0x00), 0);
  EXPECT_EQ(dir, LVector(1, 0, 0));
  EXPECT_EQ(h.InfoEvalSplineTangentDirectionUTN(0.5, &dir, 0x10), 0);
  EXPECT_EQ(dir, LVector(1, 0, 0));
}

// The copy shares the entry and its length data, so b reads a's measurement and never calls the
// failing init. Uniform 0.3 of 10 gives {3, 0, 0}.
TEST_F(SplineQueryTest, HandlesOfOneEntryMeasureOnce) {
  TSplineObjectHandler a;
  Hold(a, MakeSpline({{0, 0, 0}, {10, 0, 0}}));
  TSplineObjectHandler b(a);
  EXPECT_DOUBLE_EQ(a.GetLength(), 10.0);
  // A second measurement would fail now; b reads what a measured.
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataInit, 1);
  EXPECT_DOUBLE_EQ(b.GetLength(), 10.0);
  ExpectNear(b.InfoEvalSplinePointUTN(0.3, 1), {3, 0, 0});
}

// InitLength(1) re-measures the shared data for segment 1 at 40. The next GetLength through either
// handle still answers segment 0's 10, and uniform 0.5 on that segment gives {5, 0, 0}.
TEST_F(SplineQueryTest, SegmentsQueriedAlternatelyKeepTheirOwnAnswers) {
  // Segment 0 is 10 long, segment 1 is 40 long.
  SplineObject* spline =
      MakeSegmented({{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {40, 5, 0}}, {{2, FALSE}, {2, FALSE}});
  TSplineObjectHandler a;
  Hold(a, spline);
  TSplineObjectHandler b(a);
  EXPECT_DOUBLE_EQ(b.GetLength(), 10.0);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(a.InitLength(1, nullptr), 1);
    EXPECT_DOUBLE_EQ(a.find_inlist()->length_data->GetLength(), 40.0);
    EXPECT_DOUBLE_EQ(b.GetLength(), 10.0);
    ExpectNear(b.InfoEvalSplinePointUTN(0.5, 1), {5, 0, 0});
    EXPECT_DOUBLE_EQ(a.GetLength(), 10.0);
  }
}

TEST_F(SplineQueryTest, LengthFreedThroughOneHandleIsMeasuredAgainForAnother) {
  TSplineObjectHandler a;
  Hold(a, MakeSpline({{0, 0, 0}, {0, 8, 0}}));
  TSplineObjectHandler b(a);
  EXPECT_DOUBLE_EQ(b.GetLength(), 8.0);
  // FreeLength clears the length data shared by both handles, so b's next query measures again: 8
  // long, and 0.25 of it is {0, 2, 0}.
  a.FreeLength();
  EXPECT_EQ(a.find_inlist()->length_data, nullptr);
  EXPECT_DOUBLE_EQ(b.GetLength(), 8.0);
  ExpectNear(b.InfoEvalSplinePointUTN(0.25, 1), {0, 2, 0});
  // After the last release of the entry an unbound handle has the fixed answers.
  b.delete_spline();
  EXPECT_EQ(b.GetLength(), 100.0);
  EXPECT_EQ(b.wrap_UniformToNatural(0.25), 0.33333333);
}

// A refused length-data allocation does not stop the bind. Each query made while the allocation
// fails falls back: the parameter passes through unchanged, the length is 100, and InitLength
// answers 0.
TEST_F(SplineQueryTest, WithoutLengthDataTheHandleMapsToTheNaturalParameterAndRetries) {
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataAlloc, 1);
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{0, 0, 0}, {1, 0, 0}, {11, 0, 0}}));
  EXPECT_EQ(h.find_inlist()->length_data, nullptr);
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataAlloc, 1);
  EXPECT_EQ(h.wrap_UniformToNatural(0.5), 0.5);
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataAlloc, 1);
  EXPECT_EQ(h.GetLength(), 100.0);
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataAlloc, 1);
  EXPECT_EQ(h.InitLength(0, nullptr), 0);
  // Once the host has length data again the next query measures.
  EXPECT_DOUBLE_EQ(h.GetLength(), 11.0);
  EXPECT_NEAR(h.wrap_UniformToNatural(0.5), 0.725, 1e-12);
}

TEST_F(SplineQueryTest, FailedMeasurementIsTriedAgain) {
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{0, 0, 0}, {6, 0, 0}}));
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataInit, 1);
  // A failed init answers 0 and leaves length_ready FALSE, so GetLength measures again and sets
  // it.
  EXPECT_EQ(h.InfoInitLength(), 0);
  EXPECT_EQ(h.find_inlist()->length_ready, FALSE);
  EXPECT_DOUBLE_EQ(h.GetLength(), 6.0);
  EXPECT_EQ(h.find_inlist()->length_ready, TRUE);
}

// One point gives a measured length of 0.0, not the fallback 100, and every parameter lands on
// that point.
TEST_F(SplineQueryTest, SinglePointSplineHasNoLength) {
  TSplineObjectHandler h;
  Hold(h, MakeSpline({{4, 4, 4}}));
  EXPECT_EQ(h.InfoInitLength(), 0);
  EXPECT_EQ(h.GetLength(), 0.0);
  ExpectNear(h.InfoEvalSplinePointUTN(0.7, 1), {4, 4, 4});
}

}  // namespace
