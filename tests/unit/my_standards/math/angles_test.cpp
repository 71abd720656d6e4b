/*
 * Checks the angle helpers. normiere_winkel and normiere_winkel8 move an angle into [0, 2pi) and
 * report its quadrant 1 to 4 or octant 1 to 8. MyAtan2 and Atan2 give a full-circle arctangent,
 * call_acos clamps its input, and Asin2_0_360 picks the arcsine in a named quadrant. comp_winkmass
 * measures two vectors with an optional snap record. quantisieren_LR and quantisieren_R snap a
 * value to a step, with or without clamping to a range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "my_standards/math/susi0_angles.h"
#include "my_standards/susi0.h"

namespace {

constexpr Real kPi = std::numbers::pi;
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

// --- Normalising into one turn ---

struct TurnCase {
  const char* name;
  Real angle;
  Real expected;
  LONG quadrant;
  LONG octant;
};

class NormiereWinkelTest : public ::testing::TestWithParam<TurnCase> {};

// Each case is run through both normalisers and once with a null out-pointer.
TEST_P(NormiereWinkelTest, MovesIntoOneTurnAndNamesThePart) {
  const TurnCase& c = GetParam();
  LONG quadrant = -1, octant = -1;
  EXPECT_NEAR(normiere_winkel(c.angle, &quadrant), c.expected, 1e-12);
  EXPECT_EQ(quadrant, c.quadrant);
  EXPECT_NEAR(normiere_winkel8(c.angle, &octant), c.expected, 1e-12);
  EXPECT_EQ(octant, c.octant);
  EXPECT_NEAR(normiere_winkel(c.angle, nullptr), c.expected, 1e-12);
}

// A boundary belongs to the next part: pi/2 is quadrant 2, octant 3. -7 becomes 4pi-7, about
// 5.566, past 7pi/4 (about 5.498), so octant 8. 100pi+1 becomes 1, above pi/4, so octant 2.
INSTANTIATE_TEST_SUITE_P(
    Angles, NormiereWinkelTest,
    ::testing::Values(TurnCase{"minus_quarter", -kPi / 2, 3 * kPi / 2, 4, 7},
                      TurnCase{"full_turn", 2 * kPi, 0, 1, 1}, TurnCase{"seven", 7, 7 - 2 * kPi, 1, 1},
                      TurnCase{"zero", 0, 0, 1, 1}, TurnCase{"quarter", kPi / 2, kPi / 2, 2, 3},
                      TurnCase{"half", kPi, kPi, 3, 5}, TurnCase{"minus_full_turn", -2 * kPi, 0, 1, 1},
                      TurnCase{"minus_seven", -7, 4 * kPi - 7, 4, 8},
                      TurnCase{"eighth_past_half", kPi + kPi / 8, kPi + kPi / 8, 3, 5},
                      TurnCase{"last_eighth", 2 * kPi - kPi / 8, 2 * kPi - kPi / 8, 4, 8},
                      TurnCase{"three_eighths", 3 * kPi / 8, 3 * kPi / 8, 1, 2},
                      TurnCase{"many_turns", 100 * kPi + 1, 1, 1, 2}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(NormiereWinkelTest, HugeAnglesStayInsideOneTurn) {
  // Whatever the size, the result stays in [0, 2pi) and the quadrant in 1 to 4.
  for (Real a : {1e11, -1e11, 3e15, -3e15, 1e300, -1e300, std::numeric_limits<Real>::max()}) {
    LONG quadrant = 0;
    const Real r = normiere_winkel(a, &quadrant);
    EXPECT_GE(r, 0) << a;
    EXPECT_LT(r, winkel_2pi) << a;
    EXPECT_GE(quadrant, 1);
    EXPECT_LE(quadrant, 4);
  }
  // Beyond the 32-bit turn count the answer still follows the angle.
  Real expected = std::fmod(1e11, winkel_2pi);
  // 1e11 is about 1.6e10 turns, more than a 32-bit count can hold; the tolerance allows for
  // rounding at that size.
  EXPECT_NEAR(normiere_winkel(1e11, nullptr), expected, 1e-4);
  EXPECT_NEAR(normiere_winkel(-1e11, nullptr), winkel_2pi - expected, 1e-4);
}

TEST(NormiereWinkelTest, NotANumberOrInfinityAnswersZero) {
  // Non-finite angles give 0 and part 1 rather than propagating NaN.
  for (Real a : {kNaN, kInf, -kInf}) {
    LONG quadrant = 0, octant = 0;
    EXPECT_EQ(normiere_winkel(a, &quadrant), 0);
    EXPECT_EQ(quadrant, 1);
    EXPECT_EQ(normiere_winkel8(a, &octant), 0);
    EXPECT_EQ(octant, 1);
  }
}

// --- Full-circle arc functions ---

struct Atan2Case {
  const char* name;
  Real y, x, expected;
};

class MyAtan2Test : public ::testing::TestWithParam<Atan2Case> {};

TEST_P(MyAtan2Test, AnswersTheAngleOfThePoint) {
  const Atan2Case& c = GetParam();
  // Both functions must agree. The origin gives 0, and -0.0 on the negative X axis gives pi, not
  // -pi.
  EXPECT_DOUBLE_EQ(MyAtan2(c.y, c.x), c.expected);
  EXPECT_DOUBLE_EQ(Atan2(c.y, c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, MyAtan2Test,
    ::testing::Values(Atan2Case{"negative_x_axis", 0, -1, kPi}, Atan2Case{"origin", 0, 0, 0},
                      Atan2Case{"negative_y_axis", -1, 0, -kPi / 2}, Atan2Case{"positive_y_axis", 1, 0, kPi / 2},
                      Atan2Case{"positive_x_axis", 0, 1, 0}, Atan2Case{"first_quadrant", 1, 1, kPi / 4},
                      Atan2Case{"second_quadrant", 1, -1, 3 * kPi / 4},
                      Atan2Case{"third_quadrant", -1, -1, -3 * kPi / 4},
                      Atan2Case{"fourth_quadrant", -1, 1, -kPi / 4},
                      Atan2Case{"negative_zero_on_negative_x", -0.0, -1, kPi}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(CallAcosTest, RoundingPastOneGivesNoNaN) {
  // Inputs past ±1 are clamped, so 1+1e-15 gives 0 and -1.5 gives pi.
  EXPECT_EQ(call_acos(1 + 1e-15), 0);
  EXPECT_DOUBLE_EQ(call_acos(-1.5), kPi);
  EXPECT_DOUBLE_EQ(call_acos(0), kPi / 2);
}

struct AsinCase {
  const char* name;
  Real s;
  LONG mode;
  Real expected;
  LONG status;
};

class Asin2Test : public ::testing::TestWithParam<AsinCase> {};

TEST_P(Asin2Test, AnswersTheAngleInTheNamedQuadrant) {
  const AsinCase& c = GetParam();
  LONG status = -1;
  // Mode 0 to 3 names the quadrant. |s| > 1 gives the fixed value with status 2 above or 3 below.
  // A sign that does not fit the mode gives the plain arcsine with status 1. Zero gives 0 with
  // status 0 in any mode.
  EXPECT_NEAR(Asin2_0_360(c.s, c.mode, &status), c.expected, 1e-12);
  EXPECT_EQ(status, c.status);
  EXPECT_NEAR(Asin2_0_360(c.s, c.mode, nullptr), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Sines, Asin2Test,
    ::testing::Values(AsinCase{"above_one", 1.5, 0, 77.7777, 2}, AsinCase{"below_minus_one", -1.5, 3, 77.7777, 3},
                      AsinCase{"zero_any_mode", 0, 3, 0, 0}, AsinCase{"first", 0.5, 0, kPi / 6, 0},
                      AsinCase{"second", 0.5, 1, 5 * kPi / 6, 0}, AsinCase{"positive_wrong_mode", 0.5, 2, kPi / 6, 1},
                      AsinCase{"third", -0.5, 2, 7 * kPi / 6, 0}, AsinCase{"fourth", -0.5, 3, 11 * kPi / 6, 0},
                      AsinCase{"negative_wrong_mode", -0.5, 0, -kPi / 6, 1}, AsinCase{"one_second", 1, 1, kPi / 2, 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(CompWinkmassTest, SnapsTheAngleOnlyForTheSnappingRecord) {
  LVector a(1, 0, 0), b(0, 1, 0);
  TangleSnapHeader snap{{TgeneralParmRec_magic_snap}, TgeneralParmRec_mode_snap, 0.25};
  // With the snap record, the angle pi/2 (about 1.571) snaps down to six steps of 0.25, which is
  // 1.5.
  EXPECT_DOUBLE_EQ(comp_winkmass(a, b, snap, 0, 0), 1.5);  // pi/2 snapped down
  TangleSnapHeader other_mode{{TgeneralParmRec_magic_snap}, 1, 0.25};
  // Without the snap mode the answer is 1 minus the cosine: perpendicular vectors give 1.0, and
  // (1,0,0) with (0.6,0.8,0) gives 1 - 0.6 = 0.4.
  EXPECT_DOUBLE_EQ(comp_winkmass(a, b, other_mode, 0, 0), 1.0);
  TangleSnapHeader plain{};
  LVector c(0.6, 0.8, 0);
  EXPECT_DOUBLE_EQ(comp_winkmass(a, c, plain, 7, 9), 0.4);
}

// --- Snapping to a step ---

struct SnapCase {
  const char* name;
  Real v, q, expected;
};

class QuantisierenTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(QuantisierenTest, SnapsToTheMultipleAtOrBelowATenthOfAStepAbove) {
  const SnapCase& c = GetParam();
  Real v = c.v;
  quantisieren_LR(v, c.q);
  EXPECT_DOUBLE_EQ(v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, QuantisierenTest,
    ::testing::Values(SnapCase{"just_below_a_tenth_down", 0.97, 0.25, 0.75}, SnapCase{"within_a_tenth_up", 0.98, 0.25, 1.0},
                      SnapCase{"negative_mirrors", -0.98, 0.25, -1.0}, SnapCase{"negative_down", -0.97, 0.25, -0.75},
                      SnapCase{"on_a_multiple", 0.5, 0.25, 0.5}, SnapCase{"zero", 0, 0.25, 0},
                      SnapCase{"large_step_zero_stays", 0, 10, 0}, SnapCase{"large_step_snaps_down", 0.6, 1, 0},
                      SnapCase{"large_step_within_a_tenth", 0.95, 1, 1}, SnapCase{"large_step_negative", -7.2, 5, -5},
                      SnapCase{"zero_step_unchanged", 0.37, 0, 0.37}, SnapCase{"negative_step_unchanged", 0.37, -1, 0.37},
                      SnapCase{"nan_step_unchanged", 0.37, kNaN, 0.37}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(QuantisierenTest, ValuesBeyondThirtyTwoBitStepCountsSnapNearThemselves) {
  // 60000 / 2.33e-5 is about 2.6e9 steps, past the 32-bit range; the result must still be a nearby
  // multiple of q.
  const Real q = 2.33e-5;
  for (Real v : {60000.0, -60000.0, 1e9}) {
    Real snapped = v;
    quantisieren_LR(snapped, q);
    EXPECT_LE(std::fabs(snapped - v), q) << v;
    EXPECT_NEAR(snapped / q, std::round(snapped / q), 1e-3) << v;
  }
}

struct ClampCase {
  const char* name;
  Real v, q, lo, hi, expected;
};

class QuantisierenClampTest : public ::testing::TestWithParam<ClampCase> {};

// Both functions snap first and then clamp. 1999.98 snaps up to 2000. -0.3 snaps to -0.25 and is
// clamped to 1. A zero step skips the snap but still clamps.
TEST_P(QuantisierenClampTest, SnapsThenClampsIntoTheRange) {
  const ClampCase& c = GetParam();
  Real v = c.v;
  quantisieren_LR(v, c.q, c.lo, c.hi);
  EXPECT_DOUBLE_EQ(v, c.expected);
  Real w = c.v;
  quantisieren_R(w, c.q, c.lo, c.hi);
  EXPECT_DOUBLE_EQ(w, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, QuantisierenClampTest,
    ::testing::Values(ClampCase{"above", 2500, 0.25, -2000, 2000, 2000},
                      ClampCase{"below", -2500, 0.25, -2000, 2000, -2000},
                      ClampCase{"snaps_up_to_the_end", 1999.98, 0.25, -2000, 2000, 2000},
                      ClampCase{"inside", 10.1, 0.25, -1000, 1000, 10.0},
                      ClampCase{"negative_inside", -10.1, 0.25, -1000, 1000, -10.0},
                      ClampCase{"narrow_range_above", 1500, 0.25, -1000, 1000, 1000},
                      ClampCase{"negative_into_positive_range", -0.3, 0.25, 1, 5, 1},
                      ClampCase{"positive_into_negative_range", 0.3, 0.25, -5, -1, -1},
                      ClampCase{"unsnapped_still_clamped", 2500.3, 0, -2000, 2000, 2000},
                      ClampCase{"unsnapped_inside", 12.34, 0, -2000, 2000, 12.34}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
