/*
 * Checks integral_RinR_tabellieren, which fills a table with the running integral of a callback
 * over an interval, and also integral_simpson and the zero-crossing helpers. The integrand gets a
 * void* data pointer. Curve carries a line's slope and offset and counts each evaluation, so tests
 * can check how often the callback ran, or that it never ran. RinRTable puts a guard value on both
 * sides of the entries the call may write, so any write past either end shows. The two flags are
 * checked only through the tables they produce: normalising makes the table end at 1, and lifting
 * changes the curve as the expected values show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "my_standards/susi0.h"

namespace {

// An integrand that counts its calls through the data pointer.
struct Curve {
  Real slope = 0;
  Real offset = 0;
  int calls = 0;
};

Real LinearCurve(Real x, void* data) {
  auto* c = static_cast<Curve*>(data);
  ++c->calls;
  return c->offset + c->slope * x;
}

Real Square(Real x, void*) { return x * x; }

constexpr Real kGuard = -12345.5;

// A table with guard entries on both sides of the `entries` the call may use.
class RinRTable {
 public:
  // entries + 2 cells, all set to kGuard. data() skips the front guard, so table index k lives in
  // cell k + 1. A call with n steps needs n + 1 entries.
  explicit RinRTable(int entries) : cells_(entries + 2, kGuard) {}
  Real* data() { return cells_.data() + 1; }
  Real operator[](int k) const { return cells_[k + 1]; }
  // GuardsIntact looks only at the two end cells, while Untouched requires every cell to still
  // hold the guard.
  bool GuardsIntact() const { return cells_.front() == kGuard && cells_.back() == kGuard; }
  bool Untouched() const {
    for (Real c : cells_) {
      if (c != kGuard) return false;
    }
    return true;
  }

 private:
  std::vector<Real> cells_;
};

TEST(IntegralRinRTest, LiftedConstantCurveGivesTheStraightTable) {
  for (Real level : {1.0, 0.0, 7.5}) {
    Curve flat{0, level};
    RinRTable t(99);
    // The levels include 0. With lifting, even a zero curve yields the straight table, whereas the
    // same curve without lifting is refused below.
    ASSERT_TRUE(integral_RinR_tabellieren(0, 1, 98, &LinearCurve, &flat, t.data(), RINR_NORMIEREN | RINR_ANHEBEN));
    for (int k = 0; k <= 98; ++k) EXPECT_NEAR(t[k], k / 98.0, 1e-13) << "level " << level << " k " << k;
    // The end entries are checked exactly, not within a tolerance.
    EXPECT_EQ(t[0], 0.0);
    EXPECT_EQ(t[98], 1.0);
    EXPECT_TRUE(t.GuardsIntact());
  }
}

TEST(IntegralRinRTest, LinearCurveGivesItsExactRunningIntegral) {
  Curve line{1, 0};
  RinRTable plain(99), lifted(99);
  // Plain normalising: the integral of x from 0 to u is u^2/2, and dividing by the total 1/2
  // leaves u^2.
  ASSERT_TRUE(integral_RinR_tabellieren(0, 1, 98, &LinearCurve, &line, plain.data(), RINR_NORMIEREN));
  ASSERT_TRUE(integral_RinR_tabellieren(0, 1, 98, &LinearCurve, &line, lifted.data(), RINR_NORMIEREN | RINR_ANHEBEN));
  for (int k = 0; k <= 98; ++k) {
    const Real u = k / 98.0;
    EXPECT_NEAR(plain[k], u * u, 1e-13) << k;
    // The lifted curve (x + 0.1) / 1.1 has the running integral u^2/2 + u/10, up to a factor.
    EXPECT_NEAR(lifted[k], (u * u / 2 + u / 10) / 0.6, 1e-13) << k;
  }
  // Three evaluations per step, none shared between steps.
  EXPECT_EQ(line.calls, 2 * 3 * 98);
}

// No flags: the raw integral of x from 1, with step (3-1)/4 = 0.5. For example, k = 4 gives x = 3
// and (9-1)/2 = 4.
TEST(IntegralRinRTest, WithoutFlagsTheTableHoldsTheIntegralOverAnyRange) {
  Curve line{1, 0};
  RinRTable t(5);
  ASSERT_TRUE(integral_RinR_tabellieren(1, 3, 4, &LinearCurve, &line, t.data(), 0));
  for (int k = 0; k <= 4; ++k) {
    const Real x = 1 + k * 0.5;
    EXPECT_NEAR(t[k], (x * x - 1) / 2, 1e-13) << k;
  }
  EXPECT_TRUE(t.GuardsIntact());
}

TEST(IntegralRinRTest, OddCountIsRoundedUpToEven) {
  Curve flat{0, 1};
  RinRTable t(5);  // n = 3 uses N = 4 steps, 5 entries
  ASSERT_TRUE(integral_RinR_tabellieren(0, 1, 3, &LinearCurve, &flat, t.data(), RINR_NORMIEREN));
  // Normalising a flat curve over the 4 steps gives k/4, and the fifth entry must not touch the
  // back guard.
  for (int k = 0; k <= 4; ++k) EXPECT_NEAR(t[k], k / 4.0, 1e-15);
  EXPECT_TRUE(t.GuardsIntact());
}

TEST(IntegralRinRTest, ZeroTotalCannotBeNormalised) {
  Curve zero{0, 0};
  RinRTable t(99);
  // When the total is zero the call returns false, yet every entry ends up 0 rather than the
  // guard.
  EXPECT_FALSE(integral_RinR_tabellieren(0, 1, 98, &LinearCurve, &zero, t.data(), RINR_NORMIEREN));
  for (int k = 0; k <= 98; ++k) EXPECT_EQ(t[k], 0.0);
  EXPECT_TRUE(t.GuardsIntact());
}

class IntegralRinRRefusalTest : public ::testing::TestWithParam<LONG> {};

TEST_P(IntegralRinRRefusalTest, CountBelowOneTouchesNothing) {
  Curve flat{0, 1};
  RinRTable t(8);
  // Counts of zero, negative or the most negative LONG are refused before any evaluation.
  // integral_simpson then answers 0.0, and the table keeps all its guards.
  EXPECT_FALSE(integral_RinR_tabellieren(0, 1, GetParam(), &LinearCurve, &flat, t.data(), RINR_NORMIEREN | RINR_ANHEBEN));
  EXPECT_TRUE(t.Untouched());
  EXPECT_EQ(flat.calls, 0);
  EXPECT_EQ(integral_simpson(0, 1, GetParam(), &LinearCurve, &flat), 0.0);
  EXPECT_EQ(flat.calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, IntegralRinRRefusalTest, ::testing::Values(0, -1, -2, -3, MINLONGl),
                         [](const auto& tc) { return "case" + std::to_string(tc.index); });

TEST(IntegralRinRTest, MissingCurveOrTableIsRefused) {
  Curve flat{0, 1};
  RinRTable t(5);
  // A missing callback leaves the table untouched, and a missing table means the callback is never
  // called.
  EXPECT_FALSE(integral_RinR_tabellieren(0, 1, 4, nullptr, &flat, t.data(), 0));
  EXPECT_TRUE(t.Untouched());
  EXPECT_FALSE(integral_RinR_tabellieren(0, 1, 4, &LinearCurve, &flat, nullptr, 0));
  EXPECT_EQ(flat.calls, 0);
}

TEST(IntegralSimpsonTest, RoundsTheCountUpAndIsExactForCubicsAndBelow) {
  Curve line{1, 0};
  // A count of 3 is rounded up to 4 intervals, which is 5 evaluations. Simpson's rule is exact for
  // x^2: 8/3 on [0,2], and (8+1)/3 = 3 on [-1,2].
  EXPECT_DOUBLE_EQ(integral_simpson(0, 1, 3, &LinearCurve, &line), 0.5);
  EXPECT_EQ(line.calls, 5);  // N = 4 intervals
  EXPECT_NEAR(integral_simpson(0, 2, 2, &Square, nullptr), 8.0 / 3, 1e-15);
  EXPECT_NEAR(integral_simpson(-1, 2, 66, &Square, nullptr), 3.0, 1e-13);
  EXPECT_EQ(integral_simpson(0, 1, 4, nullptr, nullptr), 0.0);
}

// --- Zero crossings ---

TEST(LinInterpol2Test, ZeroOfTheLineThroughTwoSamples) {
  // Arguments are x0, d0, x1, d1. In the last case the line through (1,3) and (2,1) has slope -2,
  // so its zero is at 1 + 3/2 = 2.5.
  EXPECT_DOUBLE_EQ(LIN_INTERPOL_2(0, -1, 2, 1), 1);
  EXPECT_DOUBLE_EQ(LIN_INTERPOL_2(0, 0, 2, 1), 0);
  EXPECT_DOUBLE_EQ(LIN_INTERPOL_2(0, 1, 2, 0), 2);
  EXPECT_DOUBLE_EQ(LIN_INTERPOL_2(1, 3, 2, 1), 2.5);  // same signs: the line's zero outside
}

struct Interpol3Case {
  const char* name;
  Real d0, d1, d2;
  Real expected;
};

class LinInterpol3Test : public ::testing::TestWithParam<Interpol3Case> {};

// Samples at x = 0, 1 and 3.
TEST_P(LinInterpol3Test, FindsTheCrossingBetweenNeighboursOfOppositeSign) {
  const Interpol3Case& c = GetParam();
  // The crossing comes from the first neighbouring pair of opposite sign. For example, -1,3,-1
  // gives 0 + 1/4 = 0.25 from the first pair, and 2,3,-1 gives 1 + 2*3/4 = 2.5 from the second.
  // Same-sign rows take their expected values from the table.
  EXPECT_DOUBLE_EQ(LIN_INTERPOL_3(0, c.d0, 1, c.d1, 3, c.d2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Signs, LinInterpol3Test,
    ::testing::Values(Interpol3Case{"first_zero", 0, 0, 1, 0}, Interpol3Case{"second_zero", 1, 0, 0, 1},
                      Interpol3Case{"third_zero", 1, 2, 0, 3}, Interpol3Case{"all_positive", 1, 2, 3, 4.0 / 3},
                      Interpol3Case{"all_negative", -1, -2, -3, 1}, Interpol3Case{"plus_minus_plus", 1, -1, 1, 0.5},
                      Interpol3Case{"minus_plus_minus", -1, 3, -1, 0.25},
                      Interpol3Case{"minus_plus_plus", -3, 1, 2, 0.75},
                      Interpol3Case{"plus_minus_minus", 1, -1, -2, 0.5},
                      Interpol3Case{"minus_minus_plus", -1, -1, 1, 2},
                      Interpol3Case{"plus_plus_minus", 2, 3, -1, 2.5}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
