// The start and stop timing: remapping document times into the window from
// start 1.0 to stop 2.0 by mode and the behaviour on either side.
#include <gtest/gtest.h>

#include "object/framework/gravitation.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using param_print::PrintTo;
using Timing = Gravitation_::Hstart_stop_featuredaten;

Timing Window(LONG mode, LONG before = timing_value_follow, LONG after = timing_value_follow) {
  return Timing{mode, 1.0, 2.0, before, after};
}

struct RemapCase {
  const char* name;
  LONG mode;
  LONG before;
  LONG after;
  Real x;
  Real remapped;
};

class RemapTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(RemapTest, MapsTheTimeIntoTheWindow) {
  const RemapCase& tc = GetParam();
  EXPECT_NEAR(Window(tc.mode, tc.before, tc.after).handle_time(tc.x), tc.remapped, 1e-12);
}

constexpr LONG kFollow = timing_value_follow;
constexpr LONG kHide = timing_value_hide;

INSTANTIATE_TEST_SUITE_P(
    Modes, RemapTest,
    ::testing::Values(RemapCase{"OffBefore", timing_value_off, kFollow, kFollow, 0.5, 0.5},
                      RemapCase{"OffAfter", timing_value_off, kFollow, kFollow, 7.25, 7.25},
                      RemapCase{"ClampBefore", timing_value_clamp, kFollow, kFollow, 0.5, 1.0},
                      RemapCase{"ClampInside", timing_value_clamp, kFollow, kFollow, 1.5, 1.5},
                      RemapCase{"ClampAfter", timing_value_clamp, kFollow, kFollow, 2.7, 2.0},
                      RemapCase{"ClampPassesOnBeforeWhenTheSideHides", timing_value_clamp, kHide, kFollow, 0.5, 0.5},
                      RemapCase{"ClampStillHoldsAfterWhenOnlyBeforeHides", timing_value_clamp, kHide, kFollow, 2.7,
                                2.0},
                      RemapCase{"LoopAfter", timing_value_loop, kFollow, kFollow, 2.25, 1.25},
                      RemapCase{"LoopWholeTurnEndsOnStop", timing_value_loop, kFollow, kFollow, 3.0, 2.0},
                      RemapCase{"LoopBefore", timing_value_loop, kFollow, kFollow, 0.75, 1.75},
                      RemapCase{"LoopOnStart", timing_value_loop, kFollow, kFollow, 1.0, 1.0},
                      RemapCase{"LoopOnStop", timing_value_loop, kFollow, kFollow, 2.0, 2.0},
                      RemapCase{"PingPongBack", timing_value_pingpong, kFollow, kFollow, 2.3, 1.7},
                      RemapCase{"PingPongForthAgain", timing_value_pingpong, kFollow, kFollow, 3.3, 1.3},
                      RemapCase{"PingPongBefore", timing_value_pingpong, kFollow, kFollow, 0.7, 1.3},
                      RemapCase{"PingPongFurtherBefore", timing_value_pingpong, kFollow, kFollow, -0.3, 1.7},
                      RemapCase{"PingPongSecondTurnEndsOnStart", timing_value_pingpong, kFollow, kFollow, 3.0, 1.0},
                      RemapCase{"PingPongThirdTurnEndsOnStop", timing_value_pingpong, kFollow, kFollow, 4.0, 2.0},
                      RemapCase{"HideModeBefore", kHide, kFollow, kFollow, 0.5, 0.0},
                      RemapCase{"HideModeOnStart", kHide, kFollow, kFollow, 1.0, 0.0},
                      RemapCase{"HideModeInside", kHide, kFollow, kFollow, 1.5, 1.5},
                      RemapCase{"HideModeOnStop", kHide, kFollow, kFollow, 2.0, 0.0},
                      RemapCase{"FollowModeAfter", kFollow, kFollow, kFollow, 2.7, 0.0},
                      RemapCase{"FollowModePassesOnAfterWhenTheSideHides", kFollow, kFollow, kHide, 2.7, 2.7},
                      RemapCase{"UntranslatableModeAfter", -1, kFollow, kFollow, 2.7, 0.0}),
    ParamName());

TEST(TimingFractionTest, IsTheRemappedTimeAsAShareOfTheWindow) {
  EXPECT_NEAR(Window(timing_value_loop).handle_time_as_lambda(2.25), 0.25, 1e-12);
  EXPECT_EQ(Window(timing_value_clamp).handle_time_as_lambda(0.5), 0.0);
  EXPECT_EQ(Window(timing_value_clamp).handle_time_as_lambda(9.0), 1.0);
}

TEST(TimingFractionTest, AnEmptyWindowGivesNoFraction) {
  const Timing empty{timing_value_clamp, 2.0, 2.0, kFollow, kFollow};
  EXPECT_EQ(empty.handle_time_as_lambda(5.0), 0.0);
}

struct EmptyCase {
  const char* name;
  LONG mode;
  LONG before;
  LONG after;
  Real x;
  Bool empty;
};

class EmptyListTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyListTest, OnlyAHidingSideOutsideTheWindowBuildsNothing) {
  const EmptyCase& tc = GetParam();
  EXPECT_EQ(Window(tc.mode, tc.before, tc.after).ask_empty_list(tc.x), tc.empty);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, EmptyListTest,
    ::testing::Values(EmptyCase{"OffNeverHides", timing_value_off, kHide, kHide, 0.5, FALSE},
                      EmptyCase{"HidingBefore", timing_value_clamp, kHide, kFollow, 0.5, TRUE},
                      EmptyCase{"OnStartIsInside", timing_value_clamp, kHide, kHide, 1.0, FALSE},
                      EmptyCase{"InsideNeverHides", timing_value_clamp, kHide, kHide, 1.5, FALSE},
                      EmptyCase{"OnStopIsInside", timing_value_clamp, kHide, kHide, 2.0, FALSE},
                      EmptyCase{"HidingAfter", timing_value_loop, kFollow, kHide, 2.5, TRUE},
                      EmptyCase{"FollowingAfter", timing_value_loop, kHide, kFollow, 2.5, FALSE}),
    ParamName());

}  // namespace
