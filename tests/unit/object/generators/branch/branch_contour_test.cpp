// The branch generator's output: the marker of a switched-off generator, the
// coarse trunk, and the branch copies placed along it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

class BranchContourTest : public BranchFixture {
 protected:
  BaseObject* Add(BaseObject* child, bool tagged = false) {
    child->InsertUnderLast(op_);
    if (tagged) AddBranchinfo(child);
    return child;
  }
  void Evaluate() {
    SplineObject* s = branch().GetContour(op_, nullptr, 0.0, nullptr);
    ASSERT_NE(s, nullptr);
    points_ = spline_test::PointsOf(s);
    segments_.clear();
    for (const Segment& seg : spline_test::SegmentsOf(s)) segments_.push_back(seg.cnt);
    SplineObject::Free(s);
  }
  void ExpectPoints(const std::vector<LVector>& want) {
    ASSERT_EQ(points_.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_NEAR(points_[k].x, want[k].x, 1e-6) << k;
      EXPECT_NEAR(points_[k].y, want[k].y, 1e-6) << k;
      EXPECT_NEAR(points_[k].z, want[k].z, 1e-6) << k;
    }
  }
  std::vector<LVector> points_;
  std::vector<LONG> segments_;
};

TEST_F(BranchContourTest, SwitchedOffGeneratorGivesTheMarker) {
  op_->SetDeformMode(FALSE);
  Evaluate();
  ExpectPoints({{0, 0, 0}, {100, 0, 0}, {200, 100, 0}});
}

TEST_F(BranchContourTest, NoChildGivesNoPointsAndNoDependences) {
  Evaluate();
  EXPECT_TRUE(points_.empty());
}

TEST_F(BranchContourTest, TrunkAloneGivesItsCoarseCopy) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  Evaluate();
  ExpectPoints({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}});
  bc().SetBool(BRANCH_WITH_TRUNK, FALSE);
  Evaluate();
  EXPECT_TRUE(points_.empty());
}

TEST_F(BranchContourTest, DefaultTagPlacesTheLeafAtOneThird) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  Evaluate();
  ExpectPoints({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300},
                {0, 0, 99.9}, {0, 10, 99.9}, {0, 20, 99.9}, {0, 30, 99.9}});
  EXPECT_EQ(segments_, (std::vector<LONG>{4, 4}));
}

TEST_F(BranchContourTest, ThreeCopiesGiveThreeSegmentsInCopyOrder) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  BaseObject* leaf = Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  leaf->GetFirstTag()->GetDataInstance()->SetLong(BRANCHINFO_COPIES, 3);
  bc().SetBool(BRANCH_WITH_TRUNK, FALSE);
  Evaluate();
  EXPECT_EQ(segments_, (std::vector<LONG>{4, 4, 4}));
  ASSERT_EQ(points_.size(), 12u);
  // The first copy points along the rail; the others are turned about the trunk.
  EXPECT_NEAR(points_[3].y, 30.0, 1e-6);
  for (std::size_t k = 0; k < 12; k += 4) EXPECT_NEAR(points_[k + 3].z, 99.9, 1e-6) << k;
  EXPECT_NEAR(points_[7].y, 30.0 * std::cos(2 * std::numbers::pi / 3), 1e-6);
}

TEST_F(BranchContourTest, MovedGeneratorKeepsItsWorldOutput) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  LMatrix moved;
  moved.off = LVector(50, 0, 0);
  op_->SetMg(moved);
  Evaluate();
  ASSERT_EQ(points_.size(), 8u);
  // Children move with their parent; the output is in the generator's space.
  EXPECT_NEAR(points_[3].z, 300.0, 1e-6);
  EXPECT_NEAR(points_[7].y, 30.0, 1e-6);
  EXPECT_NEAR(points_[7].x, 0.0, 1e-6);
}

}  // namespace
