/*
 * Tests the host's allocator through the OS table os_, reading its counters from
 * hostctl::GetAllocStats. It checks zero-filled and reused blocks, live block and byte counts, the
 * peak, and injected failures by allocation number or size. It also covers frees of blocks from
 * other heaps, the listing of live blocks after a burst, and the kept file name. Counts are
 * compared with a snapshot taken at the start, since other blocks may already be live. Two smaller
 * suites check that the crash handler records reports and that the table's first word is the API
 * version.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "os_table.h"
#include "support/param_name.h"

namespace {

class AllocatorTest : public ::testing::Test {
 protected:
  HostOSTable* os_ = hostctl::OsTable();
  hostctl::AllocFailureGuard failures_;
};

TEST_F(AllocatorTest, BlocksAreZeroFilledEvenAfterReuse) {
  // Freeing and allocating again in several rounds lets later rounds reuse earlier blocks. The
  // 0xab fill makes any leftover content show up as non-zero bytes.
  for (int round = 0; round < 4; ++round) {
    auto* p = static_cast<unsigned char*>(os_->Alloc(512, __LINE__, __FILE__));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(p[i], 0);
    std::memset(p, 0xab, 512);
    os_->Free(p);
  }
}

TEST_F(AllocatorTest, CountsLiveBlocksAndBytes) {
  const auto before = hostctl::GetAllocStats();
  void* a = os_->Alloc(10, 1, "x");
  void* b = os_->Alloc(30, 2, "y");
  auto mid = hostctl::GetAllocStats();
  EXPECT_EQ(mid.live_blocks, before.live_blocks + 2);
  EXPECT_EQ(mid.live_bytes, before.live_bytes + 40);
  EXPECT_EQ(mid.last_line, 2);
  EXPECT_STREQ(mid.last_file, "y");
  os_->Free(a);
  os_->Free(b);
  // Freeing nullptr must change no count.
  os_->Free(nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
  EXPECT_EQ(hostctl::GetAllocStats().live_bytes, before.live_bytes);
}

// The peak keeps the most bytes live at once, whatever was freed since, and
// starts again from what is live when it is reset.
TEST_F(AllocatorTest, PeakKeepsTheMostLiveBytesUntilReset) {
  hostctl::ResetPeakLiveBytes();
  const std::int64_t base = hostctl::GetAllocStats().live_bytes;
  void* a = os_->Alloc(100, 1, "x");
  void* b = os_->Alloc(50, 2, "y");
  os_->Free(a);
  void* c = os_->Alloc(20, 3, "z");
  // After the reset the peak starts at base. a and b bring it to base+150; freeing a and adding c
  // leaves 70 live, but the peak stays at base+150.
  EXPECT_EQ(hostctl::GetAllocStats().peak_live_bytes, base + 150);
  hostctl::ResetPeakLiveBytes();
  // Resetting restarts the peak from what is live, base+70. It stays there as the last frees drop
  // the live bytes back to base.
  EXPECT_EQ(hostctl::GetAllocStats().peak_live_bytes, base + 70);
  os_->Free(b);
  os_->Free(c);
  EXPECT_EQ(hostctl::GetAllocStats().peak_live_bytes, base + 70);
}

TEST_F(AllocatorTest, SizesBelowOneAreRefused) {
  EXPECT_EQ(os_->Alloc(0, 0, nullptr), nullptr);
  EXPECT_EQ(os_->Alloc(-5, 0, nullptr), nullptr);
}

TEST_F(AllocatorTest, NthAllocationFails) {
  // Only the third allocation after this call fails; the fourth succeeds again.
  hostctl::FailAllocationNumber(3);
  void* a = os_->Alloc(8, 0, nullptr);
  void* b = os_->Alloc(8, 0, nullptr);
  void* c = os_->Alloc(8, 0, nullptr);
  void* d = os_->Alloc(8, 0, nullptr);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_NE(d, nullptr);
  for (void* p : {a, b, d}) os_->Free(p);
}

TEST_F(AllocatorTest, SizesAboveTheLimitFail) {
  // The limit is inclusive: 100 bytes are allowed and 101 are refused.
  hostctl::FailAllocationsAbove(100);
  void* small = os_->Alloc(100, 0, nullptr);
  EXPECT_NE(small, nullptr);
  EXPECT_EQ(os_->Alloc(101, 0, nullptr), nullptr);
  os_->Free(small);
}

TEST_F(AllocatorTest, FreeingAHeapBlockFromElsewhereIsCountedNotRefused) {
  const auto before = hostctl::GetAllocStats();
  // A block from std::malloc is not one of the allocator's own. Its free counts as foreign and
  // leaves the live counts unchanged.
  os_->Free(std::malloc(16));
  EXPECT_EQ(hostctl::GetAllocStats().foreign_frees, before.foreign_frees + 1);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
}

struct ZeroFillCase {
  // ParamName builds the test's name from this field.
  std::string name;
  LONG size;
};

class ZeroFillTest : public AllocatorTest, public ::testing::WithParamInterface<ZeroFillCase> {};

// Small and large blocks are cleared by different means.
TEST_P(ZeroFillTest, ReusedBlocksComeBackCleared) {
  const auto size = static_cast<std::size_t>(GetParam().size);
  for (int round = 0; round < 3; ++round) {
    auto* p = static_cast<unsigned char*>(os_->Alloc(GetParam().size, __LINE__, __FILE__));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(std::all_of(p, p + size, [](unsigned char c) { return c == 0; }));
    std::memset(p, 0xcd, size);
    os_->Free(p);
  }
}

// The cases cover one byte up to megabytes, with 1024 and 1025 on either side of the size the case
// names mark as the change in clearing method.
INSTANTIATE_TEST_SUITE_P(Sizes, ZeroFillTest,
                         ::testing::Values(ZeroFillCase{"OneByte", 1}, ZeroFillCase{"Small", 64},
                                           ZeroFillCase{"LargestClearedByHand", 1024},
                                           ZeroFillCase{"SmallestFromCalloc", 1025}, ZeroFillCase{"Megabyte", 1 << 20},
                                           ZeroFillCase{"OverHugePages", (9 << 20) + 12345}),
                         ParamName());

// Thousands of live blocks freed in shuffled order: every free finds its
// block (none counted as foreign), and the counts and bytes come back.
TEST_F(AllocatorTest, ManyBlocksFreedInAnyOrderAreAllRecognised) {
  const auto before = hostctl::GetAllocStats();
  std::vector<void*> blocks(5000);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Sizes cycle from 1 to 97 bytes, so the blocks differ in size.
    blocks[i] = os_->Alloc(static_cast<LONG>(i % 97 + 1), __LINE__, __FILE__);
    ASSERT_NE(blocks[i], nullptr);
  }
  const auto full = hostctl::GetAllocStats();
  EXPECT_EQ(full.live_blocks, before.live_blocks + 5000);
  // A fixed seed keeps the shuffled free order the same on every run.
  std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
  for (void* p : blocks) os_->Free(p);
  const auto after = hostctl::GetAllocStats();
  EXPECT_EQ(after.foreign_frees, before.foreign_frees);
  EXPECT_EQ(after.live_blocks, before.live_blocks);
  EXPECT_EQ(after.live_bytes, before.live_bytes);
}

// A burst of blocks mostly freed again: the table of live blocks shrinks
// back, and what survives the burst is still listed, found by its free and
// told apart from foreign blocks.
TEST_F(AllocatorTest, SurvivorsOfAFreedBurstAreStillListedAndRecognised) {
  const auto before = hostctl::GetAllocStats();
  std::vector<void*> blocks(40000);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Each block's line is set to its index, so the lines of listed blocks identify the survivors.
    blocks[i] = os_->Alloc(static_cast<LONG>(i % 13 + 1), static_cast<LONG>(i), __FILE__);
    ASSERT_NE(blocks[i], nullptr);
  }
  std::vector<std::size_t> order(blocks.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(11));
  std::vector<LONG> kept_lines;
  for (std::size_t i : order) {
    // Every 250th index survives: 0, 250, ... 39750, which makes 160 blocks.
    if (i % 250 == 0) {
      kept_lines.push_back(static_cast<LONG>(i));
    } else {
      os_->Free(blocks[i]);
    }
  }
  // Compared sorted, because the listing must give the survivors in ascending line order, which is
  // their allocation order.
  std::sort(kept_lines.begin(), kept_lines.end());
  std::vector<LONG> listed_lines;
  // Lists only blocks allocated after the snapshot's total, so blocks that were live earlier do
  // not appear.
  for (const auto& block : hostctl::LiveBlocksSince(before.total_allocs)) listed_lines.push_back(block.line);
  EXPECT_EQ(listed_lines, kept_lines);
  for (LONG line : kept_lines) os_->Free(blocks[static_cast<std::size_t>(line)]);
  const auto after = hostctl::GetAllocStats();
  EXPECT_EQ(after.foreign_frees, before.foreign_frees);
  EXPECT_EQ(after.live_blocks, before.live_blocks);
  EXPECT_TRUE(hostctl::LiveBlocksSince(before.total_allocs).empty());
}

// The allocator keeps the caller's pointer to the file name; before a module
// and its constant data go away, the host copies the name.
TEST_F(AllocatorTest, KeptFileNameOutlivesTheCallersString) {
  std::string file = "module_source.cpp";
  void* p = os_->Alloc(8, 17, file.c_str());
  EXPECT_STREQ(hostctl::GetAllocStats().last_file, "module_source.cpp");
  hostimpl::KeepLastAllocationFile();
  // Overwriting the caller's string shows that last_file now reads a copy rather than the caller's
  // characters.
  file.assign(file.size(), 'x');
  EXPECT_STREQ(hostctl::GetAllocStats().last_file, "module_source.cpp");
  EXPECT_EQ(hostctl::GetAllocStats().last_line, 17);
  os_->Free(p);
  // The next allocation names its own file again.
  void* q = os_->Alloc(8, 18, "next.cpp");
  EXPECT_STREQ(hostctl::GetAllocStats().last_file, "next.cpp");
  os_->Free(q);
}

TEST(CrashChainTest, HostHandlerRecordsReports) {
  hostctl::ClearCrashReports();
  // A null message is recorded as an empty string. With the handler cleared, "lost" is not
  // recorded at all. The handler is put back at the end so later tests still have it.
  hostctl::OsTable()->CrashHandler = &hostctl::HostCrashHandler;
  hostctl::RaiseCrash("first");
  hostctl::RaiseCrash(nullptr);
  ASSERT_EQ(hostctl::CrashReports().size(), 2u);
  EXPECT_EQ(hostctl::CrashReports()[0], "first");
  EXPECT_EQ(hostctl::CrashReports()[1], "");
  hostctl::OsTable()->CrashHandler = nullptr;
  hostctl::RaiseCrash("lost");
  EXPECT_EQ(hostctl::CrashReports().size(), 2u);
  hostctl::OsTable()->CrashHandler = &hostctl::HostCrashHandler;
  hostctl::ClearCrashReports();
}

TEST(HostTableTest, FirstWordIsTheApiVersion) {
  // The versions sit on both sides of several thousands boundaries. memcpy reads the first LONG of
  // the table.
  for (LONG v : {11999, 12000, 12999, 13000, 14024, 14025}) {
    hostctl::SetApiVersion(v);
    LONG first = 0;
    std::memcpy(&first, hostctl::OsTable(), sizeof first);
    EXPECT_EQ(first, v);
  }
  // Restored so that later tests run with the default version.
  hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
}

}  // namespace
