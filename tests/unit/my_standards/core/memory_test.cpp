/*
 * Tests the module's memory helpers against the hostctl host. alloc_indexarray builds a LONG array
 * in one of three modes over a clipped index range and refuses bad modes and counts before asking
 * the host; alloc_copy_indexarray copies a source array. call_GeAlloc and call_GeAllocNC hand over
 * zeroed host blocks that _call_gDelete returns one at a time. get_1024_bytes_boundary and
 * go_markalloc_mem are checked by worked values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/param_name.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }
  ModuleStateGuard state_;
  hostctl::AllocFailureGuard failures_;
};

struct IndexArrayCase {
  const char* name;
  LONG count, mode, value, first, last;
  std::vector<LONG> expected;
};

class IndexArrayTest : public MemoryTest, public ::testing::WithParamInterface<IndexArrayCase> {};

TEST_P(IndexArrayTest, WritesOnlyTheRequestedPositions) {
  const auto& c = GetParam();
  // The test frees with delete[], so the array must be one delete[] accepts.
  LONG* array = alloc_indexarray(c.count, c.mode, c.value, c.first, c.last);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(std::vector<LONG>(array, array + c.count), c.expected);
  delete[] array;
}

// Mode 0 writes value, value + 1, ... for positions first..last clipped to the array: from -2,
// positions -2 and -1 would take 10 and 11, so 0 gets 12 and 1 gets 13. Mode 1 writes value
// itself; mode 2 leaves every position zero whatever value is.
INSTANTIATE_TEST_SUITE_P(
    Modes, IndexArrayTest,
    ::testing::Values(IndexArrayCase{"CountUpInside", 5, 0, 10, 2, 3, {0, 0, 10, 11, 0}},
                      IndexArrayCase{"CountUpStopsAtTheEnd", 5, 0, 10, 3, 9, {0, 0, 0, 10, 11}},
                      IndexArrayCase{"CountUpFromBeforeTheStart", 4, 0, 10, -2, 1, {12, 13, 0, 0}},
                      IndexArrayCase{"CountUpEmptyRange", 3, 0, 10, 2, 1, {0, 0, 0}},
                      IndexArrayCase{"FillAll", 5, 1, 7, 0, MAXLONGl, {7, 7, 7, 7, 7}},
                      IndexArrayCase{"FillFromBeforeTheStart", 3, 1, -1, MINLONGl, 0, {-1, 0, 0}},
                      IndexArrayCase{"FillWithZero", 3, 1, 0, 0, MAXLONGl, {0, 0, 0}},
                      IndexArrayCase{"Zeroed", 4, 2, 9, 0, 3, {0, 0, 0, 0}}),
    ParamName());

TEST_F(MemoryTest, IndexArrayRefusals) {
  const auto before = hostctl::GetAllocStats().total_allocs;
  // Modes 4 and -1, counts 0 and -3, and a count whose byte size overflows are all refused before
  // any host allocation is made.
  EXPECT_EQ(alloc_indexarray(5, 4, 1, 0, 4), nullptr);
  EXPECT_EQ(alloc_indexarray(5, -1, 1, 0, 4), nullptr);
  EXPECT_EQ(alloc_indexarray(0, 2, 1, 0, 4), nullptr);
  EXPECT_EQ(alloc_indexarray(-3, 0, 1, 0, 4), nullptr);
  EXPECT_EQ(alloc_indexarray(MAXLONGl, 2, 0, 0, 0), nullptr) << "more bytes than the host can count";
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before) << "nothing was allocated";
  for (LONG mode : {0, 1, 2}) {
    // Each mode answers null when its one host allocation is refused.
    hostctl::FailAllocationNumber(1);
    EXPECT_EQ(alloc_indexarray(5, mode, 1, 0, 4), nullptr);
  }
}

TEST_F(MemoryTest, CopyIndexArray) {
  const LONG source[] = {4, -2, 9};
  LONG* copy = alloc_copy_indexarray(3, 3, source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::vector<LONG>(copy, copy + 3), std::vector<LONG>({4, -2, 9}));
  delete[] copy;
  // Mismatched first and second arguments, a null source and a zero count each give null.
  EXPECT_EQ(alloc_copy_indexarray(3, 2, source), nullptr);
  EXPECT_EQ(alloc_copy_indexarray(3, 3, nullptr), nullptr);
  EXPECT_EQ(alloc_copy_indexarray(0, 3, source), nullptr);
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(alloc_copy_indexarray(3, 3, source), nullptr);
}

TEST_F(MemoryTest, GeAllocHandsOverZeroedHostBlocks) {
  // Both allocators must ask the host for exactly 24000 bytes and hand them over zeroed.
  for (auto* alloc : {&call_GeAlloc, &call_GeAllocNC}) {
    auto* block = static_cast<unsigned char*>(alloc(77, 24000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(hostctl::GetAllocStats().last_size, 24000);
    EXPECT_EQ(std::vector<unsigned char>(block, block + 24000), std::vector<unsigned char>(24000, 0));
    const auto live = hostctl::GetAllocStats().live_blocks;
    _call_gDelete(77, block);
    // _call_gDelete releases exactly one host block.
    EXPECT_EQ(hostctl::GetAllocStats().live_blocks, live - 1);
  }
  // Deleting null is accepted, and a zero-byte request gives null.
  _call_gDelete(0, nullptr);
  EXPECT_EQ(call_GeAlloc(0, 0), nullptr);
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(call_GeAlloc(0, 16), nullptr);
}

TEST(MemoryHelpersTest, NextKilobyteBoundaryIsStrictlyAbove) {
  auto boundary = [](std::uintptr_t a) {
    return reinterpret_cast<std::uintptr_t>(get_1024_bytes_boundary(reinterpret_cast<void*>(a)));
  };
  // The result is the next multiple of 1024 strictly above the address: 1024 gives 2048, and
  // 0x12345 gives 0x12400.
  EXPECT_EQ(boundary(0), 1024u);
  EXPECT_EQ(boundary(1), 1024u);
  EXPECT_EQ(boundary(1023), 1024u);
  EXPECT_EQ(boundary(1024), 2048u);
  EXPECT_EQ(boundary(0x12345), 0x12400u);
  // go_markalloc_mem hands its argument back unchanged, here -17.
  EXPECT_EQ(go_markalloc_mem(-17), -17);
}

}  // namespace
