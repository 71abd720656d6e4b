// Resampling a spline into a point array: even spacing, ranges, matrices,
// hooks, the density law and the failure answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "object/splines/sampling/gravitation_density.h"
#include "hostctl/scene_fixture.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using spline_test::MakeSpline;

// Compares each axis on its own, so a failure names the axis and `where` tells which point it was.
void ExpectNear(const LVector& actual, const LVector& expected, Real eps, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, eps) << where;
  EXPECT_NEAR(actual.y, expected.y, eps) << where;
  EXPECT_NEAR(actual.z, expected.z, eps) << where;
}

// A rising density law and the host's knot curve through it, read straight
// from the host's table.
Real kRisingKnots[] = {0.0, 0.05, 0.2, 0.45, 1.0};
// Must match the five entries of kRisingKnots; it goes wherever that table goes.
constexpr LONG kRisingKnotCount = 5;
// Evaluates the knot curve with the host table's shader CalcSpline, so the references use the
// host's own curve rather than a local formula.
Real HostCurve(const Real* knots, LONG count, Real x) {
  return hostctl::OsTable()->Shader->CalcSpline(x, knots, count);
}
// The reference density law: Rising(u) is where a nominal parameter u lands once the density
// applies, as the density expectations below use it.
Real Rising(Real x) { return HostCurve(kRisingKnots, kRisingKnotCount, x); }

// x with curve(x) = target on a rising curve, by plain bisection.
Real InvertByBisection(const Real* knots, LONG count, Real target) {
  // The bracket is the whole unit interval; on a rising curve, a target below the curve's value at
  // 0 drives the answer to 0, and one above its value at 1 drives it to 1.
  Real lo = 0.0, hi = 1.0;
  // 200 halvings shrink the bracket far below double resolution, so lo and hi end adjacent or
  // equal.
  for (int i = 0; i < 200; ++i) {
    const Real mid = (lo + hi) / 2;
    (HostCurve(knots, count, mid) < target ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// Fixture shared by every suite in this file: each test starts with fresh module, scene and pool
// state through the guards below.
class ResampleTest : public ::testing::Test {
 protected:
  // Puts the host table in the global t_HostOS before each test, so code that reads t_HostOS sees
  // the test host.
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  // Binds `spline` to `h` with the pool owning it.
  static void Hold(TSplineObjectHandler& h, SplineObject* spline) {
    h.set_spline(spline, 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
  }
  // Open: 100 long along X, its middle point off the middle, so natural and
  // uniform parameters differ. Closed: a square of side 25 (perimeter 100).
  static SplineObject* OpenLine() { return MakeSpline({{0, 0, 0}, {20, 0, 0}, {100, 0, 0}}); }
  // Linear and closed, so the fourth edge runs from (0,25,0) back to the origin and the perimeter
  // is 4 * 25 = 100.
  static SplineObject* ClosedSquare() {
    return MakeSpline({{0, 0, 0}, {25, 0, 0}, {25, 25, 0}, {0, 25, 0}}, SPLINETYPE_LINEAR, true);
  }

  // Members are destroyed in reverse order, so the pool guard unwinds first, then the scene guard,
  // then the module guard.
  ModuleStateGuard module_guard_;
  hostctl::SceneGuard scene_guard_;
  spline_test::SplinePoolGuard pool_guard_;
};

// With no range set, the points cover the whole spline. 101 points over length 100 are exactly 1
// apart, so point i sits at x = i even though the knot at 20 splits the line into legs of 20 and
// 80.
TEST_F(ResampleTest, EvenPointsOfAnOpenStraightSplineAreEquidistantWithBothEnds) {
  TSplineObjectHandler h;
  Hold(h, OpenLine());
  // parms.n is the only count passed, so the buffer must hold at least that many points.
  std::vector<LVector> out(101);
  Tevalsplineparms parms;
  parms.output = out.data();
  parms.n = 101;
  // Only output and n are set here, so the points come from the plain even resampling.
  ASSERT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  EXPECT_EQ(out.front(), LVector(0, 0, 0));
  EXPECT_EQ(out.back(), LVector(100, 0, 0));
  for (int i = 0; i < 101; ++i) ExpectNear(out[i], {Real(i), 0, 0}, 1e-12, "point " + std::to_string(i));
}

// Nine points on perimeter 100 are 12.5 apart. Points 2, 4 and 6 fall on the corners at lengths
// 25, 50 and 75, the odd ones on edge middles, and point 8 at length 100 is the start again.
TEST_F(ResampleTest, EvenPointsOfAClosedStraightSplineHitCornersAndMiddlesAndCloseOnTheStart) {
  TSplineObjectHandler h;
  Hold(h, ClosedSquare());
  std::vector<LVector> out(9);
  Tevalsplineparms parms;
  parms.output = out.data();
  parms.n = 9;
  ASSERT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  const std::vector<LVector> expected = {{0, 0, 0},     {12.5, 0, 0}, {25, 0, 0},   {25, 12.5, 0}, {25, 25, 0},
                                         {12.5, 25, 0}, {0, 25, 0},   {0, 12.5, 0}, {0, 0, 0}};
  for (int i = 0; i < 9; ++i) ExpectNear(out[i], expected[i], 1e-12, "point " + std::to_string(i));
  // The closing point must equal the first exactly, not just within tolerance.
  EXPECT_EQ(out.front(), out.back());
}

// --- Ranges, matrices, hooks and the remap function, one table ---

const LMatrix kPointedFirst = MatrixScale(LVector(3, 3, 3));
// Scales reached through the pointer fields: the first multiplies by 3 and the second doubles y
// only, so each is easy to tell from the inline moves.
const LMatrix kPointedSecond = MatrixScale(LVector(1, 2, 1));
// Doubles the point and adds its parameter to z, so an expectation sees both the point and the
// parameter the hook was handed.
LVector Hook1(LVector p, Real t, void*) { return p * 2 + LVector(0, 0, t); }
LVector Hook2(LVector p, Real, void*) { return p + LVector(0, 0, 1); }
// Adds the parameter to x; in the remap case the expected x offset is 1 - u, which shows Hook3
// receives the remapped parameter.
LVector Hook3(LVector p, Real t, void*) { return p + LVector(t, 0, 0); }
// Runs the spline backwards: the point for u is taken from 1 - u.
Real Reverse(Real t, LONG, LONG, void*) { return 1.0 - t; }

using Expectation = std::function<LVector(TSplineObjectHandler&, Real)>;

// Reference point from the handle's own per-point query at t, with second argument 1; every
// expectation builds on it.
LVector Uniform(TSplineObjectHandler& h, Real t) { return h.InfoEvalSplinePointUTN(t, 1); }

// One row of the option table. start and end are range positions where 10000 spans the whole
// spline, so 5000 is parameter 0.5.
struct OptionCase {
  std::string name;
  bool closed;
  LONG start;
  LONG end;
  ULONG flags;
  std::vector<Real> at;  // the nominal parameter of each of the 5 points
  // Rows without their own expectation compare against the plain point at each nominal parameter.
  Expectation expect = &Uniform;
};

// Five points spread over the whole spline, 0.25 apart.
const std::vector<Real> kWhole = {0, 0.25, 0.5, 0.75, 1};

class ResampleOptionTest : public ResampleTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ResampleOptionTest, PointsSitWhereRangeAndOptionsSay) {
  const OptionCase& tc = GetParam();
  TSplineObjectHandler h;
  Hold(h, tc.closed ? ClosedSquare() : OpenLine());
  std::vector<LVector> out(5);
  Tevalsplineparms parms;
  parms.flags = tc.flags;
  parms.range_start = tc.start;
  parms.range_end = tc.end;
  parms.output = out.data();
  parms.n = 5;
  // Every matrix, hook, remap and knot table is set in each case, so tc.flags alone decides which
  // of them take part.
  parms.matrix1 = MatrixMove(LVector(5, 0, 0));
  parms.matrix2 = MatrixMove(LVector(0, 7, 0));
  parms.matrix1_pointer = &kPointedFirst;
  parms.matrix2_pointer = &kPointedSecond;
  parms.hook1 = &Hook1;
  parms.hook2 = &Hook2;
  parms.hook3 = &Hook3;
  parms.remap = &Reverse;
  parms.knots = kRisingKnots;
  parms.knot_count = kRisingKnotCount;
  ASSERT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  // The row's expectation is evaluated on the same handle at each nominal parameter in tc.at.
  for (int i = 0; i < 5; ++i) ExpectNear(out[i], tc.expect(h, tc.at[i]), 1e-9, "point " + std::to_string(i));
}

// The translations of matrix1 and matrix2 above, as offsets the expectations add.
const LVector kMove1(5, 0, 0), kMove2(0, 7, 0);

// Range examples: -500..5000 clamps the start to 0 and steps 0.125 up to 0.5, and 8000..2000 is
// put in order as 0.2..0.8. On the square, -2500..2500 and 7500..12500 both run from 0.75 through
// the seam to 0.25, and -100000..-90000 is one whole turn. 0..300000 is thirty turns, so five
// points 7.5 turns apart land on 0, 0.5, 1.0, 0.5 and 1.0, with whole turns landing on 1.0. For
// either matrix, its pointer flag beats its inline flag.
INSTANTIATE_TEST_SUITE_P(
    Options, ResampleOptionTest,
    ::testing::Values(
        OptionCase{"OpenWhole", false, 0, 10000, 0, kWhole},
        OptionCase{"OpenEndBeyondTheSpline", false, 0, 15000, 0, kWhole},
        OptionCase{"OpenNegativeStartBecomesZero", false, -500, 5000, 0, {0, 0.125, 0.25, 0.375, 0.5}},
        OptionCase{"ReversedRangeIsOrdered", false, 8000, 2000, 0, {0.2, 0.35, 0.5, 0.65, 0.8}},
        OptionCase{"OpenStartBeyondTheSplineStaysAtTheEnd", false, 12000, 15000, 0, {1, 1, 1, 1, 1}},
        OptionCase{"ClosedWhole", true, 0, 10000, 0, kWhole},
        OptionCase{"ClosedAcrossTheSeam", true, -2500, 2500, 0, {0.75, 0.875, 1.0, 0.125, 0.25}},
        OptionCase{"ClosedSeamFromAboveOneTurn", true, 7500, 12500, 0, {0.75, 0.875, 1.0, 0.125, 0.25}},
        OptionCase{"ClosedThirtyTurns", true, 0, 300000, 0, {0, 0.5, 1.0, 0.5, 1.0}},
        OptionCase{"ClosedFarNegativeRange", true, -100000, -90000, 0, kWhole},
        OptionCase{"FirstMatrixInline", false, 0, 10000, EVALSPLINE_M1_INLINE, kWhole,
                   [](TSplineObjectHandler& h, Real u) { return Uniform(h, u) + kMove1; }},
        OptionCase{"FirstMatrixPointerWinsOverInline", false, 0, 10000, EVALSPLINE_M1_INLINE | EVALSPLINE_M1_POINTER,
                   kWhole, [](TSplineObjectHandler& h, Real u) { return Uniform(h, u) * 3; }},
        OptionCase{"SecondMatrixAfterTheFirst", false, 0, 10000, EVALSPLINE_M1_INLINE | EVALSPLINE_M2_INLINE, kWhole,
                   [](TSplineObjectHandler& h, Real u) { return Uniform(h, u) + kMove1 + kMove2; }},
        OptionCase{"SecondMatrixPointerWinsOverInline", false, 0, 10000,
                   EVALSPLINE_M1_INLINE | EVALSPLINE_M2_INLINE | EVALSPLINE_M2_POINTER, kWhole,
                   [](TSplineObjectHandler& h, Real u) { return kPointedSecond * (Uniform(h, u) + kMove1); }},
        OptionCase{"SecondMatrixAlone",
                   false,
                   2000,
                   6000,
                   EVALSPLINE_M2_INLINE,
                   {0.2, 0.3, 0.4, 0.5, 0.6},
                   [](TSplineObjectHandler& h, Real u) { return Uniform(h, u) + kMove2; }},
        OptionCase{"HooksAroundTheMatrices", false, 0, 10000,
                   EVALSPLINE_M1_INLINE | EVALSPLINE_M2_INLINE | EVALSPLINE_HOOK1 | EVALSPLINE_HOOK2 | EVALSPLINE_HOOK3,
                   kWhole,
                   [](TSplineObjectHandler& h, Real u) {
                     // The order being checked: Hook1, then matrix1's move, Hook2, matrix2's move,
                     // then Hook3, each hook handed the nominal u.
                     return Hook3(Hook2(Hook1(Uniform(h, u), u, nullptr) + kMove1, u, nullptr) + kMove2, u, nullptr);
                   }},
        OptionCase{"RemapFunction", false, 0, 10000, EVALSPLINE_REMAP | EVALSPLINE_HOOK3, kWhole,
                   [](TSplineObjectHandler& h, Real u) { return Uniform(h, 1 - u) + LVector(1 - u, 0, 0); }},
        OptionCase{"NaturalParameter", false, 0, 10000, EVALSPLINE_NATURAL, kWhole,
                   [](TSplineObjectHandler& h, Real u) { return h.InfoEvalSplinePoint_noUTN_sollweg(u, 1); }},
        OptionCase{"DensityOutsideItsOwnLoopMapsTheRangePositions",
                   false,
                   2000,
                   6000,
                   EVALSPLINE_DENSITY,
                   {0.2, 0.3, 0.4, 0.5, 0.6},
                   [](TSplineObjectHandler& h, Real u) { return Uniform(h, Rising(u)); }},
        OptionCase{"DensityWithHookOneGetsTheNaturalParameter",
                   false,
                   2000,
                   6000,
                   EVALSPLINE_M1_INLINE | EVALSPLINE_DENSITY | EVALSPLINE_HOOK1,
                   {0.2, 0.3, 0.4, 0.5, 0.6},
                   [](TSplineObjectHandler& h, Real u) {
                     // The density carries the nominal u through the rising law and the point is
                     // taken there, while Hook1 gets that position converted by
                     // wrap_UniformToNatural.
                     const Real density_t = Rising(u);
                     return Hook1(Uniform(h, density_t), h.wrap_UniformToNatural(density_t), nullptr) + kMove1;
                   }}),
    [](const ::testing::TestParamInfo<OptionCase>& tc) { return tc.param.name; });

// The flags ask for pointer matrices, all three hooks and remap, but their pointers stay at their
// defaults. The call still succeeds and gives the plain even points, 100 / 4 = 25 apart.
TEST_F(ResampleTest, FeaturesWithoutTheirFunctionOrMatrixAreLeftOut) {
  TSplineObjectHandler h;
  Hold(h, OpenLine());
  std::vector<LVector> out(5);
  Tevalsplineparms parms;
  parms.flags = EVALSPLINE_M1_POINTER | EVALSPLINE_M2_POINTER | EVALSPLINE_HOOK1 | EVALSPLINE_HOOK2 | EVALSPLINE_HOOK3 |
                EVALSPLINE_REMAP;
  parms.output = out.data();
  parms.n = 5;
  ASSERT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  for (int i = 0; i < 5; ++i) ExpectNear(out[i], {25.0 * i, 0, 0}, 1e-12, "point " + std::to_string(i));
}

// --- The loops that walk the length table give the per-point answers ---

// Hook 3 that keeps the point sends the same flags through the general loop,
// which asks the handle for every point on its own.
LVector KeepPoint(LVector p, Real, void*) { return p; }

// Rises from 0 to 1 but falls in between, so the walk must also step back.
Real kWigglingKnots[] = {0.0, 0.6, 0.2, 0.9, 1.0};

// Control points one unit apart in x that wobble by sine in y and cosine in z, so the spline bends
// in 3D over n - 1 intervals.
std::vector<LVector> Winding(int n) {
  std::vector<LVector> p;
  for (int i = 0; i < n; ++i) p.emplace_back(i, 10 * std::sin(i * 0.7), 5 * std::cos(i * 0.3));
  return p;
}

// One spline plus one resampling setup; knots must point at a five-entry table because the fill
// passes knot_count 5.
struct WalkCase {
  std::string name;
  std::vector<LVector> points;
  SPLINETYPE type;
  bool closed;
  ULONG flags;
  Real* knots;
  LONG start;
  LONG end;
  LONG n;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class ResampleWalkTest : public ResampleTest, public ::testing::WithParamInterface<WalkCase> {};

// Fills twice with identical parameters, the second time with Hook3 flagged. KeepPoint returns its
// point unchanged, so the walked points must match the per-point route exactly, not within a
// tolerance.
TEST_P(ResampleWalkTest, PointsAreBitForBitThoseOfThePerPointQueries) {
  const WalkCase& tc = GetParam();
  TSplineObjectHandler h;
  Hold(h, MakeSpline(tc.points, tc.type, tc.closed));
  // A move combined with an uneven scale, reached through matrix1_pointer, so the matrix step
  // shows in every coordinate.
  const LMatrix world = MatrixMove(LVector(1, 2, 3)) * MatrixScale(LVector(0.5, 3, 1.25));
  const auto fill = [&](ULONG flags) {
    std::vector<LVector> out(static_cast<size_t>(tc.n));
    Tevalsplineparms parms;
    parms.flags = flags;
    parms.matrix1_pointer = &world;
    parms.hook3 = &KeepPoint;
    parms.knots = tc.knots;
    parms.knot_count = 5;
    parms.range_start = tc.start;
    parms.range_end = tc.end;
    parms.output = out.data();
    parms.n = tc.n;
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void and
    // this lambda returns the buffer.
    EXPECT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
    return out;
  };
  const std::vector<LVector> walked = fill(tc.flags);
  const std::vector<LVector> per_point = fill(tc.flags | EVALSPLINE_HOOK3);
  for (LONG i = 0; i < tc.n; ++i) {
    // ASSERT stops at the first differing point instead of reporting thousands of them.
    ASSERT_EQ(walked[i].x, per_point[i].x) << "point " << i;
    ASSERT_EQ(walked[i].y, per_point[i].y) << "point " << i;
    ASSERT_EQ(walked[i].z, per_point[i].z) << "point " << i;
  }
}

// Even cases use the pointer matrix alone, and density cases add the density flag with the case's
// knot table. Point counts run from 2 up to 30001 on 300 control points, and the part ranges
// include one given reversed and one across a closed seam.
constexpr ULONG kEven = EVALSPLINE_M1_POINTER;
constexpr ULONG kDensity = EVALSPLINE_M1_POINTER | EVALSPLINE_DENSITY;

// The density loop honours a part range differently from the general loop,
// so its cases run over the whole spline.
INSTANTIATE_TEST_SUITE_P(
    Splines, ResampleWalkTest,
    ::testing::Values(
        WalkCase{"EvenTwoPoints", Winding(300), SPLINETYPE_CUBIC, false, kEven, kRisingKnots, 0, 10000, 2},
        WalkCase{"EvenFewerPointsThanIntervals", Winding(300), SPLINETYPE_CUBIC, false, kEven, kRisingKnots, 0, 10000,
                 37},
        WalkCase{"EvenOneWholeRunOfTheWalk", Winding(300), SPLINETYPE_CUBIC, false, kEven, kRisingKnots, 0, 10000,
                 256},
        WalkCase{"EvenOneRunOfTheWalkAndAPoint", Winding(300), SPLINETYPE_CUBIC, false, kEven, kRisingKnots, 0, 10000,
                 257},
        WalkCase{"EvenManyPointsPerInterval", Winding(300), SPLINETYPE_CUBIC, false, kEven, kRisingKnots, 0, 10000,
                 30001},
        WalkCase{"EvenPartRangeReversed", Winding(300), SPLINETYPE_CUBIC, false, kEven, kRisingKnots, 8000, 1500, 4001},
        WalkCase{"EvenLinear", Winding(100), SPLINETYPE_LINEAR, false, kEven, kRisingKnots, 0, 10000, 1001},
        WalkCase{"EvenAkima", Winding(100), SPLINETYPE_AKIMA, false, kEven, kRisingKnots, 0, 10000, 1001},
        WalkCase{"EvenClosedThreeTurns", Winding(100), SPLINETYPE_CUBIC, true, kEven, kRisingKnots, 0, 30000, 5000},
        WalkCase{"EvenClosedAcrossTheSeam", Winding(100), SPLINETYPE_CUBIC, true, kEven, kRisingKnots, -2500, 2500, 999},
        WalkCase{"DensityRising", Winding(300), SPLINETYPE_CUBIC, false, kDensity, kRisingKnots, 0, 10000, 20001},
        WalkCase{"DensityWiggling", Winding(300), SPLINETYPE_CUBIC, false, kDensity, kWigglingKnots, 0, 10000, 20001},
        WalkCase{"DensityClosed", Winding(100), SPLINETYPE_CUBIC, true, kDensity, kRisingKnots, 0, 10000, 3001}),
    [](const ::testing::TestParamInfo<WalkCase>& tc) { return tc.param.name; });

// --- The density loop: the range honoured on the spline ---

// The points of the density loop for the whole spline or a range, computed
// independently: the range ends carried back through the curve by bisection,
// even steps between them (across the seam on a closed spline), and each step
// carried forward through the curve.
std::vector<Real> DensityParameters(Real start, Real end, int n, bool across_seam) {
  // The range ends arrive as fractions of the spline; bisection finds the x whose law value is
  // each end.
  const Real x_start = InvertByBisection(kRisingKnots, kRisingKnotCount, start);
  Real x_end = InvertByBisection(kRisingKnots, kRisingKnotCount, end);
  // Across the seam the end lies one turn further on, so x runs upward past 1. For example, 0.75
  // to 0.25 becomes inverse(0.75) to inverse(0.25) + 1.
  if (across_seam) x_end += 1.0;
  std::vector<Real> at;
  for (int i = 0; i < n; ++i) {
    // Even steps in x; n must be at least 2, because n - 1 is the divisor.
    Real u = x_start + (x_end - x_start) * i / (n - 1);
    // Steps past 1 wrap back onto the first turn before the law is applied.
    if (u > 1.0) u -= 1.0;
    at.push_back(Rising(u));
  }
  return at;
}

// The range in the parms' units (10000 per spline), plus the same ends as fractions for the
// reference.
struct DensityCase {
  std::string name;
  bool closed;
  LONG start;
  LONG end;
  Real start_fraction;
  Real end_fraction;
  // Set only for the closed case whose end lies past the seam.
  bool across_seam;
};

class DensityLoopTest : public ResampleTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityLoopTest, PointsFollowTheInverseOfTheDensityInsideTheRange) {
  const DensityCase& tc = GetParam();
  TSplineObjectHandler h;
  Hold(h, tc.closed ? ClosedSquare() : OpenLine());
  // A pure move by 3 in z, given through the pointer, which the reference applies as well.
  const LMatrix world = MatrixMove(LVector(0, 0, 3));
  constexpr int kCount = 9;
  std::vector<LVector> out(kCount);
  Tevalsplineparms parms;
  parms.flags = EVALSPLINE_M1_POINTER | EVALSPLINE_DENSITY;
  parms.matrix1_pointer = &world;
  parms.knots = kRisingKnots;
  parms.knot_count = kRisingKnotCount;
  parms.range_start = tc.start;
  parms.range_end = tc.end;
  parms.output = out.data();
  parms.n = kCount;
  ASSERT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  const std::vector<Real> at = DensityParameters(tc.start_fraction, tc.end_fraction, kCount, tc.across_seam);
  for (int i = 0; i < kCount; ++i) {
    ExpectNear(out[i], world * Uniform(h, at[i]), 1e-5, "point " + std::to_string(i));
  }
  // Besides matching the reference, the first and last points must sit on the range ends
  // themselves, since Rising(inverse(start)) gives back start.
  ExpectNear(out.front(), world * Uniform(h, tc.start_fraction), 1e-5, "range start");
  ExpectNear(out.back(), world * Uniform(h, tc.end_fraction), 1e-5, "range end");
}

// In ClosedAcrossTheSeam, 7500..12500 runs from 0.75 over the seam to 0.25 on the next turn, hence
// end_fraction 0.25 and across_seam true.
INSTANTIATE_TEST_SUITE_P(Ranges, DensityLoopTest,
                         ::testing::Values(DensityCase{"OpenWhole", false, 0, 10000, 0.0, 1.0, false},
                                           DensityCase{"OpenPart", false, 2000, 9000, 0.2, 0.9, false},
                                           DensityCase{"ClosedAcrossTheSeam", true, 7500, 12500, 0.75, 0.25, true},
                                           DensityCase{"ClosedPart", true, 1000, 6000, 0.1, 0.6, false}),
                         [](const ::testing::TestParamInfo<DensityCase>& tc) { return tc.param.name; });

// There is no range here, and the ends are compared with EXPECT_EQ, so the density loop must hit 0
// and 100 exactly, not within rounding.
TEST_F(ResampleTest, DensityLoopOverTheWholeSplineEndsExactlyOnItsEnds) {
  TSplineObjectHandler h;
  Hold(h, OpenLine());
  const LMatrix world;
  std::vector<LVector> out(7);
  Tevalsplineparms parms;
  parms.flags = EVALSPLINE_M1_INLINE | EVALSPLINE_DENSITY;
  parms.matrix1 = world;
  parms.knots = kRisingKnots;
  parms.knot_count = kRisingKnotCount;
  parms.output = out.data();
  parms.n = 7;
  ASSERT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  EXPECT_EQ(out.front(), LVector(0, 0, 0));
  EXPECT_EQ(out.back(), LVector(100, 0, 0));
  // A rising law keeps the points strictly in order along x.
  for (int i = 1; i < 7; ++i) EXPECT_GT(out[i].x, out[i - 1].x) << i;
}

// A knot table that ends a rounding error short of 1: the range end lies just
// above the curve's top and still maps to the end of the law, not into it.
TEST_F(ResampleTest, RangeEndJustAboveTheCurveMapsToTheEndOfTheLaw) {
  TSplineObjectHandler h;
  Hold(h, OpenLine());
  // The top knot sits 1e-12 below 1, so the end of the whole spline lies just above the curve's
  // highest value.
  Real knots[] = {0.0, 0.3, 1.0 - 1e-12};
  std::vector<LVector> out(3);
  Tevalsplineparms parms;
  parms.flags = EVALSPLINE_M1_INLINE | EVALSPLINE_DENSITY;
  parms.knots = knots;
  parms.knot_count = 3;
  parms.output = out.data();
  parms.n = 3;
  ASSERT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  // The last point still reaches the spline's end, within 1e-8.
  ExpectNear(out.back(), {100, 0, 0}, 1e-8, "last point");
  // The last point stays beyond the middle one and does not fold back.
  EXPECT_LT(out[1].x, out[2].x);
}

// --- Failures ---

struct FailureCase {
  std::string name;
  LONG points;  // of the spline; -1 for no spline at all
  LONG n;
  ULONG flags;
  // The expected code, which must be both returned and left in parms.status.
  LONG answer;
};

class ResampleFailureTest : public ResampleTest, public ::testing::WithParamInterface<FailureCase> {};

// The buffer starts filled with a guard value, so any write on failure shows up.
TEST_P(ResampleFailureTest, AnswersTheCodeKeepsItAndWritesNothing) {
  const FailureCase& tc = GetParam();
  TSplineObjectHandler h;
  // With points below 0, nothing is bound to the handle.
  if (tc.points >= 0) {
    std::vector<LVector> points;
    for (LONG i = 0; i < tc.points; ++i) points.push_back({10.0 * i, 0, 0});
    Hold(h, MakeSpline(points));
  }
  const LVector guard(-7, -7, -7);
  // Four entries is the most any case asks for.
  std::vector<LVector> out(4, guard);
  Tevalsplineparms parms;
  parms.flags = tc.flags;
  parms.output = out.data();
  parms.n = tc.n;
  EXPECT_EQ(parms.FillVectorArrayFromSpline(h), tc.answer);
  EXPECT_EQ(parms.status, tc.answer);
  for (const LVector& p : out) EXPECT_EQ(p, guard);
}

// A one-point spline has no length. With three points, n = 1 is too few, and with
// EVALSPLINE_AT_LEAST_3 so is n = 2.
INSTANTIATE_TEST_SUITE_P(Answers, ResampleFailureTest,
                         ::testing::Values(FailureCase{"NoSpline", -1, 4, 0, EVALSPLINE_NO_SPLINE},
                                           FailureCase{"NoLengthForOnePoint", 1, 4, 0, EVALSPLINE_NO_LENGTH},
                                           FailureCase{"OnePoint", 3, 1, 0, EVALSPLINE_TOO_FEW},
                                           FailureCase{"TwoPointsWhereThreeAreNeeded", 3, 2, EVALSPLINE_AT_LEAST_3,
                                                       EVALSPLINE_TOO_FEW}),
                         [](const ::testing::TestParamInfo<FailureCase>& tc) { return tc.param.name; });

TEST_F(ResampleTest, LengthDataTheHostCannotMeasureAnswersTwo) {
  TSplineObjectHandler h;
  Hold(h, OpenLine());
  // Makes the host's length-data setup fail; the second call succeeding below shows that only this
  // first setup is hit.
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataInit, 1);
  std::vector<LVector> out(2);
  Tevalsplineparms parms;
  parms.output = out.data();
  parms.n = 2;
  EXPECT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_NO_LENGTH);
  // The next call measures again and succeeds.
  EXPECT_EQ(parms.FillVectorArrayFromSpline(h), EVALSPLINE_OK);
  // Success does not reset status, so it still holds the earlier failure code.
  EXPECT_EQ(parms.status, EVALSPLINE_NO_LENGTH);
}

// One parms serves both handles in turn and overwrites the same buffer. The open line ends at
// (100,0,0), while the closed square's last point is back at its start.
TEST_F(ResampleTest, SuccessLeavesTheStatusAndServesSeveralSplines) {
  TSplineObjectHandler a, b;
  Hold(a, OpenLine());
  Hold(b, ClosedSquare());
  std::vector<LVector> out(2);
  Tevalsplineparms parms;
  // A preset that no code uses, so its survival after both successes shows that success leaves
  // status alone.
  parms.status = 42;
  parms.output = out.data();
  parms.n = 2;
  EXPECT_EQ(parms.FillVectorArrayFromSpline(a), EVALSPLINE_OK);
  EXPECT_EQ(out[1], LVector(100, 0, 0));
  EXPECT_EQ(parms.FillVectorArrayFromSpline(b), EVALSPLINE_OK);
  EXPECT_EQ(out[1], LVector(0, 0, 0));
  EXPECT_EQ(parms.status, 42);
}

}  // namespace
