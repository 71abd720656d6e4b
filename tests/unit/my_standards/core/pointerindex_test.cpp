// The pointer index: keys stay reachable through growth and erasure, and a
// table the host cannot give leaves the index as it was.
#include <gtest/gtest.h>

#include <vector>

#include "my_standards/core/susi0_pointerindex.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class PointerIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  // Keys 8 bytes apart, as neighbouring objects lie.
  const void* Key(int i) const { return &keys_[static_cast<size_t>(i)]; }
  ULONG ValueOf(PointerIndex& index, int i) const {
    ULONG value = 0;
    EXPECT_TRUE(index.Find(Key(i), &value)) << "key " << i;
    return value;
  }

  ModuleStateGuard state_;
  hostctl::AllocFailureGuard failures_;
  std::vector<double> keys_ = std::vector<double>(3000);
};

TEST_F(PointerIndexTest, EveryKeyStaysReachableThroughGrowthAndErasure) {
  PointerIndex index;
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(index.Insert(Key(i), static_cast<ULONG>(i)));
  // Erasing every third key leaves holes inside probe runs; the keys behind them must still be found.
  for (int i = 0; i < 3000; i += 3) index.Erase(Key(i));
  EXPECT_EQ(index.Size(), 2000u);
  for (int i = 0; i < 3000; ++i) {
    if (i % 3 == 0) {
      EXPECT_FALSE(index.Find(Key(i), nullptr)) << "key " << i;
    } else {
      EXPECT_EQ(ValueOf(index, i), static_cast<ULONG>(i));
    }
  }
  index.Insert(Key(1), 77);
  EXPECT_EQ(ValueOf(index, 1), 77u);
  EXPECT_EQ(index.Size(), 2000u);
}

TEST_F(PointerIndexTest, ARefusedTableLeavesTheIndexAsItWas) {
  const auto start = hostctl::GetAllocStats().live_blocks;
  {
    PointerIndex index;
    // Every host allocation refused: keys go in while the table has room, then the insert answers false.
    hostctl::FailAllocationsAbove(0);
    EXPECT_FALSE(index.Insert(Key(0), 0));
    hostctl::ClearAllocationFailures();
    ASSERT_TRUE(index.Insert(Key(0), 0));
    hostctl::FailAllocationsAbove(0);
    int added = 1;
    while (index.Insert(Key(added), static_cast<ULONG>(added))) ++added;
    EXPECT_EQ(index.Size(), static_cast<size_t>(added));
    for (int i = 0; i < added; ++i) EXPECT_EQ(ValueOf(index, i), static_cast<ULONG>(i));
    EXPECT_FALSE(index.Find(Key(added), nullptr));
    hostctl::ClearAllocationFailures();
  }
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, start);
}

}  // namespace
