// Grow mode: the first switched-on child grown segment by segment between
// growth start and growth end, and what the evaluation does to the children.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/growmorph/growmorph_fixture.h"
#include "unit/object/splines/ops/failure_injection.h"

namespace {

using param_print::PrintTo;
using growmorph_test::AllFinite;
using growmorph_test::GrowMorphFixture;
using growmorph_test::Points;
using growmorph_test::Runs;
using growmorph_test::SegmentPoints;
using growmorph_test::Straight;
using namespace gromo_ids;

// Compares component by component, so a failure message names the coordinate that is off.
void ExpectNear(const LVector& got, const LVector& want, Real tolerance = 1e-6) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class GrowTest : public GrowMorphFixture {
 protected:
  // The fixture's SetUp has to run first, because it creates op_ and bc() reads op_. Switching
  // sequence_on off then puts the object in grow mode.
  void SetUp() override {
    GrowMorphFixture::SetUp();
    bc().SetBool(sequence_on, FALSE);
  }
};

// Three straight runs of 5 points come out as three segments of 7 points each, whatever their
// input count. The result carries the name "poly_spline".
TEST_F(GrowTest, EverySegmentBecomesSevenPoints) {
  AddRunsChild(3);
  auto out = Contour();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(Runs(out.get()), 3);
  for (LONG s = 0; s < 3; ++s) EXPECT_EQ(SegmentPoints(out.get(), s).size(), 7u) << s;
  EXPECT_EQ(out->GetName().str(), "poly_spline");
}

// The path 0→(60,0)→(60,60) is 120 long. Seven evenly spaced points are 120 / 6 = 20 apart, which
// puts point 3 exactly on the corner.
TEST_F(GrowTest, TheWholeGrowthRunsFromEndToEndEvenlySpaced) {
  AddChild({{LVector(0, 0, 0), LVector(60, 0, 0), LVector(60, 60, 0)}});
  auto out = Contour();
  const Points points = SegmentPoints(out.get(), 0);
  ASSERT_EQ(points.size(), 7u);
  ExpectNear(points.front(), LVector(0, 0, 0));
  ExpectNear(points[3], LVector(60, 0, 0));
  ExpectNear(points.back(), LVector(60, 60, 0));
  for (size_t k = 1; k < points.size(); ++k) EXPECT_NEAR((points[k] - points[k - 1]).GetLength(), 20.0, 1e-6) << k;
}

// growth_end 0.5 keeps 60 of the 120 units. The seven points then end at the corner (60,0,0).
TEST_F(GrowTest, HalfTheGrowthStopsAtHalfTheArcLength) {
  AddChild({{LVector(0, 0, 0), LVector(60, 0, 0), LVector(60, 60, 0)}});
  bc().SetReal(growth_end, 0.5);
  auto out = Contour();
  const Points points = SegmentPoints(out.get(), 0);
  ASSERT_EQ(points.size(), 7u);
  ExpectNear(points.front(), LVector(0, 0, 0));
  ExpectNear(points.back(), LVector(60, 0, 0));
}

// Start 0.8 with end 0.2 must give the same points as 0.2 to 0.8. On a run 100 long, that puts the
// first point at x = 20.
TEST_F(GrowTest, AStartBeyondTheEndGrowsTheSwappedPair) {
  AddChild({Straight(LVector(0, 0, 0), LVector(100, 0, 0))});
  bc().SetReal(growth_start, 0.8);
  bc().SetReal(growth_end, 0.2);
  const Points swapped_out = SegmentPoints(Contour().get(), 0);
  bc().SetReal(growth_start, 0.2);
  bc().SetReal(growth_end, 0.8);
  const Points in_order = SegmentPoints(Contour().get(), 0);
  ASSERT_EQ(swapped_out.size(), 7u);
  for (size_t k = 0; k < in_order.size(); ++k) ExpectNear(swapped_out[k], in_order[k]);
  ExpectNear(in_order.front(), LVector(20, 0, 0));
}

// The object is moved 500 along z and the child 7 along x. The output keeps an identity matrix and
// starts at x = 7, so the child's matrix is applied and the object's is not.
TEST_F(GrowTest, TheResultLiesInTheObjectsSpace) {
  op_->SetMl(MatrixMove(LVector(0, 0, 500)));
  SplineObject* child = AddChild({Straight(LVector(0, 0, 0), LVector(100, 0, 0))});
  child->SetMl(MatrixMove(LVector(7, 0, 0)));
  auto out = Contour();
  EXPECT_EQ(out->GetMl(), LMatrix());
  ExpectNear(SegmentPoints(out.get(), 0).front(), LVector(7, 0, 0));
}

// With reverse on, segment 0 starts at its far end (100,0,0) and ends at the origin. Segment 1
// still comes second and starts at (100,10,0).
TEST_F(GrowTest, ReverseRunsEverySegmentBackwardsInTheirOrder) {
  AddRunsChild(2);
  bc().SetBool(reverse_on, TRUE);
  auto out = Contour();
  ASSERT_EQ(Runs(out.get()), 2);
  ExpectNear(SegmentPoints(out.get(), 0).front(), LVector(100, 0, 0));
  ExpectNear(SegmentPoints(out.get(), 0).back(), LVector(0, 0, 0));
  ExpectNear(SegmentPoints(out.get(), 1).front(), LVector(100, 10, 0));
}

// The closed square is grown into 6 points rather than 7, because a seventh would repeat the start
// point (0,0,0). The spline is marked closed instead.
TEST_F(GrowTest, ClosedModeClosesAWholeGrownRingWithoutTheRepeatedPoint) {
  AddChild({{LVector(0, 0, 0), LVector(100, 0, 0), LVector(100, 100, 0), LVector(0, 100, 0)}}, true);
  bc().SetLong(closure, closure_closed);
  auto out = Contour();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->GetDataInstance()->GetBool(SPLINEOBJECT_CLOSED));
  const Points points = SegmentPoints(out.get(), 0);
  ASSERT_EQ(points.size(), 6u);
  ExpectNear(points.front(), LVector(0, 0, 0));
}

class ClosureRecordsTest : public GrowTest, public ::testing::WithParamInterface<LONG> {};

// Every grown segment's record carries the object's closure, not its input's.
TEST_P(ClosureRecordsTest, EveryRecordFollowsTheClosureMode) {
  // Three runs make three records. Each record must hold a third of the points and the closed flag
  // of the object's closure mode.
  AddRunsChild(3);
  bc().SetLong(closure, GetParam());
  auto out = Contour();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetSegmentCount(), 3);
  const Segment* records = out->GetSegmentR();
  for (LONG s = 0; s < 3; ++s) {
    EXPECT_EQ(records[s].closed != FALSE, GetParam() == closure_closed) << s;
    EXPECT_EQ(records[s].cnt, out->GetPointCount() / 3) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ClosureRecordsTest, ::testing::Values(closure_open, closure_closed),
                         [](const ::testing::TestParamInfo<LONG>& param_info) {
                           return param_info.param == closure_closed ? std::string("Closed") : std::string("Open");
                         });

// The segments pass through one piece spline into the result: the host makes
// as many splines for forty segments as for one, also where neighbouring
// segments differ in points and the piece changes size.
TEST_F(GrowTest, TheHostSplinesMadeDoNotGrowWithTheSegments) {
  // Each call removes every child and builds `segments` runs whose point counts cycle 3, 4, 5 (k %
  // 3 + 3). It then counts the host splines made by one evaluation.
  auto splines_made_for = [this](int segments) {
    while (BaseObject* child = op_->GetDown()) BaseObject::Free(child);
    std::vector<Points> runs;
    for (int k = 0; k < segments; ++k) {
      runs.push_back(Straight(LVector(0, 10.0 * k, 0), LVector(100, 10.0 * k, 0), k % 3 + 3));
    }
    AddChild(runs);
    const std::int64_t before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
    auto out = Contour();
    EXPECT_NE(out, nullptr);
    if (out) {
      EXPECT_EQ(Runs(out.get()), segments);
    }
    return hostctl::NodesMade(HOST_OBJECT_SPLINE) - before;
  };
  // Forty segments must cost as many host splines as one.
  EXPECT_EQ(splines_made_for(40), splines_made_for(1));
}

// The middle run is a single point, so it has no length to resample. It still yields 7 points, all
// at (50,50,50). The third segment must start on its own first point, unaffected by the lonely
// one.
TEST_F(GrowTest, ASegmentThatCannotBeResampledKeepsItsPlaceOnItsFirstPoint) {
  AddChild({Straight(LVector(0, 0, 0), LVector(100, 0, 0)), {LVector(50, 50, 50)},
            Straight(LVector(0, 20, 0), LVector(100, 20, 0))});
  auto out = Contour();
  ASSERT_EQ(Runs(out.get()), 3);
  const Points lonely = SegmentPoints(out.get(), 1);
  ASSERT_EQ(lonely.size(), 7u);
  for (const LVector& p : lonely) ExpectNear(p, LVector(50, 50, 50));
  ExpectNear(SegmentPoints(out.get(), 2).front(), LVector(0, 20, 0));
}

TEST_F(GrowTest, TheDensityCurveCrowdsThePoints) {
  AddChild({Straight(LVector(0, 0, 0), LVector(100, 0, 0))});
  SplineData* curve = SplineData::Alloc();
  ASSERT_NE(curve, nullptr);
  curve->InsertKnot(0, 0.0);
  curve->InsertKnot(1, 1.0);
  // A linear curve from the knot at 0 to the knot at 1 drives the spacing. Once density_on is set,
  // the ends stay at 0 and 100, but the spacing becomes uneven.
  curve->MakeLinearSpline_tinkered0(-1);
  bc().SetData(density_curve, GeData(*curve));
  SplineData::Free(curve);
  bc().SetBool(density_on, TRUE);
  const Points points = SegmentPoints(Contour().get(), 0);
  ASSERT_EQ(points.size(), 7u);
  ExpectNear(points.front(), LVector(0, 0, 0));
  ExpectNear(points.back(), LVector(100, 0, 0));
  // A density falling along the path: the first step is the widest.
  EXPECT_GT(points[1].x - points[0].x, points[6].x - points[5].x);
}

// child: add a child at all; child_on and object_on: the switch states of child and object.
struct NothingCase {
  const char* name;
  bool child;
  bool child_on;
  bool object_on;
};

class NothingToGrowTest : public GrowTest, public ::testing::WithParamInterface<NothingCase> {};

// Each way of having nothing to grow must still give a non-null spline: an empty one, with linear
// interpolation.
TEST_P(NothingToGrowTest, GivesAnEmptyLinearSpline) {
  const NothingCase& tc = GetParam();
  if (tc.child) AddRunsChild(1)->SetDeformMode(tc.child_on);
  op_->SetDeformMode(tc.object_on);
  auto out = Contour();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), 0);
  EXPECT_EQ(out->GetInterpolationType(), SPLINETYPE_LINEAR);
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToGrowTest,
                         ::testing::Values(NothingCase{"NoChild", false, true, true},
                                           NothingCase{"ChildSwitchedOff", true, false, true},
                                           NothingCase{"ObjectSwitchedOff", true, true, false}),
                         ParamName());

// The child's editor mode starts at MODE_UNDEF. It must come out unchanged, so an evaluation of a
// switched-off object never touches the children's visibility.
TEST_F(GrowTest, ASwitchedOffObjectLeavesItsChildrenAlone) {
  SplineObject* child = AddRunsChild(1);
  child->SetEditorMode(MODE_UNDEF);
  op_->SetDeformMode(FALSE);
  Contour();
  EXPECT_EQ(child->GetEditorMode(), MODE_UNDEF);
}

// show and sequence are the object's settings; mode is the editor and render mode every child is
// expected to get.
struct VisibilityCase {
  const char* name;
  Bool show;
  LONG sequence;
  LONG mode;
};

class VisibilityTest : public GrowMorphFixture, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, EveryChildFollowsShowChildren) {
  const VisibilityCase& tc = GetParam();
  bc().SetBool(show_children, tc.show);
  bc().SetBool(sequence_on, tc.sequence);
  SplineObject* a = AddRunsChild(1);
  SplineObject* b = AddRunsChild(2, 10);
  // b is switched off, yet it is still expected to follow show_children, just like the switched-on
  // a and c.
  b->SetDeformMode(FALSE);
  SplineObject* c = AddRunsChild(1, 20);
  Contour();
  for (SplineObject* child : {a, b, c}) {
    EXPECT_EQ(child->GetEditorMode(), tc.mode);
    EXPECT_EQ(child->GetRenderMode(), tc.mode);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, VisibilityTest,
                         ::testing::Values(VisibilityCase{"GrowHidden", FALSE, FALSE, MODE_OFF},
                                           VisibilityCase{"GrowShown", TRUE, FALSE, MODE_ON},
                                           VisibilityCase{"MorphHidden", FALSE, TRUE, MODE_OFF},
                                           VisibilityCase{"MorphShown", TRUE, TRUE, MODE_ON}),
                         ParamName());

// The first child is off. The dependence list must therefore hold exactly the second child, not
// the switched-off first nor the third.
TEST_F(GrowTest, HiddenChildrenMakeTheFirstOneTheOnlyDependence) {
  AddRunsChild(1)->SetDeformMode(FALSE);
  SplineObject* first_on = AddRunsChild(1, 10);
  AddRunsChild(1, 20);
  Contour();
  EXPECT_EQ(hostctl::DependenceList(*op_), std::vector<BaseObject*>{first_on});
}

struct OutsideCase {
  const char* name;
  LONG id;
  Real value;
};

// Each case puts one growth or timing value out of range, then evaluates in grow and morph mode at
// frames 0, 45 and 90. Every result must have points, and all of them must be finite.
class OutsideInputTest : public GrowMorphFixture, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideInputTest, GivesFinitePoints) {
  const OutsideCase& tc = GetParam();
  AddRunsChild(2);
  AddRunsChild(3, 10);
  bc().SetReal(tc.id, tc.value);
  bc().SetLong(timing_mode, 40);
  for (LONG sequence : {FALSE, TRUE}) {
    bc().SetBool(sequence_on, sequence);
    for (LONG frame : {0, 45, 90}) {
      SetFrame(frame);
      auto out = Contour();
      ASSERT_NE(out, nullptr);
      EXPECT_GT(out->GetPointCount(), 0);
      EXPECT_TRUE(AllFinite(out.get())) << sequence << " " << frame;
    }
  }
}

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Values, OutsideInputTest,
                         ::testing::Values(OutsideCase{"GrowthEndNaN", growth_end, kNaN},
                                           OutsideCase{"GrowthEndHuge", growth_end, 1e300},
                                           OutsideCase{"GrowthStartHugeNegative", growth_start, -1e300},
                                           OutsideCase{"TimingStartNaN", timing_start, kNaN},
                                           OutsideCase{"TimingStartHuge", timing_start, 1e300},
                                           OutsideCase{"TimingStartHugeNegative", timing_start, -1e300},
                                           OutsideCase{"TimingStopHuge", timing_stop, 1e300}),
                         ParamName());

struct JoinCase {
  const char* name;
  Bool sequence;
};

// Applies to both modes: when the last spline allocation of an evaluation fails, the object must
// still answer with an empty linear spline.
class FailedJoinTest : public GrowMorphFixture, public ::testing::WithParamInterface<JoinCase> {};

// The join is the last spline an evaluation makes: when the host cannot make
// it there is nothing to close, name or hand out, and the answer is an empty
// linear spline.
TEST_P(FailedJoinTest, GivesAnEmptyLinearSpline) {
  bc().SetBool(sequence_on, GetParam().sequence);
  AddRunsChild(2);
  AddRunsChild(2, 10);
  // A clean evaluation first counts the spline allocations. Arming that count then makes exactly
  // the last one fail.
  const std::int64_t calls = failure_test::CallsOf(failure_test::Failing::kSplineAlloc, [this] { Contour(); });
  ASSERT_GT(calls, 0);
  failure_test::Arm(failure_test::Failing::kSplineAlloc, calls);
  auto out = Contour();
  // Disarming right after the evaluation keeps the injected failure away from the assertions and
  // from teardown.
  failure_test::Disarm();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), 0);
  EXPECT_EQ(out->GetInterpolationType(), SPLINETYPE_LINEAR);
}

INSTANTIATE_TEST_SUITE_P(Modes, FailedJoinTest,
                         ::testing::Values(JoinCase{"Grow", FALSE}, JoinCase{"Morph", TRUE}), ParamName());

}  // namespace
