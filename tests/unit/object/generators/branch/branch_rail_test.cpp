// The automatic rail of a trunk segment: directions perpendicular to the
// trunk, carried along it from a quarter-turned start.
#include <gtest/gtest.h>

#include <cmath>

#include "hostctl/host.h"
#include "object/generators/branch/branch_rail.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

class AutoRailTest : public BranchFixture {
 protected:
  void Segment(SplineObject* spline) {
    ASSERT_NE(spline, nullptr);
    request_.segment.set_spline(spline, 0, 0);
    request_.segment.set_owner(owner_level_pool, 0, 0);
  }
  Hcompute_autorail_A_parms request_;
};

TEST_F(AutoRailTest, StraightTrunkAlongZHasTheRailAlongY) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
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

TEST_F(AutoRailTest, BentTrunkKeepsTheRailPerpendicularAndUnit) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}}));
  ASSERT_TRUE(compute_autorail_A(op_, 0, request_));
  for (LONG k = 0; k < request_.result_count; ++k) {
    const Real t = request_.result_params.data[k];
    LVector tangent;
    request_.segment.InfoEvalSplineTangentDirectionUTN(t, &tangent, 0);
    const LVector d = request_.result_directions.data[k];
    EXPECT_NEAR(d.GetLength(), 1.0, 1e-9) << k;
    EXPECT_NEAR(d * !tangent, 0.0, 1e-9) << k;
  }
}

TEST_F(AutoRailTest, FlagOrNoSampleComputesNothing) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  EXPECT_FALSE(compute_autorail_A(op_, 1, request_));
  request_.sample_count = 0;
  EXPECT_FALSE(compute_autorail_A(op_, 0, request_));
  EXPECT_EQ(request_.result_count, 0);
  EXPECT_EQ(request_.result_params.data, nullptr);
}

TEST_F(AutoRailTest, OneSampleSitsAtTheStart) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  request_.sample_count = 1;
  ASSERT_TRUE(compute_autorail_A(op_, 0, request_));
  EXPECT_DOUBLE_EQ(request_.result_params.data[0], 0.001);
}

TEST_F(AutoRailTest, FailedAllocationLeavesNoResult) {
  Segment(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  for (std::int64_t n = 1; n <= 7; ++n) {
    Hcompute_autorail_A_parms request;
    request.segment = request_.segment;
    hostctl::FailAllocationNumber(n);
    const Bool made = compute_autorail_A(op_, 0, request);
    hostctl::ClearAllocationFailures();
    EXPECT_FALSE(made) << n;
    EXPECT_EQ(request.result_count, 0) << n;
  }
}

TEST_F(AutoRailTest, InitRefusesAnotherKey) {
  H_BND_gcscall_parm g;
  g.count = 3;
  EXPECT_FALSE(init_for_auto_rail_A(g, request_, 0, 1));
  EXPECT_EQ(g.params.data, nullptr);
}

}  // namespace
