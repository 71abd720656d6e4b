// The branch copies' result list, its fold into a placing hierarchy and its
// teardown.
#include <gtest/gtest.h>

#include <cstdint>

#include "hostctl/scene.h"
#include "object/generators/branch/branch_assembly.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

constexpr LONG fold_for_evaluation = 100;
constexpr LONG erase_top_level = 19413692;

// Leaves made by hand: one copy each of a straight leaf spline, with the
// attachment frame each test gives.
class BranchAssemblyTest : public BranchFixture {
 protected:
  void SetUp() override {
    BranchFixture::SetUp();
    leaf_ = spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}});
    nodes_ = hostctl::LiveNodesTotal();
  }
  void TearDown() override {
    erase_bg0_rec_ret_spline(head_, erase_top_level);
    erase_botmp(root_, 0);
    record_.leaves.release();
    EXPECT_EQ(hostctl::LiveNodesTotal(), nodes_);
    SplineObject::Free(leaf_);
    BranchFixture::TearDown();
  }
  void AddLeaves(const std::vector<LMatrix>& frames) {
    ASSERT_TRUE(record_.leaves.alloc(static_cast<LONG>(frames.size())));
    record_.leaf_count = static_cast<LONG>(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      Hobj_and_info& leaf = record_.leaves.data[i];
      ASSERT_TRUE(neu_do_check_and_get_realspline_plus_matrix(leaf_, leaf.leaf_spline, op_, FETCH_MODE_DOCUMENT,
                                                              ehelp_cg_clone));
      leaf.leaf_class = LEAF_SPLINE;
      leaf.tag.copies = 1;
      tag_daten_auswerten(leaf, 0, 0);
      leaf.segment_index = 0;
      leaf.frame_origin = frames[i].off;
      leaf.frame_rail = frames[i].v1;
      leaf.frame_tangent = frames[i].v2;
      leaf.frame_cross = frames[i].v3;
    }
  }
  void Fold() {
    ASSERT_EQ(branch().build_geometrie_0(op_, 0, record_, head_), 0);
    root_ = branch().versuchA(fold_for_evaluation, record_, head_);
    ASSERT_NE(root_, nullptr);
  }

  SplineObject* leaf_ = nullptr;
  std::int64_t nodes_ = 0;
  SimEX_parmrec_I record_;
  Hbg0_rec* head_ = nullptr;
  BaseObject* root_ = nullptr;
};

// A leaf whose rail came out as zero has a singular frame; the copies after
// it keep their own frames all the same.
TEST_F(BranchAssemblyTest, DegenerateFirstFrameLeavesTheOtherCopiesInPlace) {
  const LMatrix degenerate{{0, 0, 50}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}};
  const LMatrix upright{{0, 0, 100}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
  AddLeaves({degenerate, upright});
  Fold();
  // The evaluation carries the fold from the trunk's frames into the generator's space.
  const LMatrix to_generator{{5, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  root_->SetMg(to_generator * root_->GetMg());
  ASSERT_NE(head_, nullptr);
  ASSERT_NE(head_->next, nullptr);
  SplineObject* second = head_->next->obj;
  ASSERT_EQ(second->GetPointCount(), 4);
  EXPECT_TRUE(spline_test::Near(second->GetMg() * second->GetPointR()[0], LVector(5, 0, 100)));
  EXPECT_TRUE(spline_test::Near(second->GetMg() * second->GetPointR()[3], LVector(5, 30, 100)));
}

TEST_F(BranchAssemblyTest, CopiesFollowTheListInLeafAndCopyOrder) {
  AddLeaves({LMatrix(), LMatrix()});
  record_.leaves.data[1].tag.copies = 2;
  tag_daten_auswerten(record_.leaves.data[1], 0, 0);
  Fold();
  LONG count = 0;
  for (Hbg0_rec* rec = head_; rec; rec = rec->next, ++count) {
    EXPECT_EQ(rec->leaf_index, count == 0 ? 0 : 1) << count;
    EXPECT_EQ(rec->copy_index, count == 2 ? 1 : 0) << count;
    EXPECT_EQ(rec->obj->GetUp(), root_) << count;
  }
  EXPECT_EQ(count, 3);
}

TEST_F(BranchAssemblyTest, OnlyTheTwoFoldModesFold) {
  AddLeaves({LMatrix()});
  ASSERT_EQ(branch().build_geometrie_0(op_, 0, record_, head_), 0);
  EXPECT_EQ(branch().versuchA(1, record_, head_), nullptr);
  EXPECT_EQ(head_->obj->GetUp(), nullptr);
}

}  // namespace
