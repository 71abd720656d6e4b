// A leaf's copies around the trunk, the rail direction between samples, and
// the adjust matrix that lays a leaf onto its attachment point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "my_standards/core/susi0_limits.h"
#include "object/generators/branch/branch_placement.h"
#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

constexpr Real kPi = std::numbers::pi;

// Compares each component on its own against an absolute tolerance, so a vector's length is
// checked as well as its direction.
void ExpectNear(const LVector& got, const LVector& want, Real tolerance = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// --- Copies ---

struct CopiesCase {
  // copies goes into BRANCHINFO_COPIES and profile into BRANCHINFO_USE_PROFILE. want_angles are in
  // radians, in the order the copies are stored.
  std::string name;
  LONG copies;
  bool profile;
  std::vector<Real> want_angles;
};
void PrintTo(const CopiesCase& c, std::ostream* os) { *os << c.name; }

class LeafCopiesTest : public BranchFixture, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(LeafCopiesTest, CopiesSpreadAroundTheTrunk) {
  const CopiesCase& c = GetParam();
  // The tag as a new Branchinfo tag reads it, with the flat default profile.
  BaseObject* leaf_object = AddChild(op_);
  // get_Hbranchtag_parms copies the tag's settings into leaf.tag, and tag_daten_auswerten then
  // builds the angle and radius arrays from them.
  BaseTag* tag = AddBranchinfo(leaf_object);
  tag->GetDataInstance()->SetLong(BRANCHINFO_COPIES, c.copies);
  tag->GetDataInstance()->SetBool(BRANCHINFO_USE_PROFILE, c.profile ? TRUE : FALSE);
  // RadiusB keeps the new tag's value, which the expected radius takes as 100. Mix 0.25 gives 0.75
  // × 10 + 0.25 × 100 = 32.5 for every copy.
  tag->GetDataInstance()->SetReal(BRANCHINFO_RADIUS_A, 10.0);
  tag->GetDataInstance()->SetReal(BRANCHINFO_RADIUS_MIX, 0.25);
  Hobj_and_info leaf;
  ASSERT_TRUE(Simpbranch_EXPerimentBranchinfoTag::get_Hbranchtag_parms(tag, leaf.tag, 0));
  tag_daten_auswerten(leaf, 0, 0);
  ASSERT_EQ(leaf.copy_angle_count(), static_cast<LONG>(c.want_angles.size()));
  ASSERT_EQ(leaf.copy_radius_count(), leaf.copy_angle_count());
  for (LONG k = 0; k < leaf.copy_angle_count(); ++k) {
    EXPECT_NEAR(leaf.copy_angles.data[k], c.want_angles[static_cast<std::size_t>(k)], 1e-9) << k;
    EXPECT_DOUBLE_EQ(leaf.copy_radii.data[k], 0.75 * 10.0 + 0.25 * 100.0) << k;
  }
  // angles_state is -1 when no copy was laid out and 0 otherwise.
  EXPECT_EQ(leaf.angles_state, c.want_angles.empty() ? -1 : 0);
}

// Four copies sit a quarter turn apart whether spread evenly or by the flat profile. One copy sits
// at 0. Zero and negative counts give no angle at all.
INSTANTIATE_TEST_SUITE_P(Copies, LeafCopiesTest,
                         ::testing::Values(CopiesCase{"FourEven", 4, false, {0, kPi / 2, kPi, 3 * kPi / 2}},
                                           CopiesCase{"FourByFlatProfile", 4, true, {0, kPi / 2, kPi, 3 * kPi / 2}},
                                           CopiesCase{"OneEven", 1, false, {0}},
                                           CopiesCase{"OneByProfileAtTheStart", 1, true, {0}},
                                           CopiesCase{"None", 0, false, {}},
                                           CopiesCase{"Negative", -3, false, {}}),
                         ParamName());

class LeafRecordTest : public BranchFixture {};

// A default record has zero copies, and evaluating it allocates no angle array.
TEST_F(LeafRecordTest, UnreadLeafHasNoCopy) {
  Hobj_and_info leaf;
  EXPECT_EQ(leaf.tag.copies, 0);
  tag_daten_auswerten(leaf, 0, 0);
  EXPECT_EQ(leaf.copy_angles.data, nullptr);
}

// A count of 2,000,000,000 is cut to project_count_maximum, both in the arrays and in the tag
// field itself.
TEST_F(LeafRecordTest, CopiesBeyondTheProjectMaximumAreCut) {
  Hobj_and_info leaf;
  leaf.tag.copies = 2000000000;
  tag_daten_auswerten(leaf, 0, 0);
  EXPECT_EQ(leaf.copy_angle_count(), project_count_maximum);
  EXPECT_EQ(leaf.tag.copies, project_count_maximum);
}

// The first and then the second allocation are refused in turn. Either refusal sets copies to 0
// and leaves both arrays null. Failures are cleared before the checks so the next pass starts
// without any.
TEST_F(LeafRecordTest, CopiesWithoutMemoryLeaveTheLeafWithoutCopies) {
  for (std::int64_t n = 1; n <= 2; ++n) {
    Hobj_and_info leaf;
    leaf.tag.copies = 3;
    hostctl::FailAllocationNumber(n);
    tag_daten_auswerten(leaf, 0, 0);
    hostctl::ClearAllocationFailures();
    EXPECT_EQ(leaf.tag.copies, 0) << n;
    EXPECT_EQ(leaf.copy_angles.data, nullptr) << n;
    EXPECT_EQ(leaf.copy_radii.data, nullptr) << n;
  }
}

// --- Rail direction ---

struct RailCase {
  std::string name;
  Real t;
  LVector want;
};
void PrintTo(const RailCase& c, std::ostream* os) { *os << c.name; }

class RailDirectionTest : public ::testing::TestWithParam<RailCase> {};

// Samples at 0.001, 0.5 and 0.999 point along +Y, +X and +Z. out starts at (9,9,9), so a missing
// write would show.
TEST_P(RailDirectionTest, DirectionIsInterpolatedBetweenSamples) {
  const Real params[] = {0.001, 0.5, 0.999};
  const LVector directions[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  LVector out(9, 9, 9);
  EXPECT_TRUE(evaluate_richtung_fromarrays(GetParam().t, out, 3, params, directions));
  ExpectNear(out, GetParam().want);
}

// 0.2505 lies halfway between 0.001 and 0.5, which gives (0.5, 0.5, 0), a vector of length about
// 0.707 that is left unnormalised. Parameters outside the samples take the nearest end direction.
INSTANTIATE_TEST_SUITE_P(Params, RailDirectionTest,
                         ::testing::Values(RailCase{"BeforeTheFirstSample", 0.0, {0, 1, 0}},
                                           RailCase{"OnTheFirstSample", 0.001, {0, 1, 0}},
                                           RailCase{"HalfWayNotNormalised", 0.2505, {0.5, 0.5, 0}},
                                           RailCase{"OnTheMiddleSample", 0.5, {1, 0, 0}},
                                           RailCase{"OnTheLastSample", 0.999, {0, 0, 1}},
                                           RailCase{"BeyondTheLastSample", 1.0, {0, 0, 1}}),
                         ParamName());

// With no samples the call still reports success and writes the zero vector.
TEST(RailDirection, NoSampleGivesTheZeroVector) {
  LVector out(9, 9, 9);
  EXPECT_TRUE(evaluate_richtung_fromarrays(0.5, out, 0, nullptr, nullptr));
  ExpectNear(out, {0, 0, 0});
}

// --- Adjust matrix ---

struct TurnCase {
  std::string name;
  LVector tangent;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class FullTurnTest : public ::testing::TestWithParam<TurnCase> {};

// A full turn lays the start tangent onto +Y without mirroring the leaf.
TEST_P(FullTurnTest, TangentLandsOnYWithoutMirroring) {
  // The tangent is passed scaled by 3, so only its direction counts. Det 1 with unit-length v1 and
  // v3 means a rotation without mirroring or scaling. The rows include +Y, which is already in
  // place, and -Y, which points straight away from the target.
  const LVector t = GetParam().tangent;
  const LMatrix m = leaf_adjust_matrix({0, 0, 0}, t * 3.0, 1.0, 1.0);
  ExpectNear(m.TransformVector(t), {0, 1, 0});
  EXPECT_NEAR(m.Det(), 1.0, 1e-9);
  EXPECT_NEAR(m.v1.GetLength(), 1.0, 1e-9);
  EXPECT_NEAR(m.v3.GetLength(), 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Tangents, FullTurnTest,
                         ::testing::Values(TurnCase{"PlusX", {1, 0, 0}}, TurnCase{"PlusZ", {0, 0, 1}},
                                           TurnCase{"MinusX", {-1, 0, 0}}, TurnCase{"MinusY", {0, -1, 0}},
                                           TurnCase{"PlusY", {0, 1, 0}},
                                           TurnCase{"Oblique", {0.6, -0.48, 0.64}}),
                         ParamName());

// Turn weight 0.5 takes +X halfway toward +Y, that is 45° to (√0.5, √0.5, 0), with determinant
// still 1.
TEST(LeafAdjust, HalfTurnGoesHalfWayAndKeepsTheShape) {
  const LMatrix m = leaf_adjust_matrix({0, 0, 0}, {1, 0, 0}, 0.5, 0.0);
  const Real r = std::sqrt(0.5);
  ExpectNear(m.TransformVector({1, 0, 0}), {r, r, 0});
  EXPECT_NEAR(m.Det(), 1.0, 1e-9);
}

// With turn weight 0 and shift weight 1 the axes stay identity and the offset is minus the start
// point, here (-10, 0, 0).
TEST(LeafAdjust, ShiftMovesTheStartOntoTheOrigin) {
  const LMatrix m = leaf_adjust_matrix({10, 0, 0}, {0, 1, 0}, 0.0, 1.0);
  EXPECT_EQ(m.v1, LVector(1, 0, 0));
  EXPECT_EQ(m.v2, LVector(0, 1, 0));
  EXPECT_EQ(m.v3, LVector(0, 0, 1));
  ExpectNear(m.off, {-10, 0, 0});
  // Turned and shifted: the start point still lands on the origin.
  const LMatrix both = leaf_adjust_matrix({10, 5, 0}, {1, 0, 0}, 1.0, 1.0);
  ExpectNear(both * LVector(10, 5, 0), {0, 0, 0});
}

// Zero weights give the identity. A zero tangent also gives the identity even at full turn, since
// there is no direction to turn.
TEST(LeafAdjust, ZeroWeightsAndZeroTangentLeaveTheLeaf) {
  EXPECT_EQ(leaf_adjust_matrix({10, 0, 0}, {1, 0, 0}, 0.0, 0.0), LMatrix());
  const LMatrix m = leaf_adjust_matrix({0, 0, 0}, {0, 0, 0}, 1.0, 0.0);
  EXPECT_EQ(m, LMatrix());
}

// The evaluation's adjust step reads the leaf's start from its spline.
class LeafAdjustStepTest : public BranchFixture {
 protected:
  // Allocates one leaf record in state and returns a reference into that array. The leaf spline
  // runs from (10,0,0) to (10,0,30) and is owned at pool level.
  Hobj_and_info& Leaf(SimEX_parmrec_I& state, LONG leaf_class) {
    EXPECT_TRUE(state.leaves.alloc(1));
    Hobj_and_info& leaf = state.leaves.data[0];
    leaf.leaf_class = leaf_class;
    leaf.tag = Hbranchtag_parms{};
    leaf.leaf_spline.set_spline(spline_test::MakeSpline({{10, 0, 0}, {10, 0, 30}}), 0, 0);
    leaf.leaf_spline.set_owner(owner_level_pool, 0, 0);
    return leaf;
  }
};

// With default tag parameters the step returns 0, shifts the start (10,0,0) to the origin and
// leaves the axes unturned.
TEST_F(LeafAdjustStepTest, DefaultTagShiftsASplineLeafOntoTheOrigin) {
  SimEX_parmrec_I state;
  Hobj_and_info& leaf = Leaf(state, LEAF_SPLINE);
  Hcompute_posmat_parms r;
  EXPECT_EQ(branch().compute_cspline_adjust_pntdatamat(op_, 0, r, state), 0);
  ExpectNear(leaf.adjust_matrix.off, {-10, 0, 0});
  EXPECT_EQ(leaf.adjust_matrix.v1, LVector(1, 0, 0));
  EXPECT_EQ(leaf.adjust_matrix.v3, LVector(0, 0, 1));
}

TEST_F(LeafAdjustStepTest, FullTurnLaysTheLeafAlongY) {
  SimEX_parmrec_I state;
  Hobj_and_info& leaf = Leaf(state, LEAF_SPLINE);
  leaf.tag.turn_weight = 1.0;
  Hcompute_posmat_parms r;
  branch().compute_cspline_adjust_pntdatamat(op_, 0, r, state);
  // A full turn lays the +Z tangent onto +Y after the shift, so the end point (10,0,30) lands on
  // (0,30,0) with its length of 30 kept.
  ExpectNear(leaf.adjust_matrix * LVector(10, 0, 30), {0, 30, 0});
  EXPECT_NEAR(leaf.adjust_matrix.Det(), 1.0, 1e-9);
}

TEST_F(LeafAdjustStepTest, GroupLeavesKeepTheIdentity) {
  // Group leaves keep the identity matrix even with a full turn weight, and the step still returns
  // 0.
  for (LONG leaf_class : {LEAF_GROUP_SPLINE, LEAF_GROUP_NESTED}) {
    SimEX_parmrec_I state;
    Hobj_and_info& leaf = Leaf(state, leaf_class);
    leaf.tag.turn_weight = 1.0;
    Hcompute_posmat_parms r;
    EXPECT_EQ(branch().compute_cspline_adjust_pntdatamat(op_, 0, r, state), 0);
    EXPECT_EQ(leaf.adjust_matrix, LMatrix()) << leaf_class;
  }
}

// Class 256 is returned as the result, and the preset offset is replaced by the identity. A
// leaf_index of 1, past the single record, returns -1.
TEST_F(LeafAdjustStepTest, UnknownClassOrLeafIsAnsweredByValue) {
  SimEX_parmrec_I state;
  Hobj_and_info& leaf = Leaf(state, 256);
  leaf.adjust_matrix.off = LVector(1, 2, 3);
  Hcompute_posmat_parms r;
  EXPECT_EQ(branch().compute_cspline_adjust_pntdatamat(op_, 0, r, state), 256);
  EXPECT_EQ(leaf.adjust_matrix, LMatrix());
  r.leaf_index = 1;
  EXPECT_EQ(branch().compute_cspline_adjust_pntdatamat(op_, 0, r, state), -1);
}

}  // namespace
