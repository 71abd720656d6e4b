// Splines, line objects, arc-length data and the spline-control library of
// the stand-in host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/spline.h"
#include "hostsdk/hostsdk.h"

namespace {

void ExpectNear(const LVector& a, const LVector& b, Real eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Make copies points into a new spline without checking for null and records it; TearDown frees
// every recorded spline and then requires that no spline node is left live, so any spline made
// directly must also be pushed onto made_.
class SplineObjectTest : public ::testing::Test {
 protected:
  SplineObject* Make(const std::vector<LVector>& points, SPLINETYPE type = SPLINETYPE_LINEAR) {
    SplineObject* s = SplineObject::Alloc(static_cast<LONG>(points.size()), type);
    std::copy(points.begin(), points.end(), s->GetPointW());
    made_.push_back(s);
    return s;
  }
  void TearDown() override {
    for (SplineObject*& s : made_) SplineObject::Free(s);
    EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_SPLINE), 0);
  }

  hostctl::SceneGuard scene_guard_;
  hostctl::SplineGuard spline_guard_;
  std::vector<SplineObject*> made_;
};

TEST_F(SplineObjectTest, NewSplineHasZeroPointsTangentsAndItsType) {
  // A new Bezier spline has zeroed points and zeroed tangents, no segment records, is open,
  // belongs to no document, sits at the identity matrix and counts as one live spline node.
  SplineObject* s = SplineObject::Alloc(3, SPLINETYPE_BEZIER);
  ASSERT_NE(s, nullptr);
  made_.push_back(s);
  EXPECT_EQ(s->GetType(), HOST_OBJECT_SPLINE);
  EXPECT_TRUE(s->GetInfo() & OBJECT_ISSPLINE);
  EXPECT_EQ(s->GetPointCount(), 3);
  EXPECT_EQ(s->GetPointR()[2], LVector());
  ASSERT_NE(s->GetTangentR(), nullptr);
  EXPECT_EQ(s->GetTangentR()[1].vr, LVector());
  EXPECT_EQ(s->GetSegmentCount(), 0);
  EXPECT_EQ(s->GetInterpolationType(), SPLINETYPE_BEZIER);
  EXPECT_EQ(s->IsClosed(), FALSE);
  EXPECT_EQ(s->GetDocument(), nullptr);
  EXPECT_EQ(s->GetMg(), LMatrix());
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_SPLINE), 1);
}

TEST_F(SplineObjectTest, AllocationCanBeRefused) {
  // A negative count is refused outright. Failing the second spline allocation lets the first
  // through and refuses the next; failing the scene's second allocation also refuses a spline.
  EXPECT_EQ(SplineObject::Alloc(-1, SPLINETYPE_LINEAR), nullptr);
  hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 2);
  SplineObject* first = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  EXPECT_NE(first, nullptr);
  made_.push_back(first);
  EXPECT_EQ(SplineObject::Alloc(2, SPLINETYPE_LINEAR), nullptr);
  hostctl::FailSceneAllocationNumber(2);
  EXPECT_EQ(SplineObject::Alloc(2, SPLINETYPE_LINEAR), nullptr);
}

TEST_F(SplineObjectTest, ResizeKeepsThePrefixAndZeroFillsTheRest) {
  SplineObject* s = Make({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  s->GetTangentW()[1].vr = LVector(0, 1, 0);
  // Growing from 3 to 5 points keeps the first three points and their tangents, zero-fills points
  // 3 and 4, and adds two segment records with a count of zero; shrinking to no segments leaves no
  // segment array at all.
  ASSERT_EQ(s->ResizeObject(5, 2), TRUE);
  EXPECT_EQ(s->GetPointCount(), 5);
  EXPECT_EQ(s->GetPointR()[2], LVector(3, 0, 0));
  EXPECT_EQ(s->GetPointR()[4], LVector());
  EXPECT_EQ(s->GetTangentR()[1].vr, LVector(0, 1, 0));
  EXPECT_EQ(s->GetSegmentCount(), 2);
  EXPECT_EQ(s->GetSegmentR()[1].cnt, 0);
  ASSERT_EQ(s->ResizeObject(2, 0), TRUE);
  EXPECT_EQ(s->GetPointCount(), 2);
  EXPECT_EQ(s->GetSegmentCount(), 0);
  EXPECT_EQ(s->GetSegmentR(), nullptr);
}

TEST_F(SplineObjectTest, RefusedResizeChangesNothing) {
  SplineObject* s = Make({{1, 0, 0}, {2, 0, 0}});
  // A negative count and an injected failure are both refused.
  EXPECT_EQ(s->ResizeObject(-1, 0), FALSE);
  hostctl::FailSplineCall(hostctl::SplineCall::kResizeObject, 1);
  EXPECT_EQ(s->ResizeObject(4, 1), FALSE);
  // Points succeed, tangents fail: the points stay as they were too.
  hostctl::FailSceneAllocationNumber(2);
  EXPECT_EQ(s->ResizeObject(4, 1), FALSE);
  // After the partial failure the spline still has its 2 points with point 1 unchanged and no
  // segment records.
  EXPECT_EQ(s->GetPointCount(), 2);
  EXPECT_EQ(s->GetPointR()[1], LVector(2, 0, 0));
  EXPECT_EQ(s->GetSegmentCount(), 0);
}

TEST_F(SplineObjectTest, SegmentsAreEvaluatedOnTheirOwn) {
  // Segment 0 holds points 0 and 1, open; segment 1 holds points 2 to 4, closed, so its 3
  // intervals each take a third: 0.5 is halfway up (1,5)→(1,6) at (1,5.5,0), and 1.0 returns to
  // (0,5,0).
  SplineObject* s = Make({{0, 0, 0}, {2, 0, 0}, {0, 5, 0}, {1, 5, 0}, {1, 6, 0}});
  ASSERT_EQ(s->ResizeObject(5, 2), TRUE);
  s->GetSegmentW()[0] = {2, FALSE};
  s->GetSegmentW()[1] = {3, TRUE};
  ExpectNear(s->GetSplinePoint(0.5, 0), {1, 0, 0});
  ExpectNear(s->GetSplinePoint(0.5, 1), {1, 5.5, 0});
  ExpectNear(s->GetSplinePoint(1.0, 1), {0, 5, 0});
  // Segment 0 has one interval with chord (2,0,0), which is its tangent per natural unit.
  ExpectNear(s->GetSplineTangent(0.1, 0), {2, 0, 0});
  // Segment indices outside the records, above or below, answer the origin.
  EXPECT_EQ(s->GetSplinePoint(0.5, 2), LVector());
  EXPECT_EQ(s->GetSplinePoint(0.5, -1), LVector());
  // Records claiming more points than there are end at the last point.
  s->GetSegmentW()[1].cnt = 40;
  // With its count cut at the last point, segment 1 still closes back to (0,5,0).
  ExpectNear(s->GetSplinePoint(1.0, 1), {0, 5, 0});
}

TEST_F(SplineObjectTest, PlainSplineIsClosedByItsContainer) {
  // Without segment records the whole spline is one segment whose closure comes from
  // SPLINEOBJECT_CLOSED: open it ends at (0,1,0), closed 0.875 is halfway along the closing edge,
  // and segment 1 does not exist.
  SplineObject* s = Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  ExpectNear(s->GetSplinePoint(1.0), {0, 1, 0});
  s->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, TRUE);
  EXPECT_EQ(s->IsClosed(), TRUE);
  ExpectNear(s->GetSplinePoint(0.875), {0, 0.5, 0});
  EXPECT_EQ(s->GetSplinePoint(0.5, 1), LVector());
}

TEST_F(SplineObjectTest, PointArrayGivenInsteadOfTheSplinesOwn) {
  SplineObject* s = Make({{0, 0, 0}, {1, 0, 0}});
  const LVector other[] = {{0, 0, 0}, {0, 0, 8}};
  // The given array replaces the spline's own points: halfway along (0,0,0)→(0,0,8) is (0,0,4),
  // and one interval makes the tangent the whole chord.
  ExpectNear(s->GetSplinePoint(0.5, 0, other), {0, 0, 4});
  ExpectNear(s->GetSplineTangent(0.5, 0, other), {0, 0, 8});
}

TEST_F(SplineObjectTest, DefaultCoefficientsFollowTheType) {
  SplineObject* s = Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, SPLINETYPE_BEZIER);
  // Without tangents a Bezier spline is straight.
  ExpectNear(s->GetSplinePoint(0.25), {0.5, 0, 0});
  s->KillTag(HOST_TAG_TANGENT);
  EXPECT_EQ(s->GetTangentR(), nullptr);
  // Once the tangent tag is removed, SetDefaultCoeff creates tangent data again.
  ASSERT_EQ(s->SetDefaultCoeff(), TRUE);
  ASSERT_NE(s->GetTangentR(), nullptr);
  const LVector bezier = s->GetSplinePoint(0.25);
  // The Bezier with default tangents matches the cubic at 0.25 and bends off the x axis; for the
  // linear type the defaults are zero handles.
  s->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, SPLINETYPE_CUBIC);
  ExpectNear(bezier, s->GetSplinePoint(0.25));
  EXPECT_NE(bezier.y, 0.0);
  s->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, SPLINETYPE_LINEAR);
  ASSERT_EQ(s->SetDefaultCoeff(), TRUE);
  EXPECT_EQ(s->GetTangentR()[1].vl, LVector());
}

// Each segment gets the tangents it would get as a spline of its own, also
// after a record that claims no points and up to a record cut at the end.
TEST_F(SplineObjectTest, DefaultCoefficientsOfEverySegmentAreThoseOfTheSegmentAlone) {
  const std::vector<LVector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 0, 0}, {6, 2, 0},
                                       {7, 0, 0}, {9, 9, 0}, {9, 0, 1}, {0, 4, 4}};
  // Records claim 3 points, then −2, then 4 closed, then 40 where only 2 remain; the −2 record
  // claims no points, so the segments are points 0–2 open, 3–6 closed and 7–8 open.
  const std::vector<Segment> records = {{3, FALSE}, {-2, FALSE}, {4, TRUE}, {40, FALSE}};
  SplineObject* s = Make(points, SPLINETYPE_CUBIC);
  ASSERT_EQ(s->ResizeObject(static_cast<LONG>(points.size()), static_cast<LONG>(records.size())), TRUE);
  std::copy(records.begin(), records.end(), s->GetSegmentW());
  ASSERT_EQ(s->SetDefaultCoeff(), TRUE);
  const struct {
    LONG first, count;
    bool closed;
  } alone[] = {{0, 3, false}, {3, 4, true}, {7, 2, false}};
  for (const auto& segment : alone) {
    SCOPED_TRACE(segment.first);
    // Builds a separate spline from just that segment's points with its closure, whose default
    // tangents every tangent of the segment must match.
    SplineObject* own = Make({points.begin() + segment.first, points.begin() + segment.first + segment.count},
                             SPLINETYPE_CUBIC);
    own->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, segment.closed);
    ASSERT_EQ(own->SetDefaultCoeff(), TRUE);
    for (LONG k = 0; k < segment.count; ++k) {
      ExpectNear(s->GetTangentR()[segment.first + k].vl, own->GetTangentR()[k].vl);
      ExpectNear(s->GetTangentR()[segment.first + k].vr, own->GetTangentR()[k].vr);
    }
  }
}

TEST_F(SplineObjectTest, LineObjectHasTheAskedIntermediatePoints) {
  SplineObject* s = Make({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  BaseContainer* bc = s->GetDataInstance();
  // Natural interpolation with one point between gives 2·2 + 1 = 5 line points for three points,
  // the second at the midpoint (1,0,0), all in one segment record.
  bc->SetLong(SPLINEOBJECT_INTERPOLATION, SPLINEOBJECT_INTERPOLATION_NATURAL);
  bc->SetLong(SPLINEOBJECT_SUB, 1);
  LineObject* line = s->GetLineObject(nullptr, 1.0);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->GetPointCount(), 5);
  ExpectNear(line->GetPointR()[1], {1, 0, 0});
  ExpectNear(line->GetPointR()[4], {2, 2, 0});
  ASSERT_EQ(line->GetSegmentCount(), 1);
  EXPECT_EQ(line->GetSegmentR()[0].cnt, 5);
  LineObject::Free(line);

  // Without interpolation the line has only the spline's three points, and the segment record
  // carries the closed flag; LineObject::Free nulls the pointer.
  bc->SetLong(SPLINEOBJECT_INTERPOLATION, SPLINEOBJECT_INTERPOLATION_NONE);
  bc->SetBool(SPLINEOBJECT_CLOSED, TRUE);
  line = s->GetLineObject(nullptr, 1.0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetPointCount(), 3);
  EXPECT_EQ(line->GetSegmentR()[0].closed, TRUE);
  LineObject::Free(line);
  EXPECT_EQ(line, nullptr);
}

// A line object's positions: the spline parameter of every line point.
struct LinePositionCase {
  const char* name;
  std::vector<LVector> points;
  std::vector<Segment> segments;  // none: one run of all points
  bool closed;                    // of a spline without segment records
  LONG interpolation;
  LONG sub;
  std::vector<Real> positions;
};

class LinePositionTest : public SplineObjectTest, public ::testing::WithParamInterface<LinePositionCase> {};

// The line must carry a position tag with one record per line point, each holding the expected
// spline parameter and a reserved value of zero.
TEST_P(LinePositionTest, EveryLinePointCarriesItsSplineParameter) {
  const LinePositionCase& tc = GetParam();
  SplineObject* s = Make(tc.points);
  if (!tc.segments.empty()) {
    ASSERT_EQ(s->ResizeObject(s->GetPointCount(), static_cast<LONG>(tc.segments.size())), TRUE);
    std::copy(tc.segments.begin(), tc.segments.end(), s->GetSegmentW());
  }
  BaseContainer* bc = s->GetDataInstance();
  bc->SetBool(SPLINEOBJECT_CLOSED, tc.closed);
  bc->SetLong(SPLINEOBJECT_INTERPOLATION, tc.interpolation);
  bc->SetLong(SPLINEOBJECT_SUB, tc.sub);
  LineObject* line = s->GetLineObject(nullptr, 1.0);
  ASSERT_NE(line, nullptr);
  const auto* tag = static_cast<const VariableTag*>(line->GetTag(HOST_TAG_LINE_POSITION));
  ASSERT_NE(tag, nullptr);
  ASSERT_EQ(tag->GetDataCount(), line->GetPointCount());
  ASSERT_EQ(tag->GetDataCount(), static_cast<LONG>(tc.positions.size()));
  const auto* records = static_cast<const LinePosition*>(tag->GetDataAddressR());
  for (size_t i = 0; i < tc.positions.size(); ++i) {
    EXPECT_DOUBLE_EQ(records[i].position, tc.positions[i]) << "line point " << i;
    EXPECT_EQ(records[i].reserved, 0.0);
  }
  LineObject::Free(line);
}

const std::vector<LVector> kFourPoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};

// Open, four points give 3 intervals; one point between each makes 7 line points at k/6. Closed
// adds the fourth interval but not a repeat of the start, so 8 points at k/8. Two between gives
// 3·3 + 1 = 10 at k/9. Without interpolation the sub count is ignored and the points sit at i/4.
// Per segment the positions restart: 3 open points give 0 to 1 in quarters, 2 closed points give 0
// to 0.75. One point gives the single position 0, and no points give none.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePositionTest,
    ::testing::Values(
        LinePositionCase{"open_four_points_one_between", kFourPoints, {}, false, SPLINEOBJECT_INTERPOLATION_NATURAL,
                         1, {0, 1.0 / 6, 1.0 / 3, 0.5, 2.0 / 3, 5.0 / 6, 1}},
        LinePositionCase{"closed_four_points_one_between", kFourPoints, {}, true,
                         SPLINEOBJECT_INTERPOLATION_NATURAL, 1, {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}},
        LinePositionCase{"open_four_points_two_between", kFourPoints, {}, false, SPLINEOBJECT_INTERPOLATION_NATURAL,
                         2, {0, 1.0 / 9, 2.0 / 9, 1.0 / 3, 4.0 / 9, 5.0 / 9, 2.0 / 3, 7.0 / 9, 8.0 / 9, 1}},
        LinePositionCase{"no_interpolation_gives_the_points", kFourPoints, {}, true,
                         SPLINEOBJECT_INTERPOLATION_NONE, 5, {0, 0.25, 0.5, 0.75}},
        LinePositionCase{"positions_restart_per_segment",
                         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 0, 0}, {6, 0, 0}},
                         {{3, FALSE}, {2, TRUE}},
                         false,
                         SPLINEOBJECT_INTERPOLATION_NATURAL,
                         1,
                         {0, 0.25, 0.5, 0.75, 1, 0, 0.25, 0.5, 0.75}},
        LinePositionCase{"single_point", {{4, 0, 0}}, {}, false, SPLINEOBJECT_INTERPOLATION_NATURAL, 3, {0}},
        LinePositionCase{"no_points", {}, {}, false, SPLINEOBJECT_INTERPOLATION_NATURAL, 3, {}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Before Init the data has zero length and maps each fraction to itself. Measuring kBent gives 11
// and maps 0.5 to 0.725; measuring a given point array instead gives its length of 2. Free nulls
// the pointer, and freeing null again is accepted.
TEST_F(SplineObjectTest, LengthDataMeasuresOneSegment) {
  SplineObject* s = Make({{0, 0, 0}, {1, 0, 0}, {11, 0, 0}});
  SplineLengthData* data = SplineLengthData::Alloc();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(hostctl::LiveLengthData(), 1);
  EXPECT_EQ(data->GetLength(), 0.0);
  EXPECT_EQ(data->UniformToNatural(0.4), 0.4);
  ASSERT_EQ(data->Init(s), TRUE);
  EXPECT_DOUBLE_EQ(data->GetLength(), 11.0);
  EXPECT_NEAR(data->UniformToNatural(0.5), 0.725, 1e-12);
  const LVector shorter[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  ASSERT_EQ(data->Init(s, 0, shorter), TRUE);
  EXPECT_DOUBLE_EQ(data->GetLength(), 2.0);
  SplineLengthData::Free(data);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(hostctl::LiveLengthData(), 0);
  SplineLengthData::Free(data);
}

struct InitFailureCase {
  const char* name;
  LONG segment;
  LONG points;
  bool null_spline;
  bool injected;
};

class LengthInitFailureTest : public SplineObjectTest, public ::testing::WithParamInterface<InitFailureCase> {};

TEST_P(LengthInitFailureTest, FailedMeasurementReadsAsNothingMeasured) {
  const InitFailureCase& tc = GetParam();
  // All points but the first are (1,2,3) and the first is the origin, so a spline of two or more
  // points has length and its first Init succeeds.
  SplineObject* s = Make(std::vector<LVector>(static_cast<size_t>(tc.points), LVector(1, 2, 3)));
  if (tc.points > 0) s->GetPointW()[0] = LVector();
  SplineLengthData* data = SplineLengthData::Alloc();
  ASSERT_EQ(data->Init(s), tc.points < 2 ? FALSE : TRUE);
  if (tc.injected) hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataInit, 1);
  // Whether a first Init succeeded or not, a failed Init leaves the data reading as unmeasured:
  // zero length, and each fraction clamped to 0..1 and returned, so 1.5 gives 1.0.
  EXPECT_EQ(data->Init(tc.null_spline ? nullptr : s, tc.segment), FALSE);
  EXPECT_EQ(data->GetLength(), 0.0);
  EXPECT_EQ(data->UniformToNatural(0.3), 0.3);
  EXPECT_EQ(data->UniformToNatural(1.5), 1.0);
  SplineLengthData::Free(data);
}

INSTANTIATE_TEST_SUITE_P(Cases, LengthInitFailureTest,
                         ::testing::Values(InitFailureCase{"no_spline", 0, 3, true, false},
                                           InitFailureCase{"missing_segment", 1, 3, false, false},
                                           InitFailureCase{"negative_segment", -1, 3, false, false},
                                           InitFailureCase{"single_point", 0, 1, false, false},
                                           InitFailureCase{"no_points", 0, 0, false, false},
                                           InitFailureCase{"refused", 0, 3, false, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A refused allocation returns null and leaves no live length data.
TEST_F(SplineObjectTest, LengthDataAllocationCanBeRefused) {
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataAlloc, 1);
  EXPECT_EQ(SplineLengthData::Alloc(), nullptr);
  EXPECT_EQ(hostctl::LiveLengthData(), 0);
}

}  // namespace
