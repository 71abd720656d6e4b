/*
 * Checks comp_val's pair-distance modes on three points whose pairwise distances are 5, 12 and 13,
 * and checks that a few self-test entry points hand back their arguments.
 */
#include <gtest/gtest.h>

#include "susi0.h"

namespace {

// Pair distances 5, 12 and 13.
const LVector kPoints[] = {{0, 0, 0}, {3, 4, 0}, {0, 0, 12}};

TEST(PairDistanceTest, Modes) {
  Real a = 3.0, b = 77.0;
  // SUM gives 5 + 12 + 13 = 30, and SPREAD gives minus the squared distances from their mean 10,
  // which are 25, 4 and 9. SPREAD_GIVEN sums 16, 121 and 144. None of these three touches a or b.
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_SUM, a, b), 30.0);
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_SPREAD, a, b), -(25.0 + 4.0 + 9.0));
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_SPREAD_GIVEN, a, b), -(16.0 + 121.0 + 144.0));
  EXPECT_EQ(a, 3.0);
  EXPECT_EQ(b, 77.0);
  // BOTH answers -99.9 and writes the sum 30 into a and the spread -38 into b.
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_BOTH, a, b), -99.9);
  EXPECT_DOUBLE_EQ(a, 30.0);
  EXPECT_DOUBLE_EQ(b, -38.0);
}

TEST(PairDistanceTest, TooFewPointsAndUnknownModes) {
  Real a = 1.0, b = 2.0;
  // Modes 4 and -1 are unknown, so they answer 0 and keep a and b.
  EXPECT_EQ(comp_val(kPoints, 3, 4, a, b), 0.0);
  EXPECT_EQ(comp_val(kPoints, 3, -1, a, b), 0.0);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 2.0);
  // One point makes no pair, so modes 0, 1 and 2 answer 0, while BOTH still answers -99.9 and
  // zeroes a and b.
  for (LONG mode : {0, 1, 2}) EXPECT_EQ(comp_val(kPoints, 1, mode, a, b), 0.0);
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 1, PAIRDIST_BOTH, a, b), -99.9);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
}

TEST(SelfTestStubsTest, AnswerTheirArguments) {
  // Each stub returns its first argument and the registration answers false; orlesk_zeug is only
  // called.
  EXPECT_EQ(test_eval_funcA(LVector(1, 2, 3), 0.5, nullptr), LVector(1, 2, 3));
  EXPECT_EQ(debarg_gromo_Real(-2.5, 9), -2.5);
  EXPECT_FALSE(RegisterEdgeCutTool());
  orlesk_zeug();
}

}  // namespace
