// The helix evaluation through the generator's build operation: the laws, the
// segment road with its merge, the rail road, the sound tag's blend and the
// treatment of the inputs.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/spline.h"
#include "support/param_name.h"
#include "unit/object/generators/helix/helix_fixture.h"

using namespace helix_test;

namespace {

using HelixEvaluation = HelixFixture;

// Only the offset of a default LMatrix is set, so a path or rail is shifted by exactly this
// vector.
LMatrix Moved(const LVector& offset) {
  LMatrix m;
  m.off = offset;
  return m;
}

// A curve flat at unit height y, stored as the radius curve with its switch on.
void SetFlatRadiusCurve(BaseContainer& bc, Real y) {
  // Both knots have height y, at x 0 and 1. The tests below show how y scales the radius: 1 (the
  // Init default) keeps it, 0.5 shrinks it to zero and 0 negates it.
  SplineData* curve = SplineData::Alloc();
  ASSERT_NE(curve, nullptr);
  curve->SetRange(0, 100, 0.01, -100, 100, 0.01);
  curve->InsertKnot(0, y);
  curve->InsertKnot(1, y);
  bc.SetData(helix_radius_curve, GeData(*curve));
  SplineData::Free(curve);
  bc.SetBool(helix_radius_curve_on, TRUE);
}

// The defaults give 49 samples. Sample i has t = i/48, radius 10 + 40t, height 1000t and angle
// 22πt. At i = 24 the angle is 11π, so radius 30 points along -X, giving (-30, 0, 500). At i = 48
// the angle 22π brings radius 50 back to +X, giving (50, 0, 1000).
TEST_F(HelixEvaluation, DefaultsWindElevenTimesWithAGrowingRadius) {
  AddStraightPath();
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetPointCount(), 49);
  EXPECT_EQ(out->GetSegmentCount(), 0);
  EXPECT_FALSE(out->IsClosed());
  const LVector* p = out->GetPointR();
  EXPECT_TRUE(Near(p[0], LVector(10, 0, 0))) << p[0].x << " " << p[0].y << " " << p[0].z;
  EXPECT_TRUE(Near(p[24], LVector(-30, 0, 500))) << p[24].x << " " << p[24].y << " " << p[24].z;
  EXPECT_TRUE(Near(p[48], LVector(50, 0, 1000))) << p[48].x << " " << p[48].y << " " << p[48].z;
  for (LONG i = 0; i < 49; ++i) {
    const Real t = i / 48.0;
    EXPECT_NEAR(std::hypot(p[i].x, p[i].y), 10 + 40 * t, 1e-9) << i;
    EXPECT_NEAR(p[i].z, 1000 * t, 1e-9) << i;
  }
}

struct SegmentsCase {
  std::string name;
  bool closed;
};
void PrintTo(const SegmentsCase& c, std::ostream* os) { *os << c.name; }

class HelixPathSegments : public HelixFixture, public ::testing::WithParamInterface<SegmentsCase> {};

TEST_P(HelixPathSegments, GiveOneOpenHelixSegmentEach) {
  const Bool closed = GetParam().closed ? TRUE : FALSE;
  // Nine points in three segments of three, segment s starting at (200s, 0, 0). Each segment is
  // wound on its own and the pieces are merged into one spline whose segments are all open,
  // whatever the path segments were.
  AddPath({LVector(0, 0, 0), LVector(0, 0, 100), LVector(0, 0, 50), LVector(200, 0, 0), LVector(200, 0, 100),
           LVector(250, 0, 50), LVector(400, 0, 0), LVector(400, 0, 100), LVector(450, 0, 50)},
          {Segment{3, closed}, Segment{3, closed}, Segment{3, closed}});
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetPointCount(), 3 * 49);
  ASSERT_EQ(out->GetSegmentCount(), 3);
  for (LONG s = 0; s < 3; ++s) {
    EXPECT_EQ(out->GetSegmentR()[s].cnt, 49) << s;
    EXPECT_FALSE(out->GetSegmentR()[s].closed) << s;
    // Each helix starts 10 from its own path segment's start.
    const LVector first = SegmentPoints(out, s)[0];
    EXPECT_NEAR((first - LVector(200.0 * s, 0, 0)).GetLength(), 10.0, 1e-9) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Merge, HelixPathSegments,
                         ::testing::Values(SegmentsCase{"Open", false}, SegmentsCase{"Closed", true}), ParamName{});

struct PositionCase {
  std::string name;
  bool closed;
  Real start;
  Real end;
  bool reverse;
  std::vector<Real> at_quarters;  // u at samples 0, 12, 24, 36 and 48
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class HelixPositions : public HelixFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(HelixPositions, FollowThePercentageLaw) {
  const PositionCase& c = GetParam();
  settings().SetReal(helix_start_position, c.start);
  settings().SetReal(helix_end_position, c.end);
  settings().SetBool(helix_reverse, c.reverse);
  helix().Hel_X_EXPeriment_process_user_settings(op_);
  T_auto_bDelete_array<Real> u;
  // The third argument is 1 for a closed path and 0 for an open one. The return is the sample
  // count, and samples 0, 12, 24, 36 and 48 are the quarters of its 48 steps.
  ASSERT_EQ(helix().create_fill_percent_arr(op_, u, c.closed ? 1 : 0), 49);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(u.data[12 * k], c.at_quarters[k], 1e-12) << "sample " << 12 * k;
}

// Closed 0.9..1.3 steps 0.1 per quarter: 1.1, 1.2 and 1.3 wrap to 0.1..0.3 while 1.0 itself stays.
// Closed -0.25..0.25 wraps -0.25 and -0.125 to 0.75 and 0.875. Open -0.5..1.5 clamps the ends to 0
// and 1 before spacing, so the quarters stay even. Reverse 0.2..0.6 runs from 0.6 down to 0.2.
INSTANTIATE_TEST_SUITE_P(
    Laws, HelixPositions,
    ::testing::Values(PositionCase{"ClosedWrapsPastTheEnd", true, 0.9, 1.3, false, {0.9, 1.0, 0.1, 0.2, 0.3}},
                      PositionCase{"ClosedWrapsBelowTheStart", true, -0.25, 0.25, false, {0.75, 0.875, 0, 0.125, 0.25}},
                      PositionCase{"OpenIsClamped", false, -0.5, 1.5, false, {0, 0.25, 0.5, 0.75, 1}},
                      PositionCase{"ReverseTurnsTheOrder", false, 0.2, 0.6, true, {0.6, 0.5, 0.4, 0.3, 0.2}}),
    ParamName{});

// Only the positions turn round: the radius still grows from 10 to 50.
TEST_F(HelixEvaluation, ReverseKeepsRadiusAndAngleInSampleOrder) {
  // Reversed, sample 0 sits at z 1000 with radius 10 at angle 0, giving (10, 0, 1000). Sample 48
  // sits at z 0 with radius 50 at angle 22π, giving (50, 0, 0).
  AddStraightPath();
  settings().SetBool(helix_reverse, TRUE);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetPointCount(), 49);
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(10, 0, 1000)));
  EXPECT_TRUE(Near(out->GetPointR()[48], LVector(50, 0, 0)));
}

TEST_F(HelixEvaluation, RadiusCurveAtItsMiddleCollapsesOntoThePath) {
  AddStraightPath();
  // A flat curve at 0.5 scales every radius to zero, so each sample i lies on the path at z =
  // 1000i/48.
  SetFlatRadiusCurve(settings(), 0.5);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  for (LONG i = 0; i < out->GetPointCount(); ++i) EXPECT_TRUE(Near(out->GetPointR()[i], LVector(0, 0, 1000 * i / 48.0)));
}

TEST_F(HelixEvaluation, RadiusCurveAtItsBottomMirrorsTheHelix) {
  AddStraightPath();
  // At 0 the radius is negated: sample 0 goes to -10 on X, and sample 24, at 11π with radius 30,
  // goes to +30 instead of -30.
  SetFlatRadiusCurve(settings(), 0.0);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(-10, 0, 0)));
  EXPECT_TRUE(Near(out->GetPointR()[24], LVector(30, 0, 500)));
}

TEST_F(HelixEvaluation, WithoutChildOrSwitchedOffTheResultIsEmptyNotNull) {
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), 0);
  AddStraightPath();
  // SetDeformMode(FALSE) switches the generator off; even with a path present, the output is an
  // empty, non-null spline.
  op_->SetDeformMode(FALSE);
  out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), 0);
}

TEST_F(HelixEvaluation, HidesThePathBehindItsDependenceList) {
  SplineObject* path = AddStraightPath();
  ASSERT_NE(Evaluate(), nullptr);
  // The input path becomes the only entry of the dependence list, and both its editor and render
  // modes are switched off.
  EXPECT_EQ(hostctl::DependenceList(*op_), std::vector<BaseObject*>{path});
  EXPECT_EQ(path->GetEditorMode(), MODE_OFF);
  EXPECT_EQ(path->GetRenderMode(), MODE_OFF);
}

TEST_F(HelixEvaluation, ShowInputsLeavesThePathVisible) {
  SplineObject* path = AddStraightPath();
  settings().SetBool(helix_show_inputs, TRUE);
  ASSERT_NE(Evaluate(), nullptr);
  // With show inputs set, the dependence list stays empty and the path keeps both modes on.
  EXPECT_TRUE(hostctl::DependenceList(*op_).empty());
  EXPECT_EQ(path->GetEditorMode(), MODE_ON);
  EXPECT_EQ(path->GetRenderMode(), MODE_ON);
}

// A path up +Z that turns to +X: the start axis +X lies along the second
// leg, yet every helix point stays its radius away from the path.
TEST_F(HelixEvaluation, HelixKeepsItsRadiusAfterARightAngleTurn) {
  AddPath({LVector(0, 0, 0), LVector(0, 0, 300), LVector(300, 0, 300)});
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetPointCount(), 49);
  for (LONG i = 0; i < 49; ++i) {
    // The path is 600 long, so sample i lies 600i/48 along it. Up to 300 (sample 24) that is on
    // the +Z leg; after that it is on the +X leg at height 300. The distance to that point must
    // equal the radius 10 + 40i/48.
    const Real along = 600.0 * i / 48;
    const LVector on_path = along <= 300 ? LVector(0, 0, along) : LVector(along - 300, 0, 300);
    EXPECT_NEAR((out->GetPointR()[i] - on_path).GetLength(), 10 + 40 * i / 48.0, 1e-6) << i;
  }
}

// The path's place enters the output: the helix is wound in the path's own
// coordinates and then taken into the generator's.
TEST_F(HelixEvaluation, OutputFollowsThePathObjectsPlace) {
  SplineObject* path = AddStraightPath();
  path->SetMl(Moved(LVector(0, 300, 0)));
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(10, 300, 0)));
}

// Positions outside 0..1 reach the path query in some modes; the query
// clamps them to the path's ends.
TEST_F(HelixEvaluation, PathQueryClampsPositionsOutsideThePath) {
  // Both -0.2 and 1.7 lie outside 0..1; they are expected to return the start (0, 0, 0) and the
  // end (0, 0, 1000) of the straight path.
  TSplineObjectHandler handle;
  handle.set_spline(AddStraightPath(), 0, 0);
  EXPECT_TRUE(Near(handle.InfoEvalSplinePointUTN(-0.2, 1), LVector(0, 0, 0)));
  EXPECT_TRUE(Near(handle.InfoEvalSplinePointUTN(1.7, 1), LVector(0, 0, 1000)));
}

// --- Rail road ---

BaseObject* AddNullRail(BaseObject* op, const LVector& place) {
  BaseObject* rail = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!rail) return nullptr;
  rail->SetMl(Moved(place));
  rail->InsertUnderLast(op);
  return rail;
}

TEST_F(HelixEvaluation, NullRailFixesTheDirectionTheWindingStartsFrom) {
  AddStraightPath();
  ASSERT_NE(AddNullRail(op_, LVector(100, 0, 0)), nullptr);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetPointCount(), 49);
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(10, 0, 0)));
  // Halfway the angle is 11 pi: the point lies 30 away from the rail's side.
  const LVector p(0, 0, 500);
  // 11π is an odd multiple of π, so the point is expected on the side of p away from the rail, at
  // radius 30.
  EXPECT_TRUE(Near(out->GetPointR()[24], p - !(LVector(100, 0, 0) - p) * 30, 1e-6));
}

TEST_F(HelixEvaluation, RailPointOnThePathGivesThePathPoint) {
  AddStraightPath();
  ASSERT_NE(AddNullRail(op_, LVector(0, 0, 0)), nullptr);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  // The rail point lies on the path, so the direction from path to rail has zero length, and
  // sample 0 is expected at the path point itself.
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(0, 0, 0)));
}

TEST_F(HelixEvaluation, SplineRailIsFollowedPointByPoint) {
  AddStraightPath();
  SplineObject* rail = spline_test::MakeSpline({LVector(0, 100, 0), LVector(0, 100, 1000)});
  ASSERT_NE(rail, nullptr);
  rail->InsertUnderLast(op_);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  // The rail runs alongside at +y: every winding starts towards it.
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(0, 10, 0)));
  EXPECT_TRUE(Near(out->GetPointR()[48], LVector(0, 50, 1000)));
  // Two entries are expected in the dependence list, where a lone path gives one.
  EXPECT_EQ(hostctl::DependenceList(*op_).size(), 2u);
}

TEST_F(HelixEvaluation, RailRoadIgnoresTheSoundTagAndLaterPathSegments) {
  AddPath({LVector(0, 0, 0), LVector(0, 0, 1000), LVector(500, 0, 0), LVector(500, 0, 1000)},
          {Segment{2, FALSE}, Segment{2, FALSE}});
  ASSERT_NE(AddNullRail(op_, LVector(100, 0, 0)), nullptr);
  ASSERT_NE(AddSoundTag(12), nullptr);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  // Two path segments and a tag asking for 12 points still give one run of 49: this road winds
  // only the first segment and keeps the base count.
  EXPECT_EQ(out->GetPointCount(), 49);
  EXPECT_EQ(out->GetSegmentCount(), 0);
}

// With the path away from the generator the rail must be seen from the
// path's coordinates, where the path points are, or the winding starts from
// a wrong direction.
TEST_F(HelixEvaluation, RailIsSeenFromThePathsCoordinates) {
  SplineObject* path = AddStraightPath();
  path->SetMl(Moved(LVector(0, 300, 0)));
  // Path and rail are both raised by 300, so in the path's coordinates the rail is again at (100,
  // 0, 0). Sample 0 is the unmoved result shifted to (10, 300, 0).
  ASSERT_NE(AddNullRail(op_, LVector(100, 300, 0)), nullptr);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(10, 300, 0)));
}

// --- Sound tag ---

struct SoundCase {
  std::string name;
  LONG tag_count;
  double lambda;
  Bool can_compute;
  int valid;
  Bool on;
  LONG points;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class HelixSound : public HelixFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HelixSound, VariesThePointCount) {
  const SoundCase& c = GetParam();
  AddStraightPath();
  BaseTag* tag = AddSoundTag(c.tag_count);
  ASSERT_NE(tag, nullptr);
  tag->GetDataInstance()->SetBool(helix_tag_on_switch, c.on);
  // The double's answers are static and shared by every instance. The fixture's SetUp resets them
  // through RegisterSoundTagDouble, so one case's values do not carry into the next.
  SoundTagDouble::lambda = c.lambda;
  SoundTagDouble::can_compute = c.can_compute;
  SoundTagDouble::valid = c.valid;
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), c.points);
}

// The count is blended from the base 49 towards the tag's count as 49 + λ(count - 49). λ 1 gives
// 12; λ 0.5 gives 30.5, truncated to 30. A huge count stops at 100000 and -5 at 0. With the switch
// off, no compute or no valid sound, the count stays at 49.
INSTANTIATE_TEST_SUITE_P(
    Blend, HelixSound,
    ::testing::Values(SoundCase{"FullLambdaTakesTheTagsCount", 12, 1.0, TRUE, TRUE, TRUE, 12},
                      SoundCase{"HalfLambdaTruncatesTheBlend", 12, 0.5, TRUE, TRUE, TRUE, 30},
                      SoundCase{"HugeCountIsClamped", 1000000000, 1.0, TRUE, TRUE, TRUE, 100000},
                      SoundCase{"NegativeCountGivesNoPoints", -5, 1.0, TRUE, TRUE, TRUE, 0},
                      SoundCase{"TagOff", 12, 1.0, TRUE, TRUE, FALSE, 49},
                      SoundCase{"CannotCompute", 12, 1.0, FALSE, TRUE, TRUE, 49},
                      SoundCase{"SoundDoesNotCoverTheTime", 12, 1.0, TRUE, FALSE, TRUE, 49}),
    ParamName{});

TEST_F(HelixEvaluation, SoundTagBlendsTheRealsByLambda) {
  AddStraightPath();
  BaseTag* tag = AddSoundTag(49);
  ASSERT_NE(tag, nullptr);
  tag->GetDataInstance()->SetReal(helix_start_radius, 30.0);
  SoundTagDouble::lambda = 0.5;
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  // The tag asks for 49, the base count, so only the radius moves: 10 blended towards 30 at λ 0.5
  // gives 20, and the recorded mix is λ.
  EXPECT_EQ(helix().start_radius.current, 20.0);
  EXPECT_EQ(helix().start_radius.mix, 0.5);
  EXPECT_TRUE(Near(out->GetPointR()[0], LVector(20, 0, 0)));
}

// --- Merge failures ---

// Whichever spline the host fails to make, the helix is whole or not there:
// never the segments before the one that failed; nothing is left behind.
TEST_F(HelixEvaluation, FailedSplineGivesTheWholeHelixOrNone) {
  AddPath({LVector(0, 0, 0), LVector(0, 0, 100), LVector(200, 0, 0), LVector(200, 0, 100), LVector(400, 0, 0),
           LVector(400, 0, 100)},
          {Segment{2, FALSE}, Segment{2, FALSE}, Segment{2, FALSE}});
  hostctl::SplineGuard splines;
  bool some_failed = false;
  // Each round fails the k-th spline allocation. some_failed confirms that at least one k in 1..12
  // landed on an allocation the evaluation really makes.
  for (std::int64_t k = 1; k <= 12; ++k) {
    const spline_test::PoolBalance balance;
    hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, k);
    SplineObject* out = Evaluate();
    hostctl::ClearSplineFailures();
    if (out && out->GetPointCount() > 0) {
      EXPECT_EQ(out->GetPointCount(), 3 * 49) << "failure " << k;
      EXPECT_EQ(out->GetSegmentCount(), 3) << "failure " << k;
    } else {
      some_failed = true;
    }
    // The output is freed before the balance is read, so even a whole helix must leave no spline
    // or entry behind.
    SplineObject::Free(result_);
    EXPECT_EQ(balance.SplinesAdded(), 0) << "failure " << k;
    EXPECT_EQ(balance.EntriesAdded(), 0) << "failure " << k;
  }
  EXPECT_TRUE(some_failed);
}

TEST_F(HelixEvaluation, SegmentBuilderOnItsOwnReportsTheCountAndMissingPieces) {
  AddPath({LVector(0, 0, 0), LVector(0, 0, 100), LVector(200, 0, 0), LVector(200, 0, 100)},
          {Segment{2, FALSE}, Segment{2, FALSE}});
  H_HXE_segment_request request;
  // Called directly, the no-rail builder fills the request: status 0, first_count 2 (the first
  // segment's points), segment_count 2, and it returns a 49-point helix.
  result_ = helix().Hel_X_EXPeriment_GetContour_segmentedspline_no_rail(op_, nullptr, 0, nullptr, request);
  ASSERT_NE(result_, nullptr);
  EXPECT_EQ(request.status, 0);
  EXPECT_EQ(request.first_count, 2);
  EXPECT_EQ(request.segment_count, 2);
  EXPECT_EQ(result_->GetPointCount(), 49);
  SplineObject::Free(result_);
  // Index 5 lies past the path's two segments; the builder still returns a spline, but with no
  // points.
  request.segment_index = 5;
  result_ = helix().Hel_X_EXPeriment_GetContour_segmentedspline_no_rail(op_, nullptr, 0, nullptr, request);
  ASSERT_NE(result_, nullptr);
  EXPECT_EQ(result_->GetPointCount(), 0);
}

}  // namespace
