// The start and stop timing: remapping document times into the window from
// start 1.0 to stop 2.0 by mode and the behaviour on either side.
#include <gtest/gtest.h>

#include "object/framework/gravitation.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using param_print::PrintTo;
using Timing = Gravitation_::Hstart_stop_featuredaten;

// The window runs from start 1.0 to stop 2.0, one unit long, and both sides default to follow.
Timing Window(LONG mode, LONG before = remap_follow, LONG after = remap_follow) {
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

// As a side setting, remap_continue passes the time through unchanged and makes ask_empty_list
// true outside the window. As a mode, the cases expect 0 at and outside the window's ends.
constexpr LONG kFollow = remap_follow;
constexpr LONG kHide = remap_continue;

// Loop shifts by whole window lengths: 2.25 becomes 1.25, 0.75 becomes 1.75, and a full turn at
// 3.0 lands on stop, not start. Ping-pong reflects at the ends: 2.3 lies 0.3 past stop and gives
// 1.7, 3.3 gives 1.3 on the next pass forth, 0.7 gives 1.3, and -0.3 gives 1.7. Clamp with a
// hiding before side passes 0.5 through, yet still clamps 2.7 to 2.0. The follow value used as a
// mode and the mode -1 both give 0 after the window.
INSTANTIATE_TEST_SUITE_P(
    Modes, RemapTest,
    ::testing::Values(RemapCase{"OffBefore", remap_none, kFollow, kFollow, 0.5, 0.5},
                      RemapCase{"OffAfter", remap_none, kFollow, kFollow, 7.25, 7.25},
                      RemapCase{"ClampBefore", remap_clamp, kFollow, kFollow, 0.5, 1.0},
                      RemapCase{"ClampInside", remap_clamp, kFollow, kFollow, 1.5, 1.5},
                      RemapCase{"ClampAfter", remap_clamp, kFollow, kFollow, 2.7, 2.0},
                      RemapCase{"ClampPassesOnBeforeWhenTheSideHides", remap_clamp, kHide, kFollow, 0.5, 0.5},
                      RemapCase{"ClampStillHoldsAfterWhenOnlyBeforeHides", remap_clamp, kHide, kFollow, 2.7,
                                2.0},
                      RemapCase{"LoopAfter", remap_loop, kFollow, kFollow, 2.25, 1.25},
                      RemapCase{"LoopWholeTurnEndsOnStop", remap_loop, kFollow, kFollow, 3.0, 2.0},
                      RemapCase{"LoopBefore", remap_loop, kFollow, kFollow, 0.75, 1.75},
                      RemapCase{"LoopOnStart", remap_loop, kFollow, kFollow, 1.0, 1.0},
                      RemapCase{"LoopOnStop", remap_loop, kFollow, kFollow, 2.0, 2.0},
                      RemapCase{"PingPongBack", remap_pingpong, kFollow, kFollow, 2.3, 1.7},
                      RemapCase{"PingPongForthAgain", remap_pingpong, kFollow, kFollow, 3.3, 1.3},
                      RemapCase{"PingPongBefore", remap_pingpong, kFollow, kFollow, 0.7, 1.3},
                      RemapCase{"PingPongFurtherBefore", remap_pingpong, kFollow, kFollow, -0.3, 1.7},
                      RemapCase{"PingPongSecondTurnEndsOnStart", remap_pingpong, kFollow, kFollow, 3.0, 1.0},
                      RemapCase{"PingPongThirdTurnEndsOnStop", remap_pingpong, kFollow, kFollow, 4.0, 2.0},
                      RemapCase{"HideModeBefore", kHide, kFollow, kFollow, 0.5, 0.0},
                      RemapCase{"HideModeOnStart", kHide, kFollow, kFollow, 1.0, 0.0},
                      RemapCase{"HideModeInside", kHide, kFollow, kFollow, 1.5, 1.5},
                      RemapCase{"HideModeOnStop", kHide, kFollow, kFollow, 2.0, 0.0},
                      RemapCase{"FollowModeAfter", kFollow, kFollow, kFollow, 2.7, 0.0},
                      RemapCase{"FollowModePassesOnAfterWhenTheSideHides", kFollow, kFollow, kHide, 2.7, 2.7},
                      RemapCase{"UntranslatableModeAfter", -1, kFollow, kFollow, 2.7, 0.0}),
    ParamName());

// Loop maps 2.25 to 1.25, which is 0.25 of the window. Clamp maps 0.5 to start, giving share 0,
// and 9.0 to stop, giving share 1.
TEST(TimingFractionTest, IsTheRemappedTimeAsAShareOfTheWindow) {
  EXPECT_NEAR(Window(remap_loop).handle_time_as_lambda(2.25), 0.25, 1e-12);
  EXPECT_EQ(Window(remap_clamp).handle_time_as_lambda(0.5), 0.0);
  EXPECT_EQ(Window(remap_clamp).handle_time_as_lambda(9.0), 1.0);
}

TEST(TimingFractionTest, AnEmptyWindowGivesNoFraction) {
  // Start equals stop, so the window has zero length, and the expected share is 0 rather than the
  // result of a division by that length.
  const Timing empty{remap_clamp, 2.0, 2.0, kFollow, kFollow};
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

// A side counts only strictly beyond its end, so times exactly on start or stop are inside.
// remap_none never gives an empty list, even with both sides hiding. After the window only the
// after side decides, whatever the before side is set to.
TEST_P(EmptyListTest, OnlyAHidingSideOutsideTheWindowBuildsNothing) {
  const EmptyCase& tc = GetParam();
  EXPECT_EQ(Window(tc.mode, tc.before, tc.after).ask_empty_list(tc.x), tc.empty);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, EmptyListTest,
    ::testing::Values(EmptyCase{"OffNeverHides", remap_none, kHide, kHide, 0.5, FALSE},
                      EmptyCase{"HidingBefore", remap_clamp, kHide, kFollow, 0.5, TRUE},
                      EmptyCase{"OnStartIsInside", remap_clamp, kHide, kHide, 1.0, FALSE},
                      EmptyCase{"InsideNeverHides", remap_clamp, kHide, kHide, 1.5, FALSE},
                      EmptyCase{"OnStopIsInside", remap_clamp, kHide, kHide, 2.0, FALSE},
                      EmptyCase{"HidingAfter", remap_loop, kFollow, kHide, 2.5, TRUE},
                      EmptyCase{"FollowingAfter", remap_loop, kHide, kFollow, 2.5, FALSE}),
    ParamName());

}  // namespace
