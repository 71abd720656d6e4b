// The handle lists of a grid pass: nodes taken from blocks that a list fills
// in order, each node holding one pool reference, and the release of a whole
// list with its blocks, also across block boundaries and when a block cannot
// be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "object/framework/grid/gravitation_gridstorage.h"
#include "support/param_name.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using spline_test::BoundEntries;

// Splines of two points, each bound to a handle of the test, which the lists
// copy; the splines are the test's to free. The module is started, so that
// its blocks come from the host's counted allocator.
class GridHandleListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(module_.ok()); }
  void TearDown() override {
    handles_.clear();
    for (SplineObject* spline : splines_) SplineObject::Free(spline);
  }

  void Bind(int count) {
    handles_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      SplineObject* spline = spline_test::MakeSpline({{0, 0, 0}, {1, 0, static_cast<Real>(i)}});
      ASSERT_NE(spline, nullptr);
      splines_.push_back(spline);
      handles_[static_cast<size_t>(i)].set_spline(spline, 0, 0);
      ASSERT_TRUE(handles_[static_cast<size_t>(i)].IsBound());
    }
  }
  // Appends a copy of every bound handle; false at the first refused node.
  bool AppendAll() {
    for (const TSplineObjectHandler& handle : handles_) {
      if (!grid_append_handle_node(head_, tail_, handle)) return false;
    }
    return true;
  }
  std::vector<SplineObject*> ListedSplines() const {
    std::vector<SplineObject*> listed;
    for (Hgrid_handle_node* node = head_; node; node = node->next) listed.push_back(node->handle->get_spline());
    return listed;
  }
  LONG ReferencesOf(size_t i) { return handles_[i].find_inlist()->reference_count; }

  RegisteredModule module_;
  spline_test::SplinePoolGuard pool_guard_;
  std::vector<SplineObject*> splines_;
  std::vector<TSplineObjectHandler> handles_;
  Hgrid_handle_node* head_ = nullptr;
  Hgrid_handle_node* tail_ = nullptr;
};

struct ListLengthCase {
  std::string name;
  int nodes;
};

class ListLengthTest : public GridHandleListTest, public ::testing::WithParamInterface<ListLengthCase> {};

// Lengths at and across the ends of the first blocks, and one beyond the
// largest block.
TEST_P(ListLengthTest, NodesHoldTheirHandlesInOrderAndGoWithTheirBlocks) {
  const int nodes = GetParam().nodes;
  Bind(nodes);
  const hostctl::AllocStats before = hostctl::GetAllocStats();
  const LONG entries = BoundEntries();
  ASSERT_TRUE(AppendAll());
  EXPECT_EQ(ListedSplines(), splines_);
  EXPECT_EQ(tail_->handle->get_spline(), splines_.back());
  EXPECT_EQ(tail_->next, nullptr);
  for (size_t i = 0; i < handles_.size(); ++i) ASSERT_EQ(ReferencesOf(i), 2) << i;
  // A long list takes a few blocks, not one allocation per node.
  EXPECT_LE(hostctl::GetAllocStats().total_allocs - before.total_allocs, nodes / 50 + 10);

  grid_release_handle_nodes(head_);
  EXPECT_EQ(head_, nullptr);
  for (size_t i = 0; i < handles_.size(); ++i) ASSERT_EQ(ReferencesOf(i), 1) << i;
  EXPECT_EQ(BoundEntries(), entries);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
  EXPECT_EQ(hostctl::GetAllocStats().live_bytes, before.live_bytes);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ListLengthTest,
                         ::testing::Values(ListLengthCase{"One", 1}, ListLengthCase{"FirstBlockFull", 4},
                                           ListLengthCase{"SecondBlockStarted", 5},
                                           ListLengthCase{"SecondBlockFull", 12},
                                           ListLengthCase{"ThirdBlockStarted", 13},
                                           ListLengthCase{"BeyondTheLargestBlock", 3000}),
                         ParamName());

struct ExpectedLengthCase {
  std::string name;
  int nodes;
  LONG expected;
  std::int64_t blocks;
};

class ExpectedLengthTest : public GridHandleListTest, public ::testing::WithParamInterface<ExpectedLengthCase> {};

// A list told its length up front takes it in one block, whatever the size
// of the largest block of a list that grows; one that outgrows it goes on in
// blocks of the usual sizes, and one that falls short leaves the rest unused.
TEST_P(ExpectedLengthTest, FirstBlockHoldsTheExpectedNodes) {
  const ExpectedLengthCase& tc = GetParam();
  Bind(tc.nodes);
  const hostctl::AllocStats before = hostctl::GetAllocStats();
  const LONG entries = BoundEntries();
  for (const TSplineObjectHandler& handle : handles_) {
    ASSERT_TRUE(grid_append_handle_node(head_, tail_, handle, tc.expected));
  }
  EXPECT_EQ(ListedSplines(), splines_);
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs - before.total_allocs, tc.blocks);
  grid_release_handle_nodes(head_);
  EXPECT_EQ(head_, nullptr);
  EXPECT_EQ(BoundEntries(), entries);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
  EXPECT_EQ(hostctl::GetAllocStats().live_bytes, before.live_bytes);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ExpectedLengthTest,
                         ::testing::Values(ExpectedLengthCase{"AsExpected", 3000, 3000, 1},
                                           ExpectedLengthCase{"FewerThanExpected", 10, 3000, 1},
                                           ExpectedLengthCase{"MoreThanExpected", 1200, 1000, 2},
                                           ExpectedLengthCase{"NoneExpected", 5, 0, 2},
                                           ExpectedLengthCase{"BeyondTheCountMaximum", 3, 2000000000, 1}),
                         ParamName());

struct RefusedBlockCase {
  std::string name;
  int listed;          // nodes in the list before the refused allocation
  bool takes_a_block;  // the next node starts a block
};

class RefusedBlockTest : public GridHandleListTest, public ::testing::WithParamInterface<RefusedBlockCase> {};

// Without memory for a new block the list stays as it was; a node with room
// in its block needs none.
TEST_P(RefusedBlockTest, AppendWithoutMemoryLeavesTheListWhole) {
  const RefusedBlockCase& tc = GetParam();
  Bind(tc.listed + 1);
  const hostctl::AllocStats before = hostctl::GetAllocStats();
  for (int i = 0; i < tc.listed; ++i) ASSERT_TRUE(grid_append_handle_node(head_, tail_, handles_[static_cast<size_t>(i)]));
  Hgrid_handle_node* const old_tail = tail_;
  bool appended = false;
  {
    hostctl::AllocFailureGuard failures;
    hostctl::FailAllocationNumber(1);
    appended = grid_append_handle_node(head_, tail_, handles_.back());
  }
  EXPECT_EQ(appended, !tc.takes_a_block);
  std::vector<SplineObject*> expected(splines_.begin(), splines_.begin() + tc.listed + (appended ? 1 : 0));
  EXPECT_EQ(ListedSplines(), expected);
  if (!appended) {
    EXPECT_EQ(tail_, old_tail);
    EXPECT_EQ(ReferencesOf(handles_.size() - 1), 1) << "a refused node holds no reference";
  }
  grid_release_handle_nodes(head_);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
}

INSTANTIATE_TEST_SUITE_P(Appends, RefusedBlockTest,
                         ::testing::Values(RefusedBlockCase{"FirstNode", 0, true},
                                           RefusedBlockCase{"RoomInTheFirstBlock", 2, false},
                                           RefusedBlockCase{"FirstBlockFull", 4, true},
                                           RefusedBlockCase{"SecondBlockFull", 12, true}),
                         ParamName());

}  // namespace
