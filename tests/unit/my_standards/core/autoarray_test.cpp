/*
 * Tests the owning array record T_auto_bDelete_array and the copy helpers for its LONG and Real
 * forms. The record cannot be copied by the language; copy_TautoLongArr and copy_TautoRealArr give
 * the destination an array of its own. alloc hands over zeroed elements and refuses zero, negative
 * and host-refused counts without touching what the record held. A copy from an empty source or
 * without memory leaves the destination as it was.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "unit/object/module/module_state_guard.h"

namespace {

// Copying fails to compile, so duplicating a record must go through the copy helpers tested below.
static_assert(!std::is_copy_constructible_v<T_auto_bDelete_array<LONG>>);
static_assert(!std::is_copy_assignable_v<T_auto_bDelete_array<Real>>);

class AutoArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  template <typename T>
  static void Fill(T_auto_bDelete_array<T>& a, const std::vector<T>& values) {
    // ASSERT_TRUE inside this helper returns only from Fill, so the calling test runs on after a
    // failed alloc.
    ASSERT_TRUE(a.alloc(static_cast<LONG>(values.size())));
    for (size_t i = 0; i < values.size(); ++i) a.data[i] = values[i];
  }
  template <typename T>
  static std::vector<T> Values(const T_auto_bDelete_array<T>& a) {
    // A record with no array gives an empty vector, so data is never read through null.
    return a.data ? std::vector<T>(a.data, a.data + a.count) : std::vector<T>();
  }

  ModuleStateGuard state_;
  hostctl::AllocFailureGuard failures_;
};

TEST_F(AutoArrayTest, AllocHandsOverZeroedElements) {
  T_auto_bDelete_array<LVector> points;
  EXPECT_EQ(points.data, nullptr);
  EXPECT_EQ(points.count, 0);
  ASSERT_TRUE(points.alloc(3));
  EXPECT_EQ(points.count, 3);
  EXPECT_EQ(points.data[2], LVector(0, 0, 0));
  // The host stats show kAutoArrayAllocSite as the line, so alloc reaches the host through the
  // positioned form.
  EXPECT_EQ(hostctl::GetAllocStats().last_line, kAutoArrayAllocSite);
}

TEST_F(AutoArrayTest, RefusedAllocKeepsWhatTheRecordHeld) {
  T_auto_bDelete_array<LONG> a;
  Fill<LONG>(a, {1, 2});
  // Zero and negative counts are refused just like a host refusal; each leaves {1, 2} in place.
  EXPECT_FALSE(a.alloc(0));
  EXPECT_FALSE(a.alloc(-1));
  hostctl::FailAllocationNumber(1);
  EXPECT_FALSE(a.alloc(5));
  EXPECT_EQ(Values(a), std::vector<LONG>({1, 2}));
}

TEST_F(AutoArrayTest, CopyReplacesTheDestinationsArray) {
  T_auto_bDelete_array<Real> src, dst;
  Fill<Real>(src, {0.5, -1.25, 3.0});
  Fill<Real>(dst, {9.0});  // released by the copy; the leak checker watches
  EXPECT_TRUE(copy_TautoRealArr(dst, src));
  EXPECT_EQ(Values(dst), Values(src));
  EXPECT_NE(dst.data, src.data);
  dst.data[0] = 7.0;
  EXPECT_EQ(src.data[0], 0.5) << "the copy owns its own array";
}

TEST_F(AutoArrayTest, CopyOfAnEmptySourceLeavesTheDestination) {
  T_auto_bDelete_array<LONG> src, dst;
  Fill<LONG>(dst, {4, 5});
  LONG* held = dst.data;
  EXPECT_FALSE(copy_TautoLongArr(dst, src));
  EXPECT_EQ(dst.data, held);
  EXPECT_EQ(Values(dst), std::vector<LONG>({4, 5}));
}

TEST_F(AutoArrayTest, CopyWithoutMemoryLeavesTheDestination) {
  T_auto_bDelete_array<LONG> src, dst, empty;
  Fill<LONG>(src, {1, 2, 3});
  Fill<LONG>(dst, {8});
  hostctl::FailAllocationNumber(1);
  EXPECT_FALSE(copy_TautoLongArr(dst, src));
  EXPECT_EQ(Values(dst), std::vector<LONG>({8}));
  hostctl::FailAllocationNumber(1);
  EXPECT_FALSE(copy_TautoLongArr(empty, src));
  EXPECT_EQ(empty.data, nullptr);
  // A refused copy into an empty record must leave count at 0 as well as data at null.
  EXPECT_EQ(empty.count, 0) << "never a count without an array";
}

TEST_F(AutoArrayTest, CopyOntoItselfKeepsTheValues) {
  T_auto_bDelete_array<LONG> a;
  Fill<LONG>(a, {6, 7});
  // Copying a record onto itself must not release the array it reads from.
  EXPECT_TRUE(copy_TautoLongArr(a, a));
  EXPECT_EQ(Values(a), std::vector<LONG>({6, 7}));
}

}  // namespace
