// The coarse trunk copy: four points over the trunk (or its range), or four
// per segment of a segmented trunk, in the output's space.
#include <gtest/gtest.h>

#include <vector>

#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// Fixture: Trunk sets record_.trunk, and Copy calls get_center_spline_bzw_create_it with shape,
// whole_range and when. It keeps the points and the per-segment point counts, then frees the copy.
class TrunkCopyTest : public BranchFixture {
 protected:
  void Trunk(SplineObject* spline) {
    ASSERT_NE(spline, nullptr);
    record_.trunk.set_spline(spline, 0, 0);
    record_.trunk.set_owner(owner_level_pool, 0, 0);
  }
  // The copy's points and segment point counts; the copy is freed.
  void Copy(LONG shape, LONG whole_range, LONG when) {
    // A copy with no points must still be a non-null spline, since this assertion runs in every
    // case.
    SplineObject* copy = branch().get_center_spline_bzw_create_it(shape, whole_range, when, record_, 0);
    ASSERT_NE(copy, nullptr);
    points_ = spline_test::PointsOf(copy);
    segments_.clear();
    for (const Segment& s : spline_test::SegmentsOf(copy)) segments_.push_back(s.cnt);
    SplineObject::Free(copy);
  }

  SimEX_parmrec_I record_;
  std::vector<LVector> points_;
  std::vector<LONG> segments_;
};

TEST_F(TrunkCopyTest, SingleSegmentTrunkGivesFourPoints) {
  Trunk(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 250}, {0, 0, 300}}));
  Copy(1, 1, 1);
  // The input point at z = 250 does not appear: the copy holds four points at 0, 100, 200 and 300.
  EXPECT_EQ(points_, (std::vector<LVector>{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}}));
}

TEST_F(TrunkCopyTest, RangeIsSampledWhenAsked) {
  Trunk(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  bc().SetReal(BRANCH_RANGE_START, 0.2);
  bc().SetReal(BRANCH_RANGE_END, 0.8);
  branch().Simpbranch_EXPeriment_process_user_settings(op_);
  // Over the range 0.2..0.8 of a trunk of length 300, the four points fall at 60, 120, 180 and
  // 240, which is 60 apart.
  Copy(0, 0, 1);
  ASSERT_EQ(points_.size(), 4u);
  const Real want[] = {60, 120, 180, 240};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(points_[k].z, want[k], 1e-6) << k;
}

TEST_F(TrunkCopyTest, SegmentedTrunkGivesFourPointsPerSegment) {
  Trunk(spline_test::MakeSegmented({{0, 0, 0}, {0, 0, 30}, {0, 10, 0}, {0, 10, 30}, {0, 20, 0}, {0, 20, 30}},
                                   {{2, false}, {2, false}, {2, false}}));
  Copy(1, 1, 1);
  EXPECT_EQ(points_.size(), 12u);
  // A trunk of three segments gives 12 points in three segments of 4 points each.
  EXPECT_EQ(segments_, (std::vector<LONG>{4, 4, 4}));
}

TEST_F(TrunkCopyTest, CopyIsMappedIntoTheOutputSpace) {
  Trunk(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  record_.inverse_matrix.off = LVector(5, 0, 0);
  Copy(1, 1, 1);
  ASSERT_EQ(points_.size(), 4u);
  // An offset of +5 in x in the inverse matrix moves the last point (0,0,300) to (5,0,300).
  EXPECT_EQ(points_[3], LVector(5, 0, 300));
}

TEST_F(TrunkCopyTest, NoPointsWhenNotAskedOrWithoutTheTrunk) {
  Trunk(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  // With when = 0 the copy has no points.
  Copy(1, 1, 0);
  EXPECT_TRUE(points_.empty());
  branch().with_trunk = FALSE;
  Copy(1, 1, 2);
  EXPECT_TRUE(points_.empty());
  branch().with_trunk = TRUE;
  // With when = 2 the copy has points only while with_trunk is set.
  Copy(1, 1, 2);
  EXPECT_EQ(points_.size(), 4u);
}

}  // namespace
