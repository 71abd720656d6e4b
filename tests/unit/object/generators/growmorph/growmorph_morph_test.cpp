// Morph mode: the switched-on children form a sequence, the document time
// and the sequence curve pick a neighbouring pair, and the pair's grown
// segments are blended point by point.
#include <gtest/gtest.h>

#include <cmath>

#include "hostctl/scene.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinetransform.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/growmorph/growmorph_fixture.h"

namespace {

using param_print::PrintTo;
using growmorph_test::AllFinite;
using growmorph_test::GrowMorphFixture;
using growmorph_test::OwnedSpline;
using growmorph_test::Points;
using growmorph_test::Runs;
using growmorph_test::SegmentPoints;
using growmorph_test::Straight;
using namespace gromo_ids;

// The blend at the last frame: child N - 2 towards child N - 1.
Real LastFrameBlend(int n) { return 0.99999999 * (n - 1) - (n - 2); }

// Straight children along x from 0 to 100 at heights y = 0, 30, 90, ...: the
// blend of a pair shows in y alone.
class MorphTest : public GrowMorphFixture {
 protected:
  // Every run lies at height y, with run k at z = 100k. A blend between two such children
  // therefore changes y only, and segments can be told apart by z.
  SplineObject* AddFlatChild(Real y, int runs = 1) {
    std::vector<Points> lines;
    for (int k = 0; k < runs; ++k) lines.push_back(Straight(LVector(0, y, 100.0 * k), LVector(100, y, 100.0 * k)));
    return AddChild(lines);
  }
  // The heights of every point of the result.
  static std::vector<Real> Heights(const SplineObject* spline) {
    std::vector<Real> ys;
    for (const LVector& p : spline_test::PointsOf(spline)) ys.push_back(p.y);
    return ys;
  }
  // Asserts that there are points first, so an empty result cannot pass the height check
  // vacuously.
  static void ExpectAllAt(const SplineObject* spline, Real y) {
    ASSERT_GT(spline->GetPointCount(), 0);
    for (Real got : Heights(spline)) EXPECT_NEAR(got, y, 1e-6);
  }
};

// At frame 0 the blend is 0: the first child grown, 7 points at height 0 ending at x = 100.
TEST_F(MorphTest, AtTheFirstFrameItIsTheFirstChildGrown) {
  AddFlatChild(0);
  AddFlatChild(30);
  AddFlatChild(90);
  SetFrame(0);
  auto out = Contour();
  ASSERT_EQ(out->GetPointCount(), 7);
  ExpectAllAt(out.get(), 0);
  EXPECT_NEAR(out->GetPointR()[6].x, 100, 1e-6);
}

// With three children at frame 90, f = 0.99999999·2 − 1 = 0.99999998. The height is then 30 + 60·f
// ≈ 89.9999988, which stays under 90.
TEST_F(MorphTest, AtTheLastFrameItBlendsTheLastPairNeverTheLastChildAlone) {
  AddFlatChild(0);
  AddFlatChild(30);
  AddFlatChild(90);
  SetFrame(kLastFrame);
  auto out = Contour();
  const Real f = LastFrameBlend(3);
  ExpectAllAt(out.get(), (1 - f) * 30 + f * 90);
  EXPECT_LT(Heights(out.get())[0], 90.0);
}

// Frame 45 of 90 with two children gives 0.99999999 · 0.5 · 100 ≈ 49.9999995.
TEST_F(MorphTest, HalfwayThroughTwoChildrenItIsTheirMiddle) {
  AddFlatChild(0);
  AddFlatChild(100);
  SetFrame(45);
  ExpectAllAt(Contour().get(), 0.99999999 * 0.5 * 100);
}

// With the middle child off, the sequence is (0, 100). The last frame then gives LastFrameBlend(2)
// = 0.99999999 of the way to 100.
TEST_F(MorphTest, ASwitchedOffChildIsNoPartOfTheSequence) {
  AddFlatChild(0);
  AddFlatChild(50)->SetDeformMode(FALSE);
  AddFlatChild(100);
  SetFrame(kLastFrame);
  ExpectAllAt(Contour().get(), LastFrameBlend(2) * 100);
}

// At frame 45 the single segment of the first child blends with each of the three of the second.
// Segment s then sits at y = f·60 and z = f·100s, because the second child's run s lies at z =
// 100s.
TEST_F(MorphTest, ChildrenOfOneAndThreeSegmentsGiveThreeSegments) {
  AddFlatChild(0, 1);
  AddFlatChild(60, 3);
  SetFrame(45);
  auto out = Contour();
  ASSERT_EQ(Runs(out.get()), 3);
  const Real f = 0.99999999 * 0.5;
  for (LONG s = 0; s < 3; ++s) {
    const Points points = SegmentPoints(out.get(), s);
    ASSERT_EQ(points.size(), 7u) << s;
    // The one segment blended with each of the three: z moves towards 100 s.
    EXPECT_NEAR(points[0].y, f * 60, 1e-6) << s;
    EXPECT_NEAR(points[0].z, f * 100 * s, 1e-6) << s;
  }
}

// At frame 0 the one-segment pair (0, 20) is active. The output still has the three segments of
// the widest child, each a copy of segment 0.
TEST_F(MorphTest, WhileTheFirstPairIsActiveTheCommonCountStillHolds) {
  AddFlatChild(0, 1);
  AddFlatChild(20, 1);
  AddFlatChild(60, 3);
  SetFrame(0);
  auto out = Contour();
  ASSERT_EQ(Runs(out.get()), 3);
  for (LONG s = 1; s < 3; ++s) EXPECT_EQ(SegmentPoints(out.get(), s), SegmentPoints(out.get(), 0)) << s;
}

// The second child is off, which leaves a single child. Morph mode must then give exactly the
// grow-mode points and both runs.
TEST_F(MorphTest, OneUsableChildIsGrownAsInGrowMode) {
  AddFlatChild(40, 2);
  AddFlatChild(80)->SetDeformMode(FALSE);
  SetFrame(kLastFrame);
  auto morphed = Contour();
  bc().SetBool(sequence_on, FALSE);
  auto grown = Contour();
  EXPECT_EQ(spline_test::PointsOf(morphed.get()), spline_test::PointsOf(grown.get()));
  EXPECT_EQ(Runs(morphed.get()), 2);
}

// Two closed squares blended halfway keep one closed segment of 6 points. The last point must
// differ from the first, so the start is not repeated.
TEST_F(MorphTest, ClosedChildrenKeepOneClosedSegmentWithoutRepeatedPoints) {
  const Points square = {LVector(0, 0, 0), LVector(100, 0, 0), LVector(100, 100, 0), LVector(0, 100, 0)};
  AddChild({square}, true);
  AddChild({square}, true);
  bc().SetLong(closure, closure_closed);
  SetFrame(45);
  auto out = Contour();
  ASSERT_EQ(Runs(out.get()), 1);
  EXPECT_TRUE(out->GetDataInstance()->GetBool(SPLINEOBJECT_CLOSED));
  const Points points = SegmentPoints(out.get(), 0);
  ASSERT_EQ(points.size(), 6u);
  EXPECT_NE(points.back(), points.front());
}

// A document of one frame is at the start of its time: u = 0. A falling
// sequence curve turns that into the far end of the sequence; without a curve
// the time fraction is the position itself.
struct OneFrameCase {
  const char* name;
  bool falling_curve;
  Real share;
};

class OneFrameTest : public MorphTest, public ::testing::WithParamInterface<OneFrameCase> {};

TEST_P(OneFrameTest, IsAtTheStartOfItsTime) {
  AddFlatChild(0);
  AddFlatChild(100);
  // Removes the stored curve so the NoCurve case has none; the falling case stores its own.
  bc().RemoveData(sequence_curve);
  if (GetParam().falling_curve) {
    SplineData* falling = SplineData::Alloc();
    ASSERT_NE(falling, nullptr);
    falling->InsertKnot(0, 1.0);
    falling->InsertKnot(1, 0.0);
    falling->MakeLinearSpline_tinkered0(-1);
    bc().SetData(sequence_curve, GeData(*falling));
    SplineData::Free(falling);
  }
  // A maximum time of 0 makes the document one frame long, so frame 0 is both its start and its
  // end.
  doc_->SetMaxTime(BaseTime(0.0));
  SetFrame(0);
  auto out = Contour();
  ASSERT_TRUE(AllFinite(out.get()));
  ExpectAllAt(out.get(), 0.99999999 * GetParam().share * 100);
}

INSTANTIATE_TEST_SUITE_P(Curves, OneFrameTest,
                         ::testing::Values(OneFrameCase{"FallingCurve", true, 1.0},
                                           OneFrameCase{"NoCurve", false, 0.0}),
                         ParamName());

struct TimingCase {
  const char* name;
  LONG mode;
  Real start;
  Real stop;
  LONG frame;
  Real share;  // of the way from the first child to the second
};

class MorphTimingTest : public MorphTest, public ::testing::WithParamInterface<TimingCase> {};

// The expected shares fit a window from frame 30 to frame 60 at 30 fps, as traced on the cases
// below.
TEST_P(MorphTimingTest, TheTimingWindowDrivesTheSequence) {
  const TimingCase& tc = GetParam();
  AddFlatChild(0);
  AddFlatChild(100);
  bc().SetLong(timing_mode, tc.mode);
  bc().SetReal(timing_start, tc.start);
  bc().SetReal(timing_stop, tc.stop);
  SetFrame(tc.frame);
  ExpectAllAt(Contour().get(), 0.99999999 * tc.share * 100);
}

// With clamping, frame 15 lies before the window (share 0), 45 is its middle (0.5) and 75 lies
// after it (1). With looping, frame 75 wraps to the window's middle. The swapped window at frame
// 45 expects 0.5. With no timing, frame 30 of 90 gives 1/3.
INSTANTIATE_TEST_SUITE_P(Windows, MorphTimingTest,
                         ::testing::Values(TimingCase{"ClampBeforeTheWindow", 40, 1.0, 2.0, 15, 0.0},
                                           TimingCase{"ClampInsideTheWindow", 40, 1.0, 2.0, 45, 0.5},
                                           TimingCase{"ClampAfterTheWindow", 40, 1.0, 2.0, 75, 1.0},
                                           TimingCase{"LoopAfterTheWindow", 50, 1.0, 2.0, 75, 0.5},
                                           TimingCase{"SwappedWindowIsIgnored", 40, 2.0, 1.0, 45, 0.5},
                                           TimingCase{"NoTiming", 30, 1.0, 2.0, 30, 1.0 / 3}),
                         ParamName());

// With the children shown, every switched-on child is a dependence, in child order; the
// switched-off one is not.
TEST_F(MorphTest, ShownChildrenAreAllDependences) {
  bc().SetBool(show_children, TRUE);
  SplineObject* a = AddFlatChild(0);
  AddFlatChild(20)->SetDeformMode(FALSE);
  SplineObject* c = AddFlatChild(40);
  Contour();
  EXPECT_EQ(hostctl::DependenceList(*op_), (std::vector<BaseObject*>{a, c}));
}

// A thousand segments per child, with the second child moved 7 along z. Each output segment must
// equal, point for point, spline_morph of the pair grown on its own. The ASSERT stops at the first
// segment that differs.
TEST_F(MorphTest, EverySegmentOfALongMorphIsTheMorphOfItsGrownPair) {
  constexpr int kSegments = 1000;
  AddFlatChild(0, kSegments);
  AddFlatChild(50, kSegments)->SetMl(MatrixMove(LVector(0, 0, 7)));
  SetFrame(45);
  auto out = Contour();
  ASSERT_EQ(Runs(out.get()), kSegments);
  const Real f = 0.99999999 * 0.5;
  // The grown pair the object blends, grown the same way.
  TSplineObjectHandler first, second;
  // Fetches each child as a real spline with its matrix relative to op_, then grows it alone with
  // a count of 1. This gives the pair the object should have blended.
  ASSERT_TRUE(neu_do_check_and_get_realspline_plus_matrix(op_->GetDown(), first, op_, 4, ehelp_cg_real_spline));
  ASSERT_TRUE(neu_do_check_and_get_realspline_plus_matrix(op_->GetDown()->GetNext(), second, op_, 4,
                                                          ehelp_cg_real_spline));
  OwnedSpline grown_a(gen().EvalSpline_GetContour_II_B(op_, doc_, 0.0, nullptr, 1, &first));
  OwnedSpline grown_b(gen().EvalSpline_GetContour_II_B(op_, doc_, 0.0, nullptr, 1, &second));
  for (LONG s = 0; s < kSegments; ++s) {
    OwnedSpline a(spline_test::MakeSpline(SegmentPoints(grown_a.get(), s)));
    OwnedSpline b(spline_test::MakeSpline(SegmentPoints(grown_b.get(), s)));
    OwnedSpline want(spline_morph(a.get(), b.get(), f, 0, 0));
    ASSERT_EQ(SegmentPoints(out.get(), s), spline_test::PointsOf(want.get())) << s;
  }
}

}  // namespace
