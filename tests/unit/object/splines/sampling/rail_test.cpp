// Frames turned towards a rail: the set-up's table, the plane method, the
// same-parameter method, and the goal test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "object/generators/shared/gravitation_goal.h"
#include "object/splines/sampling/gravitation_rail.h"
#include "hostctl/host.h"
#include "hostctl/scene_fixture.h"
#include "hostctl/spline.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/splines/ops/spline_test_support.h"
#include "my_standards/math/susi0_geometry.h"

namespace {

using spline_test::MakeSpline;

// The same componentwise check, with a label that names the parameter and mode in looping tests.
void ExpectNear(const LVector& a, const LVector& b, Real eps, const std::string& where = "") {
  EXPECT_NEAR(a.x, b.x, eps) << where;
  EXPECT_NEAR(a.y, b.y, eps) << where;
  EXPECT_NEAR(a.z, b.z, eps) << where;
}

// A result record no step has touched.
Trail_result Untouched() {
  // The sentinels 77 and (7, 7, 7) differ from every value the tests expect a step to write, so
  // ExpectUntouched proves that a step left the record alone.
  Trail_result r;
  r.valid = 77;
  r.method = 77;
  r.toward_rail = LVector(7, 7, 7);
  return r;
}

void ExpectUntouched(const Trail_result& r) {
  EXPECT_EQ(r.valid, 77);
  EXPECT_EQ(r.method, 77);
  EXPECT_EQ(r.toward_rail, LVector(7, 7, 7));
}

class RailTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh host OS table.
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  static void Hold(TSplineObjectHandler& h, SplineObject* spline) {
    h.set_spline(spline, 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
  }
  // The path runs 100 along X from the origin.
  void UsePath() { Hold(path_, MakeSpline({{0, 0, 0}, {100, 0, 0}})); }
  void UseRail(const std::vector<LVector>& points) { Hold(rail_, MakeSpline(points)); }

  // The plane-method step at a point of the path.
  LONG PlaneStep(Tpath_rail_handler& handler, LVector point, LVector direction, Trail_result& result) {
    // Mode 0 selects the plane method; the parameter 0.0 is passed along unchanged.
    return handler.neu_call_path_rail_handling1(path_, rail_, point, direction, 0.0, 0, result);
  }

  // The guards are declared first, so the two handlers declared after them are destroyed before
  // the pool guard resets the pool.
  ModuleStateGuard module_guard_;
  hostctl::SceneGuard scene_guard_;
  spline_test::SplinePoolGuard pool_guard_;
  TSplineObjectHandler path_;
  TSplineObjectHandler rail_;
};

TEST_F(RailTest, SetUpSamplesTheRailInWorldCoordinates) {
  UsePath();
  UseRail({{0, 5, 0}, {100, 5, 0}});
  // This moves the rail's object 7 along Z while its points stay put. The table therefore has to
  // hold world positions: the first sample is (0, 5, 0) moved to (0, 5, 7).
  rail_.get_spline()->SetMg(MatrixMove(LVector(0, 0, 7)));
  Tpath_rail_handler handler;
  ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
  const LVector* table = handler.rail_table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[0], LVector(0, 5, 7));
  ExpectNear(table[kRailTablePoints - 1], LVector(100, 5, 7), 1e-12);
  // Whole-number positions put each sample within 1e-8 of the spline of k / 999.
  ExpectNear(table[333], LVector(100.0 * 333 / 999, 5, 7), 1e-6);
  // The handler holds copies of both handles.
  EXPECT_EQ(handler.rail_handler().get_spline(), rail_.get_spline());
  // Two references exist: rail_ and the handler's copy.
  EXPECT_EQ(rail_.find_inlist()->reference_count, 2);
}

// The older spline records belong to the owner: they start empty, set-up
// leaves them as the owner filled them, and whatever length data and baked
// spline they hold goes with the handler.
TEST_F(RailTest, SplineRecordsStartEmptyAndSetUpLeavesThemToTheOwner) {
  UsePath();
  UseRail({{0, 5, 0}, {100, 5, 0}});
  (void)path_.GetLength();  // the pool's length caches outlive the handler
  (void)rail_.GetLength();
  // This is the allocation serial before the handler exists, so LiveBlocksSince below sees only
  // blocks made by the handler and its set-up.
  const std::int64_t serial = hostctl::GetAllocStats().total_allocs;
  const std::int64_t length_data_before = hostctl::LiveLengthData();
  {
    Tpath_rail_handler handler;
    // Both records start with no spline, no length data, kind word -1 and not owned.
    for (TmySplineInfo* record : {&handler.path_info(), &handler.rail_info()}) {
      EXPECT_EQ(record->spline, nullptr);
      EXPECT_EQ(record->length_data, nullptr);
      EXPECT_EQ(record->kind_word, -1);
      EXPECT_FALSE(record->owned);
    }
    EXPECT_EQ(handler.rail_info().serial, handler.path_info().serial + 1) << "the path's record comes first";

    // The test plays the owner. It fills the path record with a borrowed spline and fresh length
    // data, marks the rail record's kind, then checks that set-up changes none of it.
    handler.path_info().spline = path_.get_spline();
    handler.path_info().length_data = SplineLengthData::Alloc();
    ASSERT_NE(handler.path_info().length_data, nullptr);
    handler.rail_info().kind_word = SPLINEINFO_KIND_SPECIAL;
    SplineLengthData* const length_data = handler.path_info().length_data;
    ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
    EXPECT_EQ(handler.path_info().spline, path_.get_spline());
    EXPECT_EQ(handler.path_info().length_data, length_data);
    EXPECT_EQ(handler.rail_info().spline, nullptr);
    EXPECT_EQ(handler.rail_info().kind_word, SPLINEINFO_KIND_SPECIAL);
  }
  // The length data allocated above is freed with the handler even though the record's owned flag
  // was never set.
  EXPECT_EQ(hostctl::LiveLengthData(), length_data_before) << "the records' length data went with the handler";
  EXPECT_TRUE(hostctl::LiveBlocksSince(serial).empty()) << "the table is freed";
  EXPECT_NE(path_.get_spline(), nullptr) << "a borrowed spline stays with its owner";
}

TEST_F(RailTest, PlaneMethodFindsTheCrossingOfAParallelRail) {
  UsePath();
  UseRail({{0, 5, 0}, {100, 5, 0}});
  Tpath_rail_handler handler;
  ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
  Trail_result result;
  // The direction (2, 0, 0) is not unit, yet forward comes out as (1, 0, 0). The plane through
  // (50, 0, 0) across X meets the rail near (50, 5, 0).
  ASSERT_EQ(PlaneStep(handler, LVector(50, 0, 0), LVector(2, 0, 0), result), 1);
  EXPECT_EQ(result.valid, 1);
  EXPECT_EQ(result.method, RAIL_METHOD_CROSSING);
  EXPECT_EQ(result.path_point, LVector(50, 0, 0));
  // Toward-rail is compared loosely because it comes from the sampled table, but its length must
  // be 1 to within 1e-12.
  ExpectNear(result.toward_rail, LVector(0, 1, 0), 1e-3);
  EXPECT_NEAR(result.toward_rail.GetLength(), 1.0, 1e-12);
  ExpectNear(result.side, LVector(0, 0, -1), 1e-3);  // toward-rail x forward
  EXPECT_EQ(result.forward, LVector(1, 0, 0));
}

TEST_F(RailTest, SameParameterMethodAimsAtTheRailPointAtThatParameter) {
  UsePath();
  UseRail({{0, 5, 0}, {100, 5, 0}});
  Tpath_rail_handler handler;
  ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, RAIL_MODE_SAME_PARAMETER), 1);
  Trail_result result;
  // At parameter 0.5 the rail point is (50, 5, 0), so the aim is (0, 5, 0). Its unit (0, 1, 0) is
  // exact, hence the tight 1e-15.
  LVector point(50, 0, 0), direction(1, 0, 0);
  // The method answers 0 by design; the record's valid flag tells success.
  EXPECT_EQ(handler.neu_call_path_rail_handling1(path_, rail_, point, direction, 0.5, RAIL_MODE_SAME_PARAMETER, result),
            0);
  EXPECT_EQ(result.valid, 1);
  EXPECT_EQ(result.method, RAIL_METHOD_SAME_PARAMETER);
  ExpectNear(result.toward_rail, LVector(0, 1, 0), 1e-15);
  ExpectNear(result.side, LVector(0, 0, 1), 1e-15);  // direction x aim: opposite to the plane method's
  EXPECT_EQ(result.forward, LVector(1, 0, 0));
}

TEST_F(RailTest, TowardsOriginModeAimsAtTheWorldOrigin) {
  // Path and rail are never bound, because this mode needs neither.
  Tpath_rail_handler handler;
  Trail_result result;
  LVector point(3, -5, 0), direction(0, 0, 4);
  EXPECT_EQ(handler.neu_call_path_rail_handling1(path_, rail_, point, direction, 0.5, RAIL_MODE_TOWARDS_ORIGIN, result),
            0);
  EXPECT_EQ(result.valid, 1);
  // The aim is unit(origin - point) = unit(-3, 5, 0), and the direction (0, 0, 4) comes out as (0,
  // 0, 1).
  ExpectNear(result.toward_rail, !LVector(-3, 5, 0), 1e-15);
  EXPECT_EQ(result.forward, LVector(0, 0, 1));
}

struct ExtrapolationCase {
  std::string name;
  std::vector<LVector> rail;
  LONG answer;
  LONG method;
  LVector toward_rail;
};

// Combines RailTest's fixture with a parameter, so each case gets fresh guards and handles.
class RailExtrapolationTest : public RailTest, public ::testing::WithParamInterface<ExtrapolationCase> {};

TEST_P(RailExtrapolationTest, RailThatNeverReachesThePlane) {
  const ExtrapolationCase& tc = GetParam();
  UsePath();
  UseRail(tc.rail);
  Tpath_rail_handler handler;
  ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
  Trail_result result = Untouched();
  // At the origin with forward along X the plane is x = 0, which no rail here reaches, since all
  // start at x 10 or more. The step must therefore extend a rail piece. In the first case the line
  // y = 5 extended back meets the plane at (0, 5, 0), giving the aim (0, 1, 0).
  ASSERT_EQ(PlaneStep(handler, LVector(0, 0, 0), LVector(1, 0, 0), result), tc.answer);
  // Returning the void call ends the test early; a case answering 0 must leave the sentinels.
  if (tc.answer == 0) return ExpectUntouched(result);
  EXPECT_EQ(result.method, tc.method);
  ExpectNear(result.toward_rail, tc.toward_rail, 1e-9);
}

// In the second case the last piece, along y = 6, extends to (0, 6, 0), again aiming along +Y. In
// the third case the only piece runs along x = 10, parallel to the plane, so the step answers 0.
INSTANTIATE_TEST_SUITE_P(
    Rails, RailExtrapolationTest,
    ::testing::Values(
        ExtrapolationCase{"FromTheFirstPiece", {{10, 5, 0}, {20, 5, 0}}, 1, RAIL_METHOD_FROM_FIRST, {0, 1, 0}},
        // The first piece keeps its distance from the plane: the last piece decides.
        ExtrapolationCase{
            "FromTheLastPiece", {{10, 5, 0}, {10, 6, 0}, {20, 6, 0}}, 1, RAIL_METHOD_FROM_LAST, {0, 1, 0}},
        ExtrapolationCase{"RailParallelToThePlane", {{10, 0, 0}, {10, 5, 0}}, 0, 0, {}}),
    [](const ::testing::TestParamInfo<ExtrapolationCase>& tc) { return tc.param.name; });

TEST_F(RailTest, PlaneStepWithoutATableAnswersZero) {
  Tpath_rail_handler handler;
  Trail_result result = Untouched();
  // A handler that was never set up has no table, so the plane step answers 0 and writes nothing.
  EXPECT_EQ(PlaneStep(handler, LVector(0, 0, 0), LVector(1, 0, 0), result), 0);
  ExpectUntouched(result);
}

TEST_F(RailTest, SetUpWithoutMemoryOrWithoutARailLeavesNoTable) {
  UsePath();
  Tpath_rail_handler handler;
  // rail_ is not yet bound to any spline.
  EXPECT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 0);  // no rail spline
  EXPECT_EQ(handler.rail_table(), nullptr);
  UseRail({{0, 5, 0}, {100, 5, 0}});
  hostctl::AllocFailureGuard alloc_guard;
  // With allocations above 20000 failing, set-up cannot get its table and answers 0, and the plane
  // step then behaves as if there were no table.
  hostctl::FailAllocationsAbove(20000);
  EXPECT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 0);
  EXPECT_EQ(handler.rail_table(), nullptr);
  Trail_result result = Untouched();
  EXPECT_EQ(PlaneStep(handler, LVector(50, 0, 0), LVector(1, 0, 0), result), 0);
  ExpectUntouched(result);
}

TEST_F(RailTest, RepeatedSetUpReplacesOrKeepsItsTableWithoutLeaking) {
  UsePath();
  UseRail({{0, 5, 0}, {100, 5, 0}});
  // Live blocks are counted before the handler exists, so the end of the scope can show that all
  // of its blocks went with it.
  const std::int64_t before = hostctl::GetAllocStats().live_blocks;
  {
    Tpath_rail_handler handler;
    ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
    const std::int64_t with_table = hostctl::GetAllocStats().live_blocks;
    EXPECT_GT(with_table, before);
    ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
    // A second set-up in mode 0 leaves the live count unchanged: the table is replaced or reused,
    // never added to.
    EXPECT_EQ(hostctl::GetAllocStats().live_blocks, with_table);
    // Moving the rail shows whether the table is sampled again.
    rail_.GetPointW()[0] = LVector(0, 9, 0);
    const LVector* kept = handler.rail_table();
    ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, RAIL_MODE_KEEP_TABLE), 1);
    // RAIL_MODE_KEEP_TABLE keeps the same table and its old sample (0, 5, 0) although the rail
    // moved. Mode 0 then samples again and sees (0, 9, 0).
    EXPECT_EQ(handler.rail_table(), kept);
    EXPECT_EQ(handler.rail_table()[0], LVector(0, 5, 0));
    ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
    EXPECT_EQ(handler.rail_table()[0], LVector(0, 9, 0));
  }
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before);
}

// The rail point lies on the tangent line: the aim is nudged by the first
// three draws of the seeded generator.
TEST_F(RailTest, RailPointOnTheTangentLineIsNudgedFromTheFixedSeed) {
  UsePath();
  // The rail along X from 5 to 15 puts its point at parameter 0, (5, 0, 0), straight ahead of the
  // origin along the direction. The aim and the direction are therefore parallel, and their cross
  // product is zero.
  UseRail({{5, 0, 0}, {15, 0, 0}});
  Tpath_rail_handler handler;
  ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, RAIL_MODE_SAME_PARAMETER), 1);
  LVector point(0, 0, 0), direction(1, 0, 0);
  // The test replays the generator from state 3042 to get the three draws that are added to the
  // aim before it is made unit.
  std::uint32_t state = 3042;
  Real draws[3];
  for (Real& d : draws) {
    state = ((state + 1) * 69069u) & 0x7fffffffu;
    d = state * 4.656612875245797e-11;
  }
  const LVector aim = !(LVector(5, 0, 0) + LVector(draws[0], draws[1], draws[2]));
  // side = unit(direction x nudged aim) and toward-rail = side x direction; both are unit because
  // side is at right angles to the unit direction.
  const LVector side = !(direction % aim);
  for (int call = 0; call < 2; ++call) {  // every call starts from the same seed
    Trail_result result;
    // The answer is not checked here; valid tells success.
    handler.neu_call_path_rail_handling1(path_, rail_, point, direction, 0.0, RAIL_MODE_SAME_PARAMETER, result);
    ASSERT_EQ(result.valid, 1);
    ExpectNear(result.side, side, 1e-15);
    ExpectNear(result.toward_rail, side % direction, 1e-15);
    EXPECT_NEAR(result.toward_rail.GetLength(), 1.0, 1e-12);
  }
}

TEST_F(RailTest, ZeroDirectionEndsWithoutAFrame) {
  UsePath();
  UseRail({{0, 5, 0}, {100, 5, 0}});
  Tpath_rail_handler handler;
  ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, RAIL_MODE_SAME_PARAMETER), 1);
  LVector point(50, 0, 0), zero;
  // Mode 0, towards-origin and same-parameter each answer 0 for a zero direction and leave the
  // sentinels.
  for (LONG mode : {LONG{0}, LONG{RAIL_MODE_TOWARDS_ORIGIN}, LONG{RAIL_MODE_SAME_PARAMETER}}) {
    Trail_result result = Untouched();
    EXPECT_EQ(handler.neu_call_path_rail_handling1(path_, rail_, point, zero, 0.5, mode, result), 0);
    ExpectUntouched(result);
  }
}

// So far out on the tangent line that no nudge moves the aim off it: the
// bounded nudging ends on a frame built around the direction.
TEST_F(RailTest, NudgesThatCannotHelpEndOnAFrameAroundTheDirection) {
  Tpath_rail_handler handler;
  // The aim unit(-point) is -(1, 1, 1) / sqrt(3), parallel to the direction. Nudges far below 1e30
  // cannot tilt it.
  LVector point(1e30, 1e30, 1e30), direction(1, 1, 1);
  Trail_result result;
  EXPECT_EQ(handler.neu_call_path_rail_handling1(path_, rail_, point, direction, 0.5, RAIL_MODE_TOWARDS_ORIGIN, result),
            0);
  ASSERT_EQ(result.valid, 1);
  LVector a, b;
  // The expected pair is the one build_rectangular_system gives for the unit direction. The last
  // check confirms side x forward = toward-rail.
  build_rectangular_system(!direction, &a, &b);
  EXPECT_EQ(result.toward_rail, a);
  EXPECT_EQ(result.side, b);
  ExpectNear(result.side % result.forward, result.toward_rail, 1e-12);
}

// A rail 5 above a path with a right-angle corner: every placed frame is made
// of unit axes, by either method, also at and around the corner.
TEST_F(RailTest, FramesAlongAPathWithARightAngleCornerNeverCollapse) {
  Hold(path_, MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
  UseRail({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}});
  Tpath_rail_handler handler;
  ASSERT_EQ(handler.neu_call_path_rail_handling0(path_, rail_, 0), 1);
  // This covers 201 parameters from 0 to 1 in steps of 0.005, the corner at 0.5 among them, each
  // with the path's own point and tangent.
  for (int i = 0; i <= 200; ++i) {
    const Real t = i / 200.0;
    LVector point = path_.InfoEvalSplinePointUTN(t, 2), direction;
    ASSERT_EQ(path_.InfoEvalSplineTangentDirectionUTN(t, &direction, 0x10), 1);
    for (LONG mode : {LONG{0}, LONG{RAIL_MODE_SAME_PARAMETER}}) {
      Trail_result result;
      handler.neu_call_path_rail_handling1(path_, rail_, point, direction, t, mode, result);
      const std::string where = "t " + std::to_string(t) + " mode " + std::to_string(mode);
      ASSERT_EQ(result.valid, 1) << where;
      EXPECT_NEAR(result.toward_rail.GetLength(), 1.0, 1e-12) << where;
      EXPECT_NEAR(result.forward.GetLength(), 1.0, 1e-12) << where;
      // The side is held only to 1e-4, looser than the other two axes.
      EXPECT_NEAR(result.side.GetLength(), 1.0, 1e-4) << where;
      // Toward-rail must point almost straight up, at the rail 5 above.
      EXPECT_GT(result.toward_rail.z, 0.99) << where;
    }
  }
}

// --- The goal test ---

struct GoalCase {
  std::string name;
  LONG mode;
  LVector dir1;
  LVector dir2;
  LVector goal_point;
  LVector expected;
};

class GoalTest : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GoalTest, ValuesByMode) {
  const GoalCase& tc = GetParam();
  // The goal data holds the goal point and the vector (0, 1, 0).
  const Tcheck_goal_data data{tc.goal_point, LVector(0, 1, 0)};
  Tcheck_goal goal;
  goal.init();
  goal.goal_mode = tc.mode;
  goal.goal_data = &data;
  LVector point, dir1 = tc.dir1, dir2 = tc.dir2;
  // point starts at the origin. The values are returned and also kept in last_result.
  const LVector values = goal.check_goal_a(point, dir1, dir2, nullptr);
  ExpectNear(values, tc.expected, 1e-12);
  EXPECT_EQ(goal.last_result, values);
  // No result may carry a z of -0.0; the first-direction Y case exercises this.
  EXPECT_FALSE(std::signbit(values.z) && values.z == 0.0);
}

// The value in x and y when a mode gives no answer, with 0 in z.
const Real kNoGoal = 9.000000202358129e18;
const LVector kGoal(3, 4, 5);  // distance from the Y axis sqrt(34), from the origin sqrt(50)

// The first-direction modes scale the chosen component by 100 and negate it in z: 0.5 gives (50,
// 50, -50) and 0.25 gives (25, 25, -25), while a zero component gives 0 everywhere. The two
// towards-point modes agree although the second gets directions of length 2 and 3. The
// along-direction modes all give (2, 2, 2) for (1, 2, 3), and mode 1234 gives kNoGoal.
INSTANTIATE_TEST_SUITE_P(
    Modes, GoalTest,
    ::testing::Values(
        GoalCase{"FirstDirectionX", GOAL_DIR1_X, {0.5, 0, 0}, {}, {}, {50, 50, -50}},
        GoalCase{"FirstDirectionYZeroHasNoNegativeZero", GOAL_DIR1_Y, {0.5, 0, 0}, {}, {}, {0, 0, 0}},
        GoalCase{"FirstDirectionZ", GOAL_DIR1_Z, {0, 0, 0.25}, {}, {}, {25, 25, -25}},
        GoalCase{"TowardsPoint",
                 GOAL_TOWARDS_POINT,
                 {1, 0, 0},
                 {0, 1, 0},
                 kGoal,
                 {5 / std::sqrt(34.0), 5 / std::sqrt(50.0), 3 / std::sqrt(50.0)}},
        GoalCase{"TowardsPointSecondMode",
                 GOAL_TOWARDS_POINT_B,
                 {2, 0, 0},
                 {0, 3, 0},
                 kGoal,
                 {5 / std::sqrt(34.0), 5 / std::sqrt(50.0), 3 / std::sqrt(50.0)}},
        // The goal on the line along the second direction: no division by its distance 0.
        GoalCase{"TowardsPointOnTheSecondLine", GOAL_TOWARDS_POINT, {1, 0, 0}, {0, 1, 0}, {0, 7, 0}, {0, 0, 0}},
        GoalCase{"AlongGoalDirection", GOAL_ALONG_DIRECTION_A, {1, 2, 3}, {}, {}, {2, 2, 2}},
        GoalCase{"AlongGoalDirectionSecondMode", GOAL_ALONG_DIRECTION_B, {1, 2, 3}, {}, {}, {2, 2, 2}},
        GoalCase{"AlongGoalDirectionThirdMode", GOAL_ALONG_DIRECTION_C, {1, 2, 3}, {}, {}, {2, 2, 2}},
        GoalCase{"PlaneAndAhead",
                 GOAL_PLANE_AND_AHEAD,
                 {1, 0, 0},
                 {0, 1, 0},
                 kGoal,
                 {5 / std::sqrt(50.0), 5 / std::sqrt(50.0), 3 / std::sqrt(50.0)}},
        GoalCase{"UnknownMode", 1234, {1, 0, 0}, {0, 1, 0}, kGoal, {kNoGoal, kNoGoal, 0}}),
    [](const ::testing::TestParamInfo<GoalCase>& tc) { return tc.param.name; });

TEST(GoalTraceTest, RecordsTheSwitchedPointsAtItsIndex) {
  const Tcheck_goal_data data{kGoal, {}};
  Tcheck_goal goal;
  goal.goal_mode = GOAL_TOWARDS_POINT;
  goal.goal_data = &data;
  std::vector<LVector> points(3), ahead(3), aside(3, LVector(-1, -1, -1));
  Tcheck_goal_trace trace;
  // The trace uses index 1 of capacity 3, with only the point and first-direction switches on.
  trace.index = 1;
  trace.capacity = 3;
  trace.keep_point = TRUE;
  trace.keep_dir1 = TRUE;
  trace.points = points.data();
  trace.dir1_points = ahead.data();
  trace.dir2_points = aside.data();
  LVector point(1, 1, 1), dir1(1, 0, 0), dir2(0, 1, 0);
  goal.check_goal_a(point, dir1, dir2, &trace);
  EXPECT_EQ(points[1], LVector(1, 1, 1));
  // The first-direction entry is point + 100 dir1 = (1, 1, 1) + (100, 0, 0).
  EXPECT_EQ(ahead[1], LVector(101, 1, 1));
  EXPECT_EQ(aside[1], LVector(-1, -1, -1));  // its switch is off
  // Index 3 equals the capacity, so the next call writes nothing and entry 0 keeps its zero.
  trace.index = 3;                           // beyond the arrays: nothing written
  goal.check_goal_a(point, dir1, dir2, &trace);
  EXPECT_EQ(points[0], LVector());
}

TEST(GoalTraceTest, ModesThatNeedTheGoalKeepTheStartValuesWithoutIt) {
  Tcheck_goal goal;
  // No goal_data is assigned, so the towards-point mode has no goal and answers (kNoGoal, kNoGoal,
  // 0).
  goal.goal_mode = GOAL_TOWARDS_POINT;
  LVector point, dir1(1, 0, 0), dir2(0, 1, 0);
  EXPECT_EQ(goal.check_goal_a(point, dir1, dir2, nullptr), LVector(kNoGoal, kNoGoal, 0));
}

}  // namespace
