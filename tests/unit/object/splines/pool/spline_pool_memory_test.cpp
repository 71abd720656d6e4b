// The spline pool when the host runs out of memory: a bind whose bookkeeping
// cannot be allocated is refused, leaves the handle unbound and the spline to
// its caller, and keeps nothing of what it allocated.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostctl/scene_fixture.h"
#include "support/param_name.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using spline_test::BoundEntries;
using spline_test::LiveSplines;
using spline_test::MakeSpline;

const std::vector<LVector> kLine = {{0, 0, 0}, {300, 0, 0}};

class SplinePoolMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }  // the pool's memory comes from the host allocator

  // Binds `count` new splines, each owned by the pool through its own handle.
  void BindSplines(int count) {
    for (int k = 0; k < count; ++k) {
      held_.push_back(std::make_unique<TSplineObjectHandler>());
      held_.back()->set_spline(MakeSpline(kLine), 0, 0);
      ASSERT_TRUE(held_.back()->IsBound());
      held_.back()->set_owner(owner_level_pool, 0, 0);
    }
  }
  static std::int64_t LiveBlocks() { return hostctl::GetAllocStats().live_blocks; }
  static std::int64_t Refused() { return hostctl::GetAllocStats().refused_allocs; }

  ModuleStateGuard module_guard_;
  hostctl::SceneGuard scene_guard_;
  spline_test::SplinePoolGuard pool_guard_;
  std::vector<std::unique_ptr<TSplineObjectHandler>> held_;
};

struct FailedBindCase {
  const char* name;
  int bound_before;  // splines the pool holds when the bind comes
  bool through_handle;  // a handle's bind, else the pool's own
};

class FailedBindTest : public SplinePoolMemoryTest, public ::testing::WithParamInterface<FailedBindCase> {
 protected:
  // One bind of `spline`; true when it went through.
  bool Bind(SplineObject* spline, TSplineObjectHandler& handle) {
    if (GetParam().through_handle) {
      handle.set_spline(spline, 0, 0);
      EXPECT_EQ(handle.get_pool_index() == kUnboundPoolIndex, !handle.IsBound());
      return handle.IsBound();
    }
    const LONG index = TSplineObjectHandlerList::set_spline(spline, 0);
    EXPECT_TRUE(index == -1 || index >= 0) << index;
    pool_index_ = index;
    return index >= 0;
  }

  LONG pool_index_ = -1;
};

// Fails the first, second, ... allocation of a bind until the bind needs no
// more than the host gives: every refused bind must leave no trace.
TEST_P(FailedBindTest, EachRefusedAllocationRefusesTheBindAndKeepsNothing) {
  BindSplines(GetParam().bound_before);
  SplineObject* spline = MakeSpline(kLine);
  const std::int64_t splines = LiveSplines();
  int refusals = 0;
  for (int n = 1;; ++n) {
    const std::int64_t blocks = LiveBlocks();
    const std::int64_t refused = Refused();
    auto handle = std::make_unique<TSplineObjectHandler>();
    hostctl::FailAllocationNumber(n);
    const bool bound = Bind(spline, *handle);
    hostctl::ClearAllocationFailures();
    if (Refused() == refused) {
      EXPECT_TRUE(bound);
      if (GetParam().through_handle) {
        handle->set_owner(owner_level_pool, 0, 0);
        held_.push_back(std::move(handle));
      }
      break;
    }
    ++refusals;
    EXPECT_FALSE(bound) << "allocation " << n;
    EXPECT_EQ(LiveBlocks(), blocks) << "allocation " << n;
    EXPECT_EQ(BoundEntries(), GetParam().bound_before);
    EXPECT_EQ(LiveSplines(), splines) << "a refused spline stays the caller's";
  }
  EXPECT_GT(refusals, 0) << "the bind needed no memory";
  EXPECT_EQ(BoundEntries(), GetParam().bound_before + 1);
  for (auto& h : held_) EXPECT_TRUE(h->IsBound());
  if (!GetParam().through_handle) {
    // A handle shares the entry, then the pool's own reference goes: the
    // handle's release frees the spline.
    TSplineObjectHandler owner;
    owner.set_spline(spline, 0, 0);
    EXPECT_EQ(owner.get_pool_index(), static_cast<ULONG>(pool_index_));
    owner.set_owner(owner_level_pool, 0, 0);
    TSplineObjectHandlerList::over_4_copy(&owner);
  }
}

// The pool asks for memory when it is empty, when its index fills (half of
// its 16 first slots) and when its last block of 256 is full.
INSTANTIATE_TEST_SUITE_P(
    PoolStates, FailedBindTest,
    ::testing::Values(FailedBindCase{"EmptyPool", 0, false}, FailedBindCase{"IndexFull", 8, false},
                      FailedBindCase{"BlockFull", 256, false}, FailedBindCase{"EmptyPoolThroughAHandle", 0, true},
                      FailedBindCase{"IndexFullThroughAHandle", 8, true},
                      FailedBindCase{"BlockFullThroughAHandle", 256, true}),
    ParamName());

TEST_F(SplinePoolMemoryTest, BindsIntoAFreeSlotStillNeedTheIndexToGrow) {
  BindSplines(1);
  const std::int64_t blocks = LiveBlocks();
  const std::int64_t splines = LiveSplines();
  // The first block has 255 free slots; with the host refusing everything,
  // some of the binds into them must still be refused for the index's sake.
  hostctl::FailAllocationsAbove(0);
  int refused = 0;
  for (int k = 0; k < 255; ++k) {
    auto h = std::make_unique<TSplineObjectHandler>();
    SplineObject* spline = MakeSpline(kLine);
    h->set_spline(spline, 0, 0);
    if (!h->IsBound()) {
      ++refused;
      SplineObject::Free(spline);  // still the caller's
      continue;
    }
    h->set_owner(owner_level_pool, 0, 0);
    held_.push_back(std::move(h));
  }
  hostctl::ClearAllocationFailures();
  EXPECT_GT(refused, 0);
  EXPECT_EQ(BoundEntries(), 256 - refused);
  EXPECT_EQ(LiveBlocks(), blocks);
  held_.clear();
  EXPECT_EQ(LiveSplines(), splines - 1);
  EXPECT_EQ(BoundEntries(), 0);
}

TEST_F(SplinePoolMemoryTest, PluginEndGivesBackEveryBlockOfThePool) {
  const std::int64_t blocks = LiveBlocks();
  BindSplines(600);
  EXPECT_GT(LiveBlocks(), blocks);
  held_.clear();
  TSplineObjectHandlerList::free_pool();
  EXPECT_EQ(LiveBlocks(), blocks);
}

}  // namespace
