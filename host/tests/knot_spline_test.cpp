/*
 * Tests the spline that the host's shader table exposes as CalcSpline, which maps x in 0..1 onto a
 * table of equally spaced knots. Curve wraps the call, and RisingKnots builds seeded,
 * non-decreasing tables with flat runs. The tests check that the curve hits each knot at k/(n-1)
 * and never overshoots between rising or falling knots. They also check that it bends smoothly
 * with matching slopes, clamps x outside 0..1 and NaN, answers 0 for a null or empty table, and
 * stays finite for huge knots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "hostctl/host.h"

namespace {

Real Curve(Real x, const std::vector<Real>& knots) {
  return hostctl::OsTable()->Shader->CalcSpline(x, knots.data(), static_cast<LONG>(knots.size()));
}

// Each step is the product of two uniform draws times 10, so it lies in 0..10 and leans small;
// about 30% of steps are zero. A fixed seed gives the same table on every run.
std::vector<Real> RisingKnots(unsigned seed, int count) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<Real> step(0, 1);
  std::bernoulli_distribution flat(0.3);  // flat stretches test the no-overshoot rule
  std::vector<Real> knots(count);
  Real y = 0;
  for (Real& k : knots) {
    if (!flat(gen)) y += step(gen) * step(gen) * 10;
    k = y;
  }
  return knots;
}

TEST(KnotSplineTest, TheShaderTableIsAlwaysThere) {
  ASSERT_NE(hostctl::OsTable()->Shader, nullptr);
  ASSERT_NE(hostctl::OsTable()->Shader->CalcSpline, nullptr);
}

struct KnotCase {
  const char* name;
  std::vector<Real> knots;
};

class KnotSplineThroughTest : public ::testing::TestWithParam<KnotCase> {};

TEST_P(KnotSplineThroughTest, PassesThroughEveryKnot) {
  const std::vector<Real>& knots = GetParam().knots;
  const int last = static_cast<int>(knots.size()) - 1;
  for (int k = 0; k <= last; ++k) {
    // Knot k sits at x = k/last, so for 5 knots knot 2 is at 0.5. A single knot has no spacing, so
    // 0.5 is used and must give that knot.
    const Real x = last == 0 ? 0.5 : static_cast<Real>(k) / last;
    EXPECT_NEAR(Curve(x, knots), knots[k], 1e-12 * (1 + std::fabs(knots[k]))) << k;
  }
  EXPECT_EQ(Curve(0, knots), knots.front());
  EXPECT_EQ(Curve(1, knots), knots.back());
}

INSTANTIATE_TEST_SUITE_P(Tables, KnotSplineThroughTest,
                         ::testing::Values(KnotCase{"single", {4.5}}, KnotCase{"two", {0, 1}},
                                           KnotCase{"three_turning", {0, 2, -1}},
                                           KnotCase{"wavy", {0, 5, -3, 8, 8, 2, 1e6, -4, 0}},
                                           KnotCase{"density_table", RisingKnots(1, 99)}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(KnotSplineTest, RisingKnotsGiveARisingCurveWithinEachPairOfKnots) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    for (int count : {2, 3, 5, 99}) {
      const std::vector<Real> knots = RisingKnots(seed, count);
      Real previous = Curve(0, knots);
      for (int s = 1; s <= 5000; ++s) {
        const Real x = s / 5000.0;
        const Real y = Curve(x, knots);
        ASSERT_GE(y, previous) << "seed " << seed << " count " << count << " x " << x;
        // Finds the pair of knots around x: for count 5 and x 0.6, 0.6*4 = 2.4 gives piece 2, the
        // knots 2 and 3. At x = 1 it would be 4, so it is capped at count-2.
        const int piece = std::min(static_cast<int>(x * (count - 1)), count - 2);
        ASSERT_GE(y, knots[piece]);
        ASSERT_LE(y, knots[piece + 1]);
        previous = y;
      }
    }
  }
}

TEST(KnotSplineTest, FallingKnotsGiveAFallingCurve) {
  std::vector<Real> knots = RisingKnots(7, 30);
  for (Real& k : knots) k = -k;
  Real previous = Curve(0, knots);
  for (int s = 1; s <= 3000; ++s) {
    const Real y = Curve(s / 3000.0, knots);
    ASSERT_LE(y, previous) << s;
    previous = y;
  }
}

TEST(KnotSplineTest, IsSmoothBetweenKnotsNotJustLinear) {
  const std::vector<Real> knots = {0, 1, 4, 9, 16};  // x^2 sampled, times 16
  // A straight line between 1 and 4 would give 2.5 at the middle; the curve bends.
  const Real mid = Curve(0.375, knots);
  EXPECT_GT(mid, 1.0);
  EXPECT_LT(mid, 2.5);
  // Slopes match on both sides of an inner knot.
  const Real h = 1e-7;
  // One-sided differences with a tiny h approximate the slope on each side of the knot at 0.5.
  const Real left = (Curve(0.5, knots) - Curve(0.5 - h, knots)) / h;
  const Real right = (Curve(0.5 + h, knots) - Curve(0.5, knots)) / h;
  EXPECT_NEAR(left, right, 1e-4 * std::fabs(left));
}

TEST(KnotSplineTest, OutsideZeroToOneAndOddTablesAreAnsweredSafely) {
  const std::vector<Real> knots = {2, 3, 7};
  // x below 0 and NaN give the first knot; x above 1 and infinity give the last.
  EXPECT_EQ(Curve(-0.5, knots), 2);
  EXPECT_EQ(Curve(1.5, knots), 7);
  EXPECT_EQ(Curve(std::numeric_limits<Real>::quiet_NaN(), knots), 2);
  EXPECT_EQ(Curve(std::numeric_limits<Real>::infinity(), knots), 7);
  const HostCalcSplineFn calc = hostctl::OsTable()->Shader->CalcSpline;
  // A null table and zero or negative counts answer 0, and a one-knot table answers that knot.
  EXPECT_EQ(calc(0.5, nullptr, 3), 0);
  EXPECT_EQ(calc(0.5, knots.data(), 0), 0);
  EXPECT_EQ(calc(0.5, knots.data(), -4), 0);
  EXPECT_EQ(calc(0.3, knots.data(), 1), 2);
}

TEST(KnotSplineTest, HugeKnotValuesStayFinite) {
  // big is a quarter of the largest double, so 2*big still fits while larger sums of knot values
  // would not.
  const Real big = std::numeric_limits<Real>::max() / 4;
  const std::vector<Real> knots = {0, big, 2 * big, 2 * big};
  for (int s = 0; s <= 100; ++s) EXPECT_TRUE(std::isfinite(Curve(s / 100.0, knots))) << s;
}

}  // namespace
