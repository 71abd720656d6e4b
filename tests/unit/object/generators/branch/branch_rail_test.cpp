// The automatic rail of a trunk segment: directions perpendicular to the
// trunk, carried along it from a quarter-turned start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "hostctl/host.h"
#include "object/generators/branch/branch_rail.h"
#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// Fixture for the automatic rail: each test sets the trunk segment with Segment, then calls
// compute_autorail_A on request_ and reads the results from the same request.
class AutoRailTest : public BranchFixture {
 protected:
  // ASSERT_NE only returns from this helper, so if the spline is null the request keeps no segment
  // and the test goes on to the compute call.
  void Segment(SplineObject* spline) {
    ASSERT_NE(spline, nullptr);
    request_.segment.set_spline(spline, 0, 0);
    request_.segment.set_owner(owner_level_pool, 0, 0);
  }
  // The sample count is left at its default, and with it a compute fills 100 samples, as the first
  // test asserts.
  Hcompute_autorail_A_parms request_;
};

// A straight trunk never turns, so each of the 100 directions stays the quarter-turned start (0,
// 1, 0). The parameters run from 0.001 to 0.999 rather than from 0 to 1.
TEST_F(AutoRailTest, StraightTrunkAlongZHasTheRailAlongY) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  // The second argument is a flag; only 0 computes, since 1 is refused in
  // FlagOrNoSampleComputesNothing.
  ASSERT_TRUE(compute_autorail_A(op_, 0, request_));
  ASSERT_EQ(request_.result_count, 100);
  EXPECT_DOUBLE_EQ(request_.result_params.data[0], 0.001);
  EXPECT_DOUBLE_EQ(request_.result_params.data[99], 0.999);
  for (LONG k = 0; k < 100; ++k) {
    const LVector d = request_.result_directions.data[k];
    EXPECT_NEAR(d.x, 0.0, 1e-9) << k;
    EXPECT_NEAR(d.y, 1.0, 1e-9) << k;
    EXPECT_NEAR(d.z, 0.0, 1e-9) << k;
  }
}

// The trunk turns from +Z to +X at the middle point. At every sample the direction must stay of
// unit length and have a zero dot product with the unit tangent (!tangent).
TEST_F(AutoRailTest, BentTrunkKeepsTheRailPerpendicularAndUnit) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}}));
  ASSERT_TRUE(compute_autorail_A(op_, 0, request_));
  for (LONG k = 0; k < request_.result_count; ++k) {
    const Real t = request_.result_params.data[k];
    LVector tangent;
    // The tangent is taken at the parameter the rail stored for this sample, so each direction is
    // checked against its own point on the trunk.
    request_.segment.InfoEvalSplineTangentDirectionUTN(t, &tangent, 0);
    const LVector d = request_.result_directions.data[k];
    EXPECT_NEAR(d.GetLength(), 1.0, 1e-9) << k;
    EXPECT_NEAR(d * !tangent, 0.0, 1e-9) << k;
  }
}

TEST_F(AutoRailTest, FlagOrNoSampleComputesNothing) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  // A nonzero flag is refused first; request_ is left as it was for the next call.
  EXPECT_FALSE(compute_autorail_A(op_, 1, request_));
  request_.sample_count = 0;
  // With zero samples the call is refused, and no count or parameter array is left behind.
  EXPECT_FALSE(compute_autorail_A(op_, 0, request_));
  EXPECT_EQ(request_.result_count, 0);
  EXPECT_EQ(request_.result_params.data, nullptr);
}

TEST_F(AutoRailTest, OneSampleSitsAtTheStart) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  // One sample sits at 0.001, the same start parameter as the first of 100 samples.
  request_.sample_count = 1;
  ASSERT_TRUE(compute_autorail_A(op_, 0, request_));
  EXPECT_DOUBLE_EQ(request_.result_params.data[0], 0.001);
}

// Every allocation of the rail in turn (working arrays, then the results),
// until a run meets no failure and makes the rail: each run that met one
// leaves no result.
TEST_F(AutoRailTest, FailedAllocationLeavesNoResult) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  // This starts true so that the loop runs at least once, with n = 1 failing the first allocation.
  bool met_failure = true;
  std::int64_t n = 1;
  // Runs are capped at 99, so a compute that always meets a failure ends the loop with met_failure
  // still true.
  for (; met_failure && n < 100; ++n) {
    SCOPED_TRACE(n);
    // Each run uses a fresh request, so results from an earlier run cannot hide an empty result
    // from this one.
    Hcompute_autorail_A_parms request;
    request.segment = request_.segment;
    // If the refused count has not moved after the run, the compute made fewer than n allocations
    // and ran without failure.
    const std::int64_t refused = hostctl::GetAllocStats().refused_allocs;
    hostctl::FailAllocationNumber(n);
    const Bool made = compute_autorail_A(op_, 0, request);
    // Failures are cleared before any assertion, so the test framework's own allocations are never
    // refused.
    hostctl::ClearAllocationFailures();
    met_failure = hostctl::GetAllocStats().refused_allocs != refused;
    if (met_failure) {
      EXPECT_FALSE(made);
      EXPECT_EQ(request.result_count, 0);
    } else {
      EXPECT_TRUE(made);
      EXPECT_GT(request.result_count, 0);
    }
  }
  EXPECT_FALSE(met_failure) << "no run met no failure";
  // If the first run had met no failure, the loop would end with n = 2. So n > 2 proves at least
  // one run met a refusal.
  EXPECT_GT(n, 2) << "no run met a failure";
}

TEST_F(AutoRailTest, InitRefusesAnotherKey) {
  H_BND_gcscall_parm g;
  g.count = 3;
  // With 1 as the last argument the init returns false and allocates no parameters, even though a
  // count of 3 is asked for.
  EXPECT_FALSE(init_for_auto_rail_A(g, request_, 0, 1));
  EXPECT_EQ(g.params.data, nullptr);
}

// A segment takes the rail of a known segment that reads like it, as that
// rail computed for it would be; any other segment computes its own.
struct KnownRailCase {
  // Printed by PrintTo as the case's test name.
  const char* name;
  std::vector<LVector> points;  // the new segment's
  // Compared with the known rails' count of 100 samples; 50 does not match.
  LONG sample_count;
  // Whether take_known_rail is expected to return true for this case.
  bool taken;
};
void PrintTo(const KnownRailCase& c, std::ostream* os) { *os << c.name; }

class KnownRailTest : public BranchFixture, public ::testing::WithParamInterface<KnownRailCase> {
 protected:
  // Builds the same spline and owner setup as AutoRailTest::Segment, but returns the handler by
  // value.
  static TSplineObjectHandler Handle(const std::vector<LVector>& points) {
    TSplineObjectHandler h;
    h.set_spline(spline_test::MakeSpline(points), 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
    return h;
  }
  // The rail computed for the segment over `points`, into `rail`.
  void Compute(const std::vector<LVector>& points, Hhelp_daten_fuer_autorail& rail) {
    Hcompute_autorail_A_parms request;
    request.segment = Handle(points);
    ASSERT_TRUE(compute_autorail_A(op_, 0, request));
    // take_rail moves the computed rail out of the request into `rail`.
    take_rail(rail, request);
  }
};

// Shared by the known bent rail and the SamePointsTakeIt case, so their points are identical.
const std::vector<LVector> bent_points = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};

TEST_P(KnownRailTest, AlikeSegmentTakesTheRailItWouldCompute) {
  const KnownRailCase& c = GetParam();
  // Two known rails: data[0] is a straight line of length 300 and data[1] is the bent trunk.
  T_auto_bDelete_array<Hhelp_daten_fuer_autorail> known;
  ASSERT_TRUE(known.alloc(2));
  Compute({{0, 0, 0}, {0, 0, 300}}, known.data[0]);
  Compute(bent_points, known.data[1]);
  TSplineObjectHandler segment = Handle(c.points);
  Hhelp_daten_fuer_autorail rail;
  // A rail is taken only when the points and the sample count both match a known rail.
  const Bool taken = take_known_rail(rail, Hrail_span{known.data, known.count}, c.sample_count, segment);
  ASSERT_EQ(taken != FALSE, c.taken);
  // A refusal must leave the rail empty, with no parameter array.
  if (!taken) {
    EXPECT_EQ(rail.count, 0);
    EXPECT_EQ(rail.params.data, nullptr);
    return;
  }
  Hhelp_daten_fuer_autorail own;
  Compute(c.points, own);
  // A taken rail must equal a fresh compute exactly (EXPECT_EQ, not a tolerance), for both
  // parameters and directions.
  ASSERT_EQ(rail.count, own.count);
  for (LONG k = 0; k < own.count; ++k) {
    EXPECT_EQ(rail.params.data[k], own.params.data[k]) << k;
    EXPECT_EQ(rail.directions.data[k], own.directions.data[k]) << k;
  }
  // The taken rail points at the new segment's spline, not at the known rail's spline.
  EXPECT_EQ(rail.segment.get_spline(), segment.get_spline());
}

// A single coordinate off by one, or every point shifted by one in x, is enough to compute anew.
// The same points with 50 samples also compute anew, because the known rails hold 100.
INSTANTIATE_TEST_SUITE_P(
    Segments, KnownRailTest,
    ::testing::Values(KnownRailCase{"SamePointsTakeIt", bent_points, 100, true},
                      KnownRailCase{"OneMovedPointComputes", {{0, 0, 0}, {0, 0, 100}, {100, 0, 101}}, 100, false},
                      KnownRailCase{"ShiftedSegmentComputes", {{1, 0, 0}, {1, 0, 100}, {101, 0, 100}}, 100, false},
                      KnownRailCase{"OtherSampleCountComputes", bent_points, 50, false}),
    ParamName());

// Failing the first or the second allocation makes take_known_rail return false with count 0, even
// though segment and count match the known rail.
TEST_F(AutoRailTest, KnownRailWithoutMemoryLeavesTheRailUnchanged) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  ASSERT_TRUE(compute_autorail_A(op_, 0, request_));
  Hhelp_daten_fuer_autorail known;
  take_rail(known, request_);
  for (std::int64_t n = 1; n <= 2; ++n) {
    Hhelp_daten_fuer_autorail rail;
    hostctl::FailAllocationNumber(n);
    // Passing the known rail's own count and segment means the rail would be taken if no
    // allocation failed.
    const Bool taken = take_known_rail(rail, Hrail_span{&known, 1}, known.count, known.segment);
    hostctl::ClearAllocationFailures();
    EXPECT_FALSE(taken) << n;
    EXPECT_EQ(rail.count, 0) << n;
  }
}

// A leaf placed on a straight trunk along +Z (one segment of length 300).
class LeafPlacementTest : public BranchFixture {
 protected:
  // Builds one straight segment along +Z, computes and stores its rail, and allocates the single
  // leaf that compute_cspline_posmat writes into.
  void SetUp() override {
    BranchFixture::SetUp();
    state_.segment_count = 1;
    ASSERT_TRUE(state_.segment_handles.alloc(1));
    TSplineObjectHandler& segment = state_.segment_handles.data[0];
    segment.set_spline(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}), 0, 0);
    segment.set_owner(owner_level_pool, 0, 0);
    Hcompute_autorail_A_parms request;
    request.segment = segment;
    ASSERT_TRUE(compute_autorail_A(op_, 0, request));
    ASSERT_TRUE(state_.rails.alloc(1));
    take_rail(state_.rails.data[0], request);
    ASSERT_TRUE(state_.leaves.alloc(1));
  }
  // Classifies the trunk with the generator's range, per segment.
  void Classify(Real start, Real end) {
    bc().SetReal(BRANCH_RANGE_START, start);
    bc().SetReal(BRANCH_RANGE_END, end);
    // The range is read from the container only by process_user_settings, so it must run before
    // classifying the segments.
    branch().Simpbranch_EXPeriment_process_user_settings(op_);
    Hleafsearch_parmsA search;
    branch().run_classify_center_splines(op_, 0, 2, search, state_);
  }
  SimEX_parmrec_I state_;
};

// Mode 200 at percent 0.5 places the origin at z = 0.4995 * 300 = 149.85. The frame has rail +Y
// and tangent +Z; its cross axis -X equals tangent × rail, since (0,0,1) × (0,1,0) = (-1,0,0).
TEST_F(LeafPlacementTest, LeafFrameFollowsTrunkAndRail) {
  Classify(0.0, 1.0);
  Hcompute_posmat_parms r;
  r.percent = 0.5;
  r.segment_hint = 0;
  branch().compute_cspline_posmat(op_, 200, r, state_);
  const Hobj_and_info& leaf = state_.leaves.data[0];
  EXPECT_EQ(r.done, 1);
  EXPECT_EQ(r.segment_found, 0);
  EXPECT_EQ(leaf.segment_index, 0);
  EXPECT_EQ(leaf.placed, 1);
  EXPECT_NEAR(leaf.frame_origin.z, 0.4995 * 300, 1e-6);
  EXPECT_NEAR(leaf.frame_rail.y, 1.0, 1e-9);
  EXPECT_NEAR(leaf.frame_tangent.z, 1.0, 1e-9);
  EXPECT_NEAR(leaf.frame_cross.x, -1.0, 1e-9);
}

// Percent 0.5 lies outside the range 0.2..0.4. The leaf is still marked placed, but with segment
// index -1 and the rail falling back to (1, 0, 0).
TEST_F(LeafPlacementTest, PositionOutsideTheRangeLeavesTheLeafUnplaced) {
  Classify(0.2, 0.4);
  Hcompute_posmat_parms r;
  r.percent = 0.5;
  r.segment_hint = 0;
  branch().compute_cspline_posmat(op_, 200, r, state_);
  const Hobj_and_info& leaf = state_.leaves.data[0];
  EXPECT_EQ(leaf.placed, 1);
  EXPECT_EQ(leaf.segment_index, -1);
  EXPECT_EQ(leaf.frame_rail, LVector(1, 0, 0));
}

// Mode 300 leaves r.done at 0 and the leaf unplaced.
TEST_F(LeafPlacementTest, OtherModesPlaceNothing) {
  Classify(0.0, 1.0);
  Hcompute_posmat_parms r;
  r.percent = 0.5;
  branch().compute_cspline_posmat(op_, 300, r, state_);
  EXPECT_EQ(r.done, 0);
  EXPECT_EQ(state_.leaves.data[0].placed, 0);
}

}  // namespace
