// Frames from a path, frame products, direction frames and the handle list.
#include <gtest/gtest.h>

#include <cmath>

#include "object/splines/sampling/gravitation_frames.h"
#include "object/splines/lists/gravitation_infolist.h"
#include "hostctl/scene_fixture.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using spline_test::MakeSpline;

// Compares each coordinate within eps, for results built from square roots that cannot be compared
// exactly.
void ExpectNear(const LVector& a, const LVector& b, Real eps = 1e-12) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Each coordinate of a unit vector that lies halfway between two axes, for example unit(1, 0, -1)
// = (kHalfRoot2, 0, -kHalfRoot2).
const Real kHalfRoot2 = std::sqrt(0.5);

class PathFrameTest : public ::testing::Test {
 protected:
  // Binds the spline to the handler and makes the pool its owner, so the pool's live-spline count
  // includes it.
  static void Hold(TSplineObjectHandler& h, SplineObject* spline) {
    h.set_spline(spline, 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
  }
  // 10 along X, then a right-angle turn and 10 along Y: the corner sits at 0.5.
  static SplineObject* Corner() { return MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}); }

  // The scene guard is built before the pool guard, so it is destroyed after it.
  hostctl::SceneGuard scene_guard_;
  spline_test::SplinePoolGuard pool_guard_;
};

TEST_F(PathFrameTest, StraightPathHasZeroNormalAndBinormal) {
  TSplineObjectHandler path;
  Hold(path, MakeSpline({{0, 0, 0}, {100, 0, 0}}));
  LVector tangent(1, 0, 0), normal(9, 9, 9), binormal(9, 9, 9);
  // The sentinel (9, 9, 9) shows that the call writes a zero normal rather than leaving the old
  // value.
  EXPECT_EQ(compute_spline_normale(&tangent, path, 0.5, nullptr, &normal), 1);
  EXPECT_EQ(normal, LVector());
  // Reset so that the zero after the next call comes from compute_spline_dreibein itself.
  normal = LVector(9, 9, 9);
  EXPECT_EQ(compute_spline_dreibein(&tangent, path, 0.5, nullptr, &normal, &binormal, 3), 1);
  EXPECT_EQ(normal, LVector());
  EXPECT_EQ(binormal, LVector());
}

// The given tangent (0, 0, 1) differs from the path's own, so the answer shows
// which neighbour was asked.
TEST_F(PathFrameTest, EndsAskOnlyTheNeighbourThatExists) {
  TSplineObjectHandler path;
  Hold(path, Corner());
  LVector tangent(0, 0, 1), normal;
  // Each expected normal is unit(ahead - behind), with the given tangent in place of the side the
  // path lacks at that end.
  ASSERT_EQ(compute_spline_normale(&tangent, path, 0.0, nullptr, &normal), 1);
  ExpectNear(normal, LVector(kHalfRoot2, 0, -kHalfRoot2));  // ahead only: (1, 0, 0) - tangent
  ASSERT_EQ(compute_spline_normale(&tangent, path, 1.0, nullptr, &normal), 1);
  ExpectNear(normal, LVector(0, -kHalfRoot2, kHalfRoot2));  // behind only: tangent - (0, 1, 0)
}

TEST_F(PathFrameTest, FrameAtTheCornerPointsWhereThePathTurns) {
  TSplineObjectHandler path;
  Hold(path, Corner());
  LVector tangent(1, 0, 0), normal, binormal;
  // Behind the corner the tangent is (1, 0, 0) and ahead it is (0, 1, 0), so the normal is
  // unit((0, 1, 0) - (1, 0, 0)). Its cross product with the tangent is (0, 0, 0.707), which made
  // unit and negated gives the binormal.
  ASSERT_EQ(compute_spline_dreibein(&tangent, path, 0.5, nullptr, &normal, &binormal, 3), 1);
  ExpectNear(normal, LVector(-kHalfRoot2, kHalfRoot2, 0));
  ExpectNear(binormal, LVector(0, 0, -1));  // -unit(tangent x normal)
}

// Within 0.01 of a right-angle corner one of the neighbouring tangents always
// lies across it, so the frame there has unit axes (farther away the path is
// straight and the normal is zero).
TEST_F(PathFrameTest, FrameWithinReachOfARightAngleCornerHasUnitAxes) {
  TSplineObjectHandler path;
  Hold(path, Corner());
  // This covers 39 parameters from 0.4905 to 0.5095 in steps of 0.0005, every one within 0.01 of
  // the corner. The tangent comes from the path itself, not from a fixed vector.
  for (int i = -19; i <= 19; ++i) {
    const Real t = 0.5 + i * 0.0005;
    LVector tangent, normal, binormal;
    ASSERT_EQ(path.InfoEvalSplineTangentDirectionUTN(t, &tangent, 0x10), 1);
    ASSERT_EQ(compute_spline_dreibein(&tangent, path, t, nullptr, &normal, &binormal, 3), 1) << t;
    EXPECT_NEAR(normal.GetLength(), 1.0, 1e-12) << t;
    EXPECT_NEAR(binormal.GetLength(), 1.0, 1e-12) << t;
  }
}

TEST_F(PathFrameTest, NoNeighbourOrAnUnknownModeWritesNothing) {
  TSplineObjectHandler unbound, path;
  Hold(path, Corner());
  LVector tangent(1, 0, 0), normal(9, 9, 9), binormal(8, 8, 8);
  // The unbound handler has no spline, so both calls answer 0. Mode 2 answers 0 even with a path,
  // and the sentinels show that none of the three calls wrote an axis.
  EXPECT_EQ(compute_spline_normale(&tangent, unbound, 0.5, nullptr, &normal), 0);
  EXPECT_EQ(compute_spline_dreibein(&tangent, unbound, 0.5, nullptr, &normal, &binormal, 3), 0);
  EXPECT_EQ(compute_spline_dreibein(&tangent, path, 0.5, nullptr, &normal, &binormal, 2), 0);
  EXPECT_EQ(normal, LVector(9, 9, 9));
  EXPECT_EQ(binormal, LVector(8, 8, 8));
}

// --- Frame products ---

TEST(FrameProductTest, FramesMultiplyLikeTheirMatrices) {
  Tdreibein turn{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};  // a quarter turn about Z
  Tdreibein tilt{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};  // a quarter turn about X
  LVector v(1, 2, 3);
  // A frame takes v to v.x axis1 + v.y axis2 + v.z axis3, here (0, 1, 0) + 2 (-1, 0, 0) + 3 (0, 0,
  // 1) = (-2, 1, 3). Td_m_Vc agrees.
  EXPECT_EQ(Vector_in_Tdreibein_sys(turn, v), LVector(-2, 1, 3));
  EXPECT_EQ(Td_m_Vc(turn, v), LVector(-2, 1, 3));
  // Matrices with zero offset and the frames' axes as v1 to v3 give the reference product for
  // Td_m_Td.
  const LMatrix product =
      LMatrix({}, turn.axis1, turn.axis2, turn.axis3) * LMatrix({}, tilt.axis1, tilt.axis2, tilt.axis3);
  const Tdreibein composed = Td_m_Td(turn, tilt);
  EXPECT_EQ(composed.axis1, product.v1);
  EXPECT_EQ(composed.axis2, product.v2);
  EXPECT_EQ(composed.axis3, product.v3);
  Tdreibein out;
  new_dir_drei(turn, out, tilt);
  // Only the second axis of new_dir_drei's result is checked against the product.
  EXPECT_EQ(out.axis2, product.v2);
  // Called only to run it; nothing it prints is checked.
  showTdreibein(String("frame"), out);
}

// --- Direction frames ---

struct MatsysCase {
  const char* name;
  LVector dir;
  LVector lands_on;  // where the frame's inverse takes unit(dir)
};

class MatsysTest : public ::testing::TestWithParam<MatsysCase> {};

TEST_P(MatsysTest, InverseTakesTheDirectionOntoTheNearestSignedAxis) {
  const MatsysCase& tc = GetParam();
  LVector dir = tc.dir;
  LMatrix m, out;
  // 89999 is the answer expected for every direction, zero included. The checks after it require a
  // pure rotation: no offset, determinant 1 and orthogonal axes.
  EXPECT_EQ(help_matsys_directions(dir, m, out), 89999);
  EXPECT_EQ(out.off, LVector());
  ExpectNear(out.TransformVector(!dir), tc.lands_on);
  EXPECT_NEAR(out.Det(), 1.0, 1e-12);
  EXPECT_NEAR(out.v1 * out.v2, 0.0, 1e-12);
  EXPECT_NEAR(out.v2 * out.v3, 0.0, 1e-12);
}

// The largest absolute component names the axis and keeps its sign, so (0.1, 0, -2) lands on -Z
// and (0.3, 4, 1) on +Y. A tie of first and third goes to the first; a tie of second and third
// goes to the third.
INSTANTIATE_TEST_SUITE_P(Directions, MatsysTest,
                         ::testing::Values(MatsysCase{"MostlyNegativeThird", {0.1, 0, -2}, {0, 0, -1}},
                                           MatsysCase{"MostlySecond", {0.3, 4, 1}, {0, 1, 0}},
                                           MatsysCase{"TieOfFirstAndThirdTakesTheFirst", {1, 0, 1}, {1, 0, 0}},
                                           MatsysCase{"TieOfSecondAndThirdTakesTheThird", {0, -1, 1}, {0, 0, 1}}),
                         [](const ::testing::TestParamInfo<MatsysCase>& tc) { return tc.param.name; });

TEST(MatsysZeroTest, ZeroDirectionGivesTheIdentity) {
  LVector dir;
  // Both matrices start as something other than the identity, so the check shows that out is
  // overwritten, not left as given.
  LMatrix m = MatrixRotZ(0.3), out = MatrixMove(LVector(1, 2, 3));
  EXPECT_EQ(help_matsys_directions(dir, m, out), 89999);
  EXPECT_EQ(out, LMatrix());
}

// --- The list of heap handles ---

TEST_F(PathFrameTest, DeletingTheListReleasesEveryHandle) {
  T_neu_mySplineInfoList* head = nullptr;
  T_neu_mySplineInfoList::delete_list(head);  // an empty list is fine
  // Three nodes are pushed at the front, each handler holding a pool-owned spline, hence three
  // live splines.
  for (int i = 0; i < 3; ++i) {
    auto* node = new T_neu_mySplineInfoList;
    node->handler = new TSplineObjectHandler;
    Hold(*node->handler, Corner());
    node->next = head;
    head = node;
  }
  EXPECT_EQ(spline_test::LiveSplines(), 3);
  // delete_list takes the head by reference, frees every node together with its handler's spline,
  // and sets the head to null.
  T_neu_mySplineInfoList::delete_list(head);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(spline_test::LiveSplines(), 0);
}

TEST_F(PathFrameTest, ANodeReleasesItsHandleOnly) {
  auto* second = new T_neu_mySplineInfoList;
  second->handler = new TSplineObjectHandler;
  Hold(*second->handler, Corner());
  auto* first = new T_neu_mySplineInfoList;
  first->handler = new TSplineObjectHandler;
  Hold(*first->handler, Corner());
  first->next = second;
  // Deleting the first node releases its own spline and leaves the node it points to. One spline
  // stays live until delete_list frees the rest.
  delete first;
  EXPECT_EQ(spline_test::LiveSplines(), 1);
  T_neu_mySplineInfoList* rest = second;
  T_neu_mySplineInfoList::delete_list(rest);
  EXPECT_EQ(spline_test::LiveSplines(), 0);
}

}  // namespace
