/*
 * Checks the small Cramer's-rule solvers, the running mean helper and the position selectors. Each
 * solver takes its rows in turn as coefficients, right side and output pointer. It returns false
 * for a singular system and leaves every output at kUnwritten. handle_mittelwert updates both
 * means and the count in place, one pair at a time. The selectors answer 1-based positions, and
 * their tie rules are fixed case by case in a table.
 */
#include <gtest/gtest.h>

#include <string>

#include "my_standards/susi0.h"

namespace {

constexpr Real kUnwritten = -777;

TEST(SolveLin2x2Test, SolvesByCramersRule) {
  Real x = kUnwritten, y = kUnwritten;
  // 2x + y = 5 and x - y = 1 give determinant -3, and x = (5*(-1) - 1*1) / -3 = 2.
  ASSERT_TRUE(solve_lin_2x2(2, 1, 5, &x, 1, -1, 1, &y));
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, 1);
  // A zero in the top left corner needs no pivoting.
  ASSERT_TRUE(solve_lin_2x2(0, 2, 4, &x, 3, 1, 5, &y));
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 2);
}

TEST(SolveLin2x2Test, SingularSystemWritesNothing) {
  Real x = kUnwritten, y = kUnwritten;
  // The second row is twice the first, so the determinant is zero.
  EXPECT_FALSE(solve_lin_2x2(1, 2, 3, &x, 2, 4, 6, &y));
  EXPECT_FALSE(solve_lin_2x2(0, 0, 1, &x, 0, 0, 1, &y));
  EXPECT_EQ(x, kUnwritten);
  EXPECT_EQ(y, kUnwritten);
}

TEST(SolveLin3x3Test, SolvesByCramersRule) {
  // x + 2y - z = 2, 2x - y + 3z = 9, 0x + y + z = 5  ->  (1, 2, 3)
  Real x = kUnwritten, y = kUnwritten, z = kUnwritten;
  ASSERT_TRUE(solve_lin_3x3(1, 2, -1, 2, &x, 2, -1, 3, 9, &y, 0, 1, 1, 5, &z));
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  EXPECT_NEAR(z, 3, 1e-12);
  // Zero first coefficient, as in a permuted identity.
  ASSERT_TRUE(solve_lin_3x3(0, 1, 0, 7, &x, 0, 0, 1, 8, &y, 1, 0, 0, 9, &z));
  EXPECT_DOUBLE_EQ(x, 9);
  EXPECT_DOUBLE_EQ(y, 7);
  EXPECT_DOUBLE_EQ(z, 8);
}

TEST(SolveLin3x3Test, SingularSystemWritesNothing) {
  Real x = kUnwritten, y = kUnwritten, z = kUnwritten;
  // The third row is the sum of the first two.
  EXPECT_FALSE(solve_lin_3x3(1, 2, 3, 1, &x, 4, 5, 6, 2, &y, 5, 7, 9, 3, &z));
  // The all-zero system is also refused.
  EXPECT_FALSE(solve_lin_3x3(0, 0, 0, 0, &x, 0, 0, 0, 0, &y, 0, 0, 0, 0, &z));
  EXPECT_EQ(x, kUnwritten);
  EXPECT_EQ(y, kUnwritten);
  EXPECT_EQ(z, kUnwritten);
}

TEST(HandleMittelwertTest, KeepsRunningMeansOfPairs) {
  Real mx = kUnwritten, my = kUnwritten;
  LONG n = 0;
  // With n at 0, the kUnwritten starting means are not used. After three pairs the means are 9/3 =
  // 3 and 90/3 = 30.
  handle_mittelwert(1, 10, mx, my, n);
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(mx, 1);
  EXPECT_DOUBLE_EQ(my, 10);
  handle_mittelwert(3, 20, mx, my, n);
  handle_mittelwert(5, 60, mx, my, n);
  EXPECT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(mx, 3);
  EXPECT_DOUBLE_EQ(my, 30);
}

struct SelectCase {
  const char* name;
  Real a, b, c, d;
  LONG max3, max4, min3, min4;
};

class SelectorTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectorTest, AnswersThePositionWithTheFixedTieRules) {
  const SelectCase& s = GetParam();
  // Positions count from 1: in the distinct case, the minimum of (3,1,2,0) is at position 4. Equal
  // values follow the table rather than one shared rule; for example, all_equal answers 1, 4, 2
  // and 1.
  EXPECT_EQ(maxnum3(s.a, s.b, s.c), s.max3);
  EXPECT_EQ(maxnum4(s.a, s.b, s.c, s.d), s.max4);
  EXPECT_EQ(minnum3(s.a, s.b, s.c), s.min3);
  EXPECT_EQ(minnum4(s.a, s.b, s.c, s.d), s.min4);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SelectorTest,
    ::testing::Values(SelectCase{"distinct", 3, 1, 2, 0, 1, 1, 2, 4},
                      SelectCase{"ascending", 1, 2, 3, 4, 3, 4, 1, 1},
                      SelectCase{"descending", 4, 3, 2, 1, 1, 1, 3, 4},
                      SelectCase{"all_equal", 5, 5, 5, 5, 1, 4, 2, 1},
                      SelectCase{"b_equals_c_above_a", 1, 3, 3, 0, 3, 3, 1, 4},
                      SelectCase{"a_equals_c_above_b", 3, 1, 3, 3, 1, 3, 2, 2},
                      SelectCase{"a_equals_b_above", 3, 3, 1, 2, 1, 2, 3, 3},
                      SelectCase{"d_ties_leader_a", 4, 1, 2, 4, 1, 1, 2, 2},
                      SelectCase{"d_ties_leader_b", 1, 4, 2, 4, 2, 2, 1, 1},
                      SelectCase{"a_equals_b_below", 1, 1, 3, 0, 3, 3, 2, 4}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
