// The twist search on goal functions of known shape.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "object/generators/concat/addspli_twist.h"
#include "support/param_name.h"

namespace {

// A goal function that records the angles it was asked for.
struct RecordedGoal {
  std::function<Real(Real)> f;
  std::vector<Real> asked;

  static Real Call(Real angle, void* context) {
    auto* self = static_cast<RecordedGoal*>(context);
    self->asked.push_back(angle);
    return self->f(angle);
  }
};

struct RootCase {
  std::string name;
  Real root;
  bool found;
  LONG evaluations;  // -1: not checked
  LONG furthest_step;  // the last coarse bracketing step asked for; 0: not checked
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class TwistSearchRoots : public ::testing::TestWithParam<RootCase> {};

// The goal x - r rises through zero exactly at r, so a found angle must sit on r; the recorder
// lets the test count every evaluation and see how far the search reached.
TEST_P(TwistSearchRoots, RisingGoalIsSolvedWithinItsSteps) {
  const Real r = GetParam().root;
  RecordedGoal goal{[r](Real x) { return x - r; }, {}};
  const Ttwist_search_result result = concat_twist_search(&RecordedGoal::Call, &goal);
  EXPECT_EQ(bool(result.found), GetParam().found);
  // The reported evaluation count must match the recorded calls one for one, so the search may not
  // evaluate the goal outside what it counts.
  EXPECT_EQ(result.evaluations, static_cast<LONG>(goal.asked.size()));
  if (GetParam().found) {
    EXPECT_NEAR(result.angle, r, 1e-6);
  } else {
    // A failed search answers angle 0, not the last angle it tried.
    EXPECT_EQ(result.angle, 0.0);
  }
  if (GetParam().evaluations >= 0) {
    EXPECT_EQ(result.evaluations, GetParam().evaluations);
  }
  // Cases with furthest_step 0 skip this check; otherwise the widest angle asked, on either side,
  // must be that many coarse steps out.
  if (GetParam().furthest_step > 0) {
    Real furthest = 0;
    for (Real a : goal.asked) furthest = std::max(furthest, std::abs(a));
    EXPECT_NEAR(furthest, GetParam().furthest_step * twist_coarse_step, 1e-12);
  }
}

// Roots 0.3, -1.7 and 5.0 are expected to be bracketed by coarse steps 1, 3 and 9; -9.0 lies
// outside what 14 coarse steps reach, so the search gives up after 15 evaluations.
INSTANTIATE_TEST_SUITE_P(Search, TwistSearchRoots,
                         ::testing::Values(RootCase{"PositiveRoot", 0.3, true, 23, 1},
                                           RootCase{"NegativeRoot", -1.7, true, -1, 3},
                                           RootCase{"RootInTheNinthStep", 5.0, true, -1, 9},
                                           RootCase{"RootBeyondTheLastStep", -9.0, false, 15, 14}),
                         ParamName{});

// The falling goal 0.3 - x is expected to be probed only at angles of zero or below, and no root
// is reported.
TEST(TwistSearch, FallingGoalIsBracketedOnlyTowardsNegativeAnglesAndFails) {
  RecordedGoal goal{[](Real x) { return 0.3 - x; }, {}};
  const Ttwist_search_result result = concat_twist_search(&RecordedGoal::Call, &goal);
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.angle, 0.0);
  for (Real a : goal.asked) EXPECT_LE(a, 0.0);
}

// A goal with no sign change never brackets: one first evaluation plus twist_bracket_steps fine
// steps, the last of them twist_bracket_steps fine steps below zero.
TEST(TwistSearch, GoalThatIsZeroEverywhereFailsAfterTheFineSteps) {
  RecordedGoal goal{[](Real) { return 0.0; }, {}};
  const Ttwist_search_result result = concat_twist_search(&RecordedGoal::Call, &goal);
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.evaluations, 1 + twist_bracket_steps);
  EXPECT_NEAR(goal.asked.back(), -twist_bracket_steps * twist_fine_step, 1e-12);
}

// A goal with flat stretches on both sides of a jump: interpolating between
// two equal values would divide by zero; the search must still answer a
// number inside the bracket.
TEST(TwistSearch, GoalWithAFlatStretchStaysFinite) {
  // The value jumps from -1 to +1 at 0.3 with no slope on either side, so the answer is only
  // expected within 0.002 of the jump.
  RecordedGoal goal{[](Real x) { return x < 0.3 ? -1.0 : 1.0; }, {}};
  const Ttwist_search_result result = concat_twist_search(&RecordedGoal::Call, &goal);
  ASSERT_TRUE(result.found);
  EXPECT_TRUE(std::isfinite(result.angle));
  EXPECT_NEAR(result.angle, 0.3, 0.002);
}

TEST(TwistSearch, GoalThatIsNoNumberFindsNothing) {
  // NaN never changes sign, so no bracket forms and the failure answer 0 is expected.
  RecordedGoal goal{[](Real) { return std::nan(""); }, {}};
  const Ttwist_search_result result = concat_twist_search(&RecordedGoal::Call, &goal);
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.angle, 0.0);
}

}  // namespace
