// The concatenation generator's output: pieces, joints, orientation, the
// child stage and what ends an evaluation early.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "support/param_name.h"
#include "unit/object/generators/concat/concat_fixture.h"

using namespace concat_test;

namespace {

using ConcatGeometry = ConcatFixture;
using spline_test::PointsOf;
using spline_test::SegmentsOf;

const LVector kBaseEnd(100, 0, 0);

// First child along +X to (100, 0, 0); second child along its own +Y,
// 50 long: the copy continues the base straight on.
class StraightPair : public ConcatFixture {
 protected:
  void SetUp() override {
    ConcatFixture::SetUp();
    ASSERT_NE(AddLine(LVector(0, 0, 0), kBaseEnd), nullptr);
    ASSERT_NE(AddLine(LVector(0, 0, 0), LVector(0, 50, 0)), nullptr);
  }
};

TEST_F(StraightPair, TwoChildrenGiveTheBasePieceAndOneCopy) {
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(SegmentsOf(out), (std::vector<Segment>{{66, false}, {66, false}}));
  const std::vector<LVector> base = SegmentPoints(out, 0);
  const std::vector<LVector> copy = SegmentPoints(out, 1);
  EXPECT_TRUE(Near(base.front(), LVector(0, 0, 0)));
  EXPECT_TRUE(Near(base.back(), kBaseEnd));
  EXPECT_TRUE(Near(base[33], LVector(100.0 * 33 / 65, 0, 0)));
  // The copy's origin sits at the base's end, its start direction along the
  // base's tangent, its last point one step of 1/66 short of its end.
  EXPECT_TRUE(Near(copy.front(), kBaseEnd));
  EXPECT_TRUE(Near(copy.back(), kBaseEnd + LVector(50.0 * 65 / 66, 0, 0)));
  EXPECT_EQ(out->GetMg(), LMatrix());
}

TEST_F(StraightPair, ExtentCutsTheBasePieceButNotTheJoint) {
  settings().SetReal(concat_extent, 0.5);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(Near(SegmentPoints(out, 0).back(), LVector(50, 0, 0)));
  EXPECT_TRUE(Near(SegmentPoints(out, 1).front(), kBaseEnd));
}

TEST_F(StraightPair, JointPositionMovesTheCopyAlongTheBase) {
  settings().SetReal(concat_joint_position, 0.25);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(Near(SegmentPoints(out, 1).front(), LVector(25, 0, 0)));
}

// Stored fractions are outside input: beyond the base they stay on its ends.
TEST_F(StraightPair, JointAndExtentBeyondTheBaseStayOnItsEnds) {
  settings().SetReal(concat_joint_position, 1.7);
  settings().SetReal(concat_extent, -0.2);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(AllFinite(PointsOf(out)));
  EXPECT_TRUE(Near(SegmentPoints(out, 1).front(), kBaseEnd));
  EXPECT_TRUE(Near(SegmentPoints(out, 0).back(), LVector(0, 0, 0)));
}

// One point per piece: the base piece's point is the segment's start.
TEST_F(StraightPair, OnePointPerPieceTakesTheBasesStart) {
  settings().SetLong(concat_point_count, 1);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(SegmentsOf(out), (std::vector<Segment>{{1, false}, {1, false}}));
  EXPECT_TRUE(AllFinite(PointsOf(out)));
  EXPECT_TRUE(Near(SegmentPoints(out, 0)[0], LVector(0, 0, 0)));
  EXPECT_TRUE(Near(SegmentPoints(out, 1)[0], kBaseEnd));
}

TEST_F(StraightPair, NoPointsBuildNoOutput) {
  settings().SetLong(concat_point_count, 0);
  EXPECT_EQ(Evaluate(), nullptr);
}

TEST_F(StraightPair, ReverseRunsEveryPieceBackwards) {
  const std::vector<LVector> forward = PointsOf(Evaluate());
  settings().SetBool(concat_reverse, TRUE);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(SegmentsOf(out).size(), 2U);
  for (LONG s = 0; s < 2; ++s) {
    std::vector<LVector> expected(forward.begin() + 66 * s, forward.begin() + 66 * (s + 1));
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(SegmentPoints(out, s), expected) << s;
  }
}

TEST_F(ConcatGeometry, SegmentsOfBothChildrenMultiply) {
  AddSpline({LVector(0, 0, 0), LVector(10, 0, 0), LVector(0, 10, 0), LVector(10, 10, 0), LVector(0, 20, 0),
             LVector(10, 20, 0)},
            {{2, false}, {2, false}, {2, false}});
  AddSpline({LVector(0, 0, 0), LVector(0, 5, 0), LVector(0, 0, 0), LVector(0, 0, 5)}, {{2, false}, {2, false}});
  settings().SetLong(concat_point_count, 4);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  // Per base segment: the base piece, then one copy per segment of the second.
  EXPECT_EQ(SegmentsOf(out).size(), 9U);
  EXPECT_TRUE(Near(SegmentPoints(out, 3).front(), LVector(0, 10, 0)));
  EXPECT_TRUE(Near(SegmentPoints(out, 4).front(), LVector(10, 10, 0)));
}

TEST_F(ConcatGeometry, ThirdChildIsAttachedToEveryPiece) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  AddLine(LVector(0, 0, 0), LVector(0, 20, 0));
  settings().SetLong(concat_point_count, 5);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(SegmentsOf(out).size(), 4U);
  // Each piece again as a base, the third child's copy at its end.
  EXPECT_TRUE(Near(SegmentPoints(out, 0).back(), kBaseEnd));
  EXPECT_TRUE(Near(SegmentPoints(out, 1).front(), kBaseEnd));
  EXPECT_TRUE(Near(SegmentPoints(out, 2).front(), kBaseEnd));
  EXPECT_TRUE(Near(SegmentPoints(out, 3).front(), kBaseEnd + LVector(50.0 * 4 / 5, 0, 0)));
  // The child stage consumed every child.
  EXPECT_EQ(hostctl::DependenceList(*op_).size(), 3U);
}

// A base without a tangent at the joint (one point) turns the copy onto the
// fallback direction, as stored.
struct FallbackCase {
  std::string name;
  bool stored;
  LVector direction;
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class ConcatFallback : public ConcatFixture, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ConcatFallback, OrientsTheCopyWhereTheBaseHasNoTangent) {
  AddSpline({LVector(7, 0, 0)});
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  if (GetParam().stored) settings().SetVector(concat_fallback_direction, GetParam().direction);
  settings().SetLong(concat_point_count, 5);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  const std::vector<LVector> copy = SegmentPoints(out, 1);
  ASSERT_EQ(copy.size(), 5U);
  EXPECT_TRUE(AllFinite(PointsOf(out)));
  EXPECT_TRUE(Near(copy.front(), LVector(7, 0, 0)));
  EXPECT_TRUE(Near(copy.back(), LVector(7, 0, 0) + GetParam().direction * 40.0));
}

INSTANTIATE_TEST_SUITE_P(Geometry, ConcatFallback,
                         ::testing::Values(FallbackCase{"DefaultUp", false, LVector(0, 1, 0)},
                                           FallbackCase{"StoredAlongZ", true, LVector(0, 0, 1)}),
                         ParamName{});

// Each orientation variant turns the copy by its own fixed rotation before it
// lands in the joint frame, whose axes at the base's end along +X are -Z, +Y
// and +X; the tangent frame instead lays the copy's start direction along the
// base's tangent. The twist turns the fixed variants and the tangent frame
// opposite ways.
struct OrientationCase {
  std::string name;
  LONG variant;
  Real twist;
  std::vector<LVector> second_child;
  LONG point_count;
  LONG checked_point;
  LVector expected;
};
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class ConcatOrientation : public ConcatFixture, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(ConcatOrientation, TurnsTheCopyAsItsVariantSays) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddSpline(GetParam().second_child);
  settings().SetLong(concat_orientation, GetParam().variant);
  settings().SetReal(concat_twist_offset, GetParam().twist);
  settings().SetLong(concat_point_count, GetParam().point_count);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  const std::vector<LVector> copy = SegmentPoints(out, 1);
  ASSERT_EQ(copy.size(), static_cast<std::size_t>(GetParam().point_count));
  EXPECT_TRUE(Near(copy.front(), kBaseEnd));
  const LVector got = copy[static_cast<std::size_t>(GetParam().checked_point)];
  EXPECT_TRUE(Near(got, GetParam().expected, 1e-6)) << got.x << " " << got.y << " " << got.z;
}

const std::vector<LVector> kSlanted = {LVector(0, 0, 0), LVector(10, 20, 30)};
const std::vector<LVector> kBentUpThenBack = {LVector(0, 0, 0), LVector(0, 50, 0), LVector(0, 50, 30)};
constexpr Real kQuarter = std::numbers::pi / 2;

INSTANTIATE_TEST_SUITE_P(
    Geometry, ConcatOrientation,
    ::testing::Values(
        OrientationCase{"RotYQuarter", 601600, 0, kSlanted, 2, 1, LVector(105, 10, 15)},
        OrientationCase{"RotYThreeQuarters", 601610, 0, kSlanted, 2, 1, LVector(95, 10, -15)},
        OrientationCase{"RotXThreeQuarters", 601700, 0, kSlanted, 2, 1, LVector(110, -15, -5)},
        OrientationCase{"RotXQuarter", 601710, 0, kSlanted, 2, 1, LVector(90, 15, -5)},
        OrientationCase{"RotZ", 601800, 0, kSlanted, 2, 1, LVector(115, 10, -5)},
        OrientationCase{"RotZQuarter", 601810, 0, kSlanted, 2, 1, LVector(115, -5, -10)},
        OrientationCase{"TangentFrame", 601900, 0, kSlanted, 2, 1, LVector(100 + 5 * std::sqrt(14.0), 0, 0)},
        OrientationCase{"AbsentVariantIsTheTangentFrame", 601500, 0, kSlanted, 2, 1,
                        LVector(100 + 5 * std::sqrt(14.0), 0, 0)},
        OrientationCase{"UnknownVariantIsTheTangentFrame", 4711, 0, kSlanted, 2, 1,
                        LVector(100 + 5 * std::sqrt(14.0), 0, 0)},
        OrientationCase{"RotZTwisted", 601800, kQuarter, kSlanted, 2, 1, LVector(115, 5, 10)},
        OrientationCase{"TangentFrameUntwisted", 601900, 0, kBentUpThenBack, 3, 2, LVector(150, 0, -10.0 / 3)},
        OrientationCase{"TangentFrameTwisted", 601900, kQuarter, kBentUpThenBack, 3, 2,
                        LVector(150, -10.0 / 3, 0)}),
    ParamName{});

// Joining by the start point puts the copy's first point on the joint, also
// when the second child is placed away from the generator's origin: the
// shift uses the start point in the copy's own coordinates.
struct JoinCase {
  std::string name;
  LONG join_mode;
  LVector first_copy_point;
};
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class ConcatJoin : public ConcatFixture, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(ConcatJoin, PlacesTheCopyByOriginOrByStartPoint) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  const LMatrix away = MatrixMove(LVector(500, -300, 200)) * MatrixRotX(0.7);
  AddLine(LVector(0, 10, 0), LVector(0, 60, 0), away);
  settings().SetLong(concat_join_mode, GetParam().join_mode);
  settings().SetLong(concat_point_count, 5);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  const std::vector<LVector> copy = SegmentPoints(out, 1);
  EXPECT_TRUE(Near(copy.front(), GetParam().first_copy_point));
  EXPECT_TRUE(Near(copy[1] - copy[0], LVector(10, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Geometry, ConcatJoin,
                         ::testing::Values(JoinCase{"ByOrigin", concat_join_by_origin, kBaseEnd + LVector(10, 0, 0)},
                                           JoinCase{"ByStartPoint", concat_join_by_start, kBaseEnd}),
                         ParamName{});

// The output is in the generator's coordinates at every stage: moving the
// generator with its children leaves it as it was. (Turning it would not: the
// frame about a tangent is chosen from the world axes.)
TEST_F(ConcatGeometry, MovedGeneratorKeepsItsOutputWithThreeChildren) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddSpline({LVector(0, 0, 0), LVector(0, 30, 0), LVector(20, 40, 0)});
  AddSpline({LVector(0, 0, 0), LVector(0, 20, 0), LVector(0, 20, 10)});
  settings().SetLong(concat_point_count, 6);
  const std::vector<LVector> at_origin = PointsOf(Evaluate());
  ASSERT_EQ(at_origin.size(), 4U * 6U);
  op_->SetMg(MatrixMove(LVector(40, -70, 300)));
  const std::vector<LVector> moved = PointsOf(Evaluate());
  ASSERT_EQ(moved.size(), at_origin.size());
  for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_TRUE(Near(moved[i], at_origin[i], 1e-6)) << i;
}

TEST_F(ConcatGeometry, FewerThanTwoSplineChildrenGiveNoOutput) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  EXPECT_EQ(Evaluate(), nullptr);
  AddNull();
  EXPECT_EQ(Evaluate(), nullptr);
}

// A later child that is no spline throws away what was built.
TEST_F(ConcatGeometry, NonSplineThirdChildGivesAnEmptySpline) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  AddNull();
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), 0);
}

TEST_F(ConcatGeometry, SwitchedOffChildrenAreSkipped) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddNull()->SetDeformMode(FALSE);
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(SegmentsOf(out).size(), 2U);
}

// With the goal towards a point and the join by start point, the copy turns
// about the base's tangent until the goal lies in the plane of its start
// direction and its first perpendicular (here the copy's own plane).
TEST_F(ConcatGeometry, GoalPointTurnsTheCopyIntoItsPlane) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddSpline({LVector(0, 0, 0), LVector(0, 50, 0), LVector(0, 50, 30)});
  // The goal sits beside the generator, not under it.
  BaseObject* goal = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(goal, nullptr);
  goal->InsertAfter(op_);
  goal->SetMl(MatrixMove(LVector(130, 40, 25)));
  settings().SetLong(concat_join_mode, concat_join_by_start);
  settings().SetLong(concat_goal_mode, concat_goal_point);
  settings().SetLink(concat_goal_link, goal);
  settings().SetLong(concat_point_count, 9);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  const std::vector<LVector> copy = SegmentPoints(out, 1);
  ASSERT_EQ(copy.size(), 9U);
  const LVector normal = !((copy[1] - copy[0]) % (copy.back() - copy[0]));
  const LVector towards_goal = !(goal->GetMg().off - copy[0]);
  EXPECT_NEAR(normal * towards_goal, 0.0, 0.01);
  // Without the goal the copy's plane misses it.
  settings().SetLong(concat_goal_mode, concat_goal_none);
  const std::vector<LVector> untwisted = SegmentPoints(Evaluate(), 1);
  const LVector untwisted_normal = !((untwisted[1] - untwisted[0]) % (untwisted.back() - untwisted[0]));
  EXPECT_GT(std::abs(untwisted_normal * towards_goal), 0.1);
}

// The rail goal aims 100 units from the joint towards the rail, as a goal
// object placed there would.
TEST_F(ConcatGeometry, RailGoalAimsLikeAGoalObjectTowardsTheRail) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddSpline({LVector(0, 0, 0), LVector(0, 50, 0), LVector(0, 50, 30)});
  SplineObject* rail = spline_test::MakeSpline({LVector(0, 50, 0), LVector(200, 50, 0)});
  BaseObject* goal = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(rail, nullptr);
  ASSERT_NE(goal, nullptr);
  rail->InsertAfter(op_);
  goal->InsertAfter(op_);
  goal->SetMl(MatrixMove(kBaseEnd + LVector(0, 100, 0)));
  settings().SetLong(concat_join_mode, concat_join_by_start);
  settings().SetLong(concat_point_count, 9);
  settings().SetLong(concat_goal_mode, concat_goal_rail);
  settings().SetLink(concat_rail_link, rail);
  const std::vector<LVector> by_rail = PointsOf(Evaluate());
  settings().SetLong(concat_goal_mode, concat_goal_point);
  settings().SetLink(concat_goal_link, goal);
  const std::vector<LVector> by_goal = PointsOf(Evaluate());
  ASSERT_EQ(by_rail.size(), 18U);
  ASSERT_EQ(by_goal.size(), by_rail.size());
  for (std::size_t i = 0; i < by_rail.size(); ++i) EXPECT_TRUE(Near(by_rail[i], by_goal[i], 1e-6)) << i;
  // The copy was turned: its bend no longer lies along -Z as it would untwisted.
  EXPECT_GT(std::abs(by_rail.back().y), 1.0);
}

// The direction goals, joined by the start point: the copy bends along its
// first perpendicular, (0, -sin a, -cos a) at twist a here, and the search
// turns it until the goal value crosses zero, or leaves it untwisted when no
// sign change is found.
struct DirectionGoalCase {
  std::string name;
  LONG goal_mode;
  bool goal_object;
  LMatrix goal_placement;
  LVector bent_point;
};
void PrintTo(const DirectionGoalCase& c, std::ostream* os) { *os << c.name; }

class ConcatDirectionGoal : public ConcatFixture, public ::testing::WithParamInterface<DirectionGoalCase> {};

TEST_P(ConcatDirectionGoal, TurnsTheCopyUntilTheGoalValueCrossesZero) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddSpline({LVector(0, 0, 0), LVector(0, 50, 0), LVector(0, 50, 30)});
  if (GetParam().goal_object) {
    BaseObject* goal = BaseObject::Alloc(HOST_OBJECT_NULL);
    ASSERT_NE(goal, nullptr);
    goal->InsertAfter(op_);
    goal->SetMl(GetParam().goal_placement);
    settings().SetLink(concat_goal_link, goal);
  }
  settings().SetLong(concat_join_mode, concat_join_by_start);
  settings().SetLong(concat_goal_mode, GetParam().goal_mode);
  settings().SetLong(concat_point_count, 3);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  const LVector got = SegmentPoints(out, 1).back();
  EXPECT_TRUE(Near(got, GetParam().bent_point, 1e-3)) << got.x << " " << got.y << " " << got.z;
}

const LVector kBentDown(150, 0, -10.0 / 3);   // untwisted
const LVector kBentBack(150, -10.0 / 3, 0);   // twisted by a quarter turn
const LVector kBentAhead(150, 10.0 / 3, 0);   // twisted by minus a quarter turn

INSTANTIATE_TEST_SUITE_P(
    Geometry, ConcatDirectionGoal,
    ::testing::Values(
        DirectionGoalCase{"YComponentIsZeroAtTheStart", concat_goal_dir_y, false, LMatrix(), kBentDown},
        DirectionGoalCase{"ZComponent", concat_goal_dir_z, false, LMatrix(), kBentBack},
        DirectionGoalCase{"XComponentIsAlwaysZero", concat_goal_dir_x, false, LMatrix(), kBentDown},
        DirectionGoalCase{"WorldZWithoutGoalObject", concat_goal_z_axis, false, LMatrix(), kBentBack},
        DirectionGoalCase{"GoalObjectsXAxis", concat_goal_x_axis, true, MatrixRotY(-kQuarter), kBentBack},
        DirectionGoalCase{"GoalObjectsYAxis", concat_goal_y_axis, true, MatrixRotX(kQuarter), kBentBack},
        DirectionGoalCase{"GoalObjectsZAxisFoundAtNegativeAngles", concat_goal_z_axis, true,
                          MatrixRotX(2 * kQuarter), kBentAhead}),
    ParamName{});

// Goal modes that find no sign change leave the twist at the offset alone.
TEST_F(ConcatGeometry, UnsolvableGoalLeavesTheTwistOffset) {
  AddLine(LVector(0, 0, 0), kBaseEnd);
  AddSpline({LVector(0, 0, 0), LVector(0, 50, 0), LVector(0, 50, 30)});
  settings().SetLong(concat_goal_mode, concat_goal_point);  // join by origin: every goal value is 0
  settings().SetReal(concat_twist_offset, std::numbers::pi / 2);
  settings().SetLong(concat_point_count, 3);
  const std::vector<LVector> with_goal = PointsOf(Evaluate());
  settings().SetLong(concat_goal_mode, concat_goal_none);
  EXPECT_EQ(PointsOf(Evaluate()), with_goal);
  EXPECT_TRUE(AllFinite(with_goal));
}

}  // namespace
