// The host's spline geometry, arc-length tables and knot interpolation as
// pure functions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arc_length.h"
#include "curve_math.h"
#include "spline_geometry.h"

namespace {

using hostimpl::SegmentView;

void ExpectNear(const LVector& a, const LVector& b, Real eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Wraps a vector's points, optional tangents, point count, closed flag and type into a SegmentView
// without copying the points.
SegmentView View(const std::vector<LVector>& p, bool closed, LONG type, const Tangent* t = nullptr) {
  return {p.data(), t, static_cast<LONG>(p.size()), closed, type};
}

// kBent has intervals of length 1 and 10, so arc length and natural parameter differ; kSquare has
// four equal unit edges.
const std::vector<LVector> kBent = {{0, 0, 0}, {1, 0, 0}, {11, 0, 0}};
const std::vector<LVector> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

struct NaturalCase {
  const char* name;
  bool closed;
  Real t;
  LVector expected;
};

class NaturalParameterTest : public ::testing::TestWithParam<NaturalCase> {};

// Each interval takes an equal share of the natural parameter: open, the square has 3 intervals,
// so t=1/3 is point 1 and t=0.5 is halfway up the middle edge at (1,0.5,0); closed adds a fourth
// edge, so t=0.875 is halfway along the closing edge from (0,1,0) back to (0,0,0).
TEST_P(NaturalParameterTest, EveryIntervalGetsAnEqualShare) {
  const auto& tc = GetParam();
  ExpectNear(hostimpl::SegmentPoint(View(kSquare, tc.closed, SPLINETYPE_LINEAR), tc.t), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Square, NaturalParameterTest,
    ::testing::Values(NaturalCase{"open_start", false, 0.0, {0, 0, 0}},
                      NaturalCase{"open_third", false, 1.0 / 3, {1, 0, 0}},
                      NaturalCase{"open_half", false, 0.5, {1, 0.5, 0}},
                      NaturalCase{"open_end", false, 1.0, {0, 1, 0}},
                      NaturalCase{"open_beyond_end_clamps", false, 1.5, {0, 1, 0}},
                      NaturalCase{"open_before_start_clamps", false, -0.5, {0, 0, 0}},
                      NaturalCase{"closed_quarter", true, 0.25, {1, 0, 0}},
                      NaturalCase{"closed_on_closing_edge", true, 0.875, {0, 0.5, 0}},
                      NaturalCase{"closed_end_returns_to_start", true, 1.0, {0, 0, 0}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Each of kBent's two intervals spans 0.5 of natural parameter, so the tangent is the chord
// divided by 0.5: (1,0,0) gives 2 and (10,0,0) gives 20; at t=1 the last interval's tangent holds.
TEST(SplineGeometryTest, LinearTangentIsTheIntervalChordPerNaturalUnit) {
  const SegmentView s = View(kBent, false, SPLINETYPE_LINEAR);
  ExpectNear(hostimpl::SegmentTangent(s, 0.25), {2, 0, 0});
  ExpectNear(hostimpl::SegmentTangent(s, 0.75), {20, 0, 0});
  ExpectNear(hostimpl::SegmentTangent(s, 1.0), {20, 0, 0});
}

TEST(SplineGeometryTest, BezierUsesTheStoredHandles) {
  const std::vector<LVector> p = {{0, 0, 0}, {3, 0, 0}};
  const Tangent t[2] = {{{0, 0, 0}, {0, 3, 0}}, {{0, 3, 0}, {0, 0, 0}}};
  const SegmentView s = View(p, false, SPLINETYPE_BEZIER, t);
  // B(0.5) = (a + 3b + 3c + d) / 8 with b = (0,3,0), c = (3,3,0).
  ExpectNear(hostimpl::SegmentPoint(s, 0.5), {1.5, 2.25, 0});
  // At the start the Bezier tangent is 3(b − a) = 3·(0,3,0) = (0,9,0).
  ExpectNear(hostimpl::SegmentTangent(s, 0.0), {0, 9, 0});
  // Without tangent data a Bezier segment is straight.
  ExpectNear(hostimpl::SegmentPoint(View(p, false, SPLINETYPE_BEZIER), 0.5), {1.5, 0, 0});
}

// Each control point i must sit exactly at natural parameter i / IntervalCount, where the count is
// 3 open and 4 closed for the square.
TEST(SplineGeometryTest, InterpolatingTypesPassThroughEveryPoint) {
  for (LONG type : {SPLINETYPE_CUBIC, SPLINETYPE_AKIMA, SPLINETYPE_BSPLINE}) {
    for (bool closed : {false, true}) {
      const SegmentView s = View(kSquare, closed, type);
      const LONG intervals = hostimpl::IntervalCount(s);
      for (LONG i = 0; i < 4; ++i) ExpectNear(hostimpl::SegmentPoint(s, Real(i) / intervals), kSquare[i]);
    }
  }
}

TEST(SplineGeometryTest, DefaultTangentsTurnABezierIntoTheInterpolatingCubic) {
  Tangent t[4];
  // With default tangents a closed Bezier square matches the cubic square at every sample; asked
  // for the linear type, DefaultTangents writes zero handles.
  hostimpl::DefaultTangents(kSquare.data(), 4, true, SPLINETYPE_BEZIER, t);
  const SegmentView bezier = View(kSquare, true, SPLINETYPE_BEZIER, t);
  const SegmentView cubic = View(kSquare, true, SPLINETYPE_CUBIC);
  for (Real x : {0.1, 0.3, 0.62, 0.9}) {
    ExpectNear(hostimpl::SegmentPoint(bezier, x), hostimpl::SegmentPoint(cubic, x));
  }
  hostimpl::DefaultTangents(kSquare.data(), 4, true, SPLINETYPE_LINEAR, t);
  ExpectNear(t[2].vr, {});
}

// A single point answers itself with a zero tangent, an empty view answers the origin, coincident
// points give a zero tangent for both types, and a closed single point still has no interval.
TEST(SplineGeometryTest, DegenerateSegmentsAnswerWithoutReadingPastTheirPoints) {
  const std::vector<LVector> one = {{4, 5, 6}};
  const std::vector<LVector> same = {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
  ExpectNear(hostimpl::SegmentPoint(View(one, false, SPLINETYPE_CUBIC), 0.7), {4, 5, 6});
  ExpectNear(hostimpl::SegmentTangent(View(one, false, SPLINETYPE_CUBIC), 0.7), {});
  ExpectNear(hostimpl::SegmentPoint(View({}, false, SPLINETYPE_LINEAR), 0.7), {});
  for (LONG type : {SPLINETYPE_LINEAR, SPLINETYPE_CUBIC}) {
    ExpectNear(hostimpl::SegmentTangent(View(same, false, type), 0.4), {});
  }
  EXPECT_EQ(hostimpl::IntervalCount(View(one, true, SPLINETYPE_LINEAR)), 0);
}

TEST(ArcLengthTest, StraightSegmentsAreMeasuredExactly) {
  const auto open = hostimpl::BuildCumulativeLengths(View(kBent, false, SPLINETYPE_LINEAR));
  // kBent measures 1 + 10 = 11. Half of that, 5.5, is 1 through the first interval and 4.5 of 10
  // into the second, so the natural parameter is 0.5 + 0.5·0.45 = 0.725.
  EXPECT_DOUBLE_EQ(open.back(), 11.0);
  // Arc 5.5 lies 4.5 / 10 into the second interval.
  EXPECT_NEAR(hostimpl::NaturalFromArcFraction(open, 0.5), 0.725, 1e-12);
  const auto closed = hostimpl::BuildCumulativeLengths(View(kSquare, true, SPLINETYPE_LINEAR));
  EXPECT_DOUBLE_EQ(closed.back(), 4.0);
  // The closed square's four equal edges make arc fraction and natural parameter agree, so 0.875
  // maps to 0.875.
  EXPECT_NEAR(hostimpl::NaturalFromArcFraction(closed, 0.875), 0.875, 1e-12);
}

TEST(ArcLengthTest, MappingIsClampedAndKeepsItsEnds) {
  const auto table = hostimpl::BuildCumulativeLengths(View(kBent, false, SPLINETYPE_CUBIC));
  // The ends map exactly to themselves, fractions outside 0..1 clamp, NaN answers 0, and over 100
  // rising steps the result never falls.
  EXPECT_EQ(hostimpl::NaturalFromArcFraction(table, 0.0), 0.0);
  EXPECT_EQ(hostimpl::NaturalFromArcFraction(table, 1.0), 1.0);
  EXPECT_EQ(hostimpl::NaturalFromArcFraction(table, -3.0), 0.0);
  EXPECT_EQ(hostimpl::NaturalFromArcFraction(table, 7.0), 1.0);
  EXPECT_EQ(hostimpl::NaturalFromArcFraction(table, std::nan("")), 0.0);
  Real last = 0;
  for (int k = 1; k <= 100; ++k) {
    const Real t = hostimpl::NaturalFromArcFraction(table, k / 100.0);
    EXPECT_GE(t, last);
    last = t;
  }
}

TEST(ArcLengthTest, WithoutLengthTheMappingIsTheIdentity) {
  const std::vector<LVector> same = {{2, 2, 2}, {2, 2, 2}};
  const auto table = hostimpl::BuildCumulativeLengths(View(same, false, SPLINETYPE_LINEAR));
  // Two coincident points give a table of zero length, and such a table, like the empty one a
  // single point yields, maps every fraction to itself.
  EXPECT_EQ(hostimpl::NaturalFromArcFraction(table, 0.3), 0.3);
  EXPECT_TRUE(hostimpl::BuildCumulativeLengths(View({{1, 1, 1}}, false, SPLINETYPE_LINEAR)).empty());
  EXPECT_EQ(hostimpl::NaturalFromArcFraction({}, 0.6), 0.6);
}

// Arc length along a fine polyline from the start to natural parameter t.
Real FineArcLength(const SegmentView& s, Real t) {
  // Sums 20000 chords between samples from natural 0 to t as a reference length independent of the
  // table.
  const int samples = 20000;
  Real length = 0;
  LVector prev = hostimpl::SegmentPoint(s, 0);
  for (int k = 1; k <= samples; ++k) {
    const LVector next = hostimpl::SegmentPoint(s, t * k / samples);
    length += (next - prev).GetLength();
    prev = next;
  }
  return length;
}

TEST(ArcLengthTest, UniformParameterIsTheFractionOfTheLengthOnACurve) {
  const std::vector<LVector> p = {{0, 0, 0}, {10, 0, 0}, {10, 30, 0}, {-5, 40, 0}};
  const SegmentView s = View(p, true, SPLINETYPE_CUBIC);
  const auto table = hostimpl::BuildCumulativeLengths(s);
  const Real total = FineArcLength(s, 1.0);
  // Both the total and the length up to each mapped fraction must agree with the fine polyline
  // within 0.1% of the total.
  EXPECT_NEAR(table.back(), total, total * 1e-3);
  for (Real u : {0.1, 0.25, 0.4, 0.5, 0.66, 0.9}) {
    EXPECT_NEAR(FineArcLength(s, hostimpl::NaturalFromArcFraction(table, u)), u * total, total * 1e-3) << u;
  }
}

TEST(KnotInterpolationTest, UnevenKnotsKeepTheEndsAndNeverOvershoot) {
  // Knot spacing ranges from 0.05 to 0.55 and the values rise throughout, so the curve must rise
  // across 401 samples and hit every knot exactly.
  const Real xs[] = {0.0, 0.05, 0.6, 0.65, 1.0};
  const Real ys[] = {0.0, 0.1, 0.8, 0.85, 1.0};
  const hostimpl::KnotRun run{xs, ys, 5, nullptr};
  Real last = 0;
  for (int k = 0; k <= 400; ++k) {
    const Real x = k / 400.0;
    const Real v = hostimpl::EvaluateKnotRun(run, x);
    EXPECT_GE(v, last) << x;
    last = v;
  }
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(hostimpl::EvaluateKnotRun(run, xs[k]), ys[k]);
  // A run of one knot, or of none, answers 0.
  EXPECT_EQ(hostimpl::EvaluateKnotRun({xs, ys, 1, nullptr}, 0.7), 0.0);
  EXPECT_EQ(hostimpl::EvaluateKnotRun({nullptr, nullptr, 0, nullptr}, 0.7), 0.0);
}

TEST(KnotInterpolationTest, StraightIntervalsAreExactAndEndsHold) {
  const Real xs[] = {0.0, 0.5, 1.0};
  const Real ys[] = {0.0, 0.5, 1.0};
  // With straight flags on the first two knots every x inside maps to itself, and x outside 0..1
  // holds the end value.
  const bool straight[] = {true, true, false};
  const hostimpl::KnotRun run{xs, ys, 3, straight};
  for (Real x : {0.0, 0.1, 0.25, 0.3, 0.77, 1.0}) EXPECT_DOUBLE_EQ(hostimpl::EvaluateKnotRun(run, x), x);
  EXPECT_EQ(hostimpl::EvaluateKnotRun(run, -1), 0.0);
  EXPECT_EQ(hostimpl::EvaluateKnotRun(run, 2), 1.0);
  // A peak keeps a flat slope, so the smooth curve stays below it.
  const Real peak[] = {0.0, 1.0, 0.0};
  const hostimpl::KnotRun smooth{xs, peak, 3, nullptr};
  for (int k = 0; k <= 100; ++k) EXPECT_LE(hostimpl::EvaluateKnotRun(smooth, k / 100.0), 1.0);
}

}  // namespace
