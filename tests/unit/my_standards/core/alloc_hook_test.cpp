/*
 * Tests the allocation hook HostOS_punkt_Ge_pfeil_Alloc and the front ends built on it. Counting
 * is switched on through set_HostOS_punkt_Ge_pfeil_Alloc_enabled; galnum stays -1 while it is off,
 * while recursion_laeuft is set, and for the wide form, and moves to 0 after one counted call. The
 * host sees the same size, line and file whether counting is on or off. Blocks come back zeroed,
 * even with no host table bound. Sizes of 2^31 and above, zero and negative sizes are refused, and
 * the operator front end asks for at least one byte. Failure watches see only their own thread's
 * refusals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "unit/object/module/module_state_guard.h"

namespace {

class AllocHookTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }
  ModuleStateGuard guard_;
  hostctl::AllocFailureGuard failures_;
};

TEST_F(AllocHookTest, CountsOnlyAfterTheSwitch) {
  void* a = HostOS_punkt_Ge_pfeil_Alloc(16, 1, "a", ALLOC_KIND_DIRECT);
  // Counting is still off here, so galnum keeps -1.
  EXPECT_EQ(galnum, -1);
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  void* b = HostOS_punkt_Ge_pfeil_Alloc(16, 2, "b", ALLOC_KIND_DIRECT);
  // The first counted allocation leaves galnum at 0, and recursion_laeuft is back at 0 once the
  // call returns.
  EXPECT_EQ(galnum, 0);
  EXPECT_EQ(recursion_laeuft, 0);
  HostOS_punkt_Ge_pfeil_Free(a);
  HostOS_punkt_Ge_pfeil_Free(b);
}

TEST_F(AllocHookTest, AllocationDuringACountedOneIsNotCounted) {
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  // Setting recursion_laeuft by hand stands for a counted allocation already under way; the nested
  // one must still be served, not counted, and the flag left set.
  recursion_laeuft = 1;
  void* a = HostOS_punkt_Ge_pfeil_Alloc(8, 0, nullptr, ALLOC_KIND_DIRECT);
  EXPECT_EQ(galnum, -1);
  EXPECT_EQ(recursion_laeuft, 1);
  HostOS_punkt_Ge_pfeil_Free(a);
}

TEST_F(AllocHookTest, HostSeesTheSameRequestWithCountingOnOrOff) {
  for (int on : {0, 1}) {
    set_HostOS_punkt_Ge_pfeil_Alloc_enabled(on);
    void* p = HostOS_punkt_Ge_pfeil_Alloc(77, 123, "file.cpp", ALLOC_KIND_NEW_POS);
    const auto s = hostctl::GetAllocStats();
    EXPECT_EQ(s.last_size, 77);
    EXPECT_EQ(s.last_line, 123);
    EXPECT_STREQ(s.last_file, "file.cpp");
    HostOS_punkt_Ge_pfeil_Free(p);
  }
}

TEST_F(AllocHookTest, HostFailureIsPassedOnAndStillCounted) {
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  // The next host allocation fails: the null reaches the caller, yet galnum still moves to 0 and
  // recursion_laeuft is cleared.
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(HostOS_punkt_Ge_pfeil_Alloc(16, 0, nullptr, ALLOC_KIND_DIRECT), nullptr);
  EXPECT_EQ(galnum, 0);
  EXPECT_EQ(recursion_laeuft, 0);
}

TEST_F(AllocHookTest, BlocksAreZeroFilled) {
  for (int round = 0; round < 3; ++round) {
    auto* p = static_cast<unsigned char*>(HostOS_punkt_Ge_pfeil_Alloc(256, 0, nullptr, ALLOC_KIND_DIRECT));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(p[i], 0) << i;
    // Dirtying each block before freeing it means a block the host hands back in the next round
    // must be zeroed again to pass.
    std::memset(p, 0xab, 256);
    HostOS_punkt_Ge_pfeil_Free(p);
  }
}

TEST_F(AllocHookTest, WorksBeforeTheHostTableIsBound) {
  // With no host table bound the block must still be served and zeroed, while the host's
  // total_allocs does not move.
  t_HostOS = nullptr;
  const auto before = hostctl::GetAllocStats().total_allocs;
  auto* p = static_cast<unsigned char*>(HostOS_punkt_Ge_pfeil_Alloc(64, 0, nullptr, ALLOC_KIND_DIRECT));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[63], 0);
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before);
  HostOS_punkt_Ge_pfeil_Free(p);
}

struct WideCase {
  LLONG size;
  bool served;
};

class WideAllocTest : public AllocHookTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WideAllocTest, SizesBeyondThe32BitRangeAreRefusedNotCut) {
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  void* p = HostOS_punkt_Ge_pfeil_Alloc(GetParam().size, 9, "w", ALLOC_KIND_DIRECT);
  EXPECT_EQ(p != nullptr, GetParam().served);
  EXPECT_EQ(galnum, -1);  // the wide form counts nothing
  if (p) {
    EXPECT_EQ(hostctl::GetAllocStats().last_size, GetParam().size);
  }
  HostOS_punkt_Ge_pfeil_Free(p);
}

// 2^32 + 16 would turn into 16 if cut to 32 bits, so refusing it shows the size is not truncated;
// 2^31 is the first size outside the signed 32-bit range.
INSTANTIATE_TEST_SUITE_P(Sizes, WideAllocTest,
                         ::testing::Values(WideCase{1, true}, WideCase{4096, true},
                                           WideCase{(LLONG{1} << 32) + 16, false},
                                           WideCase{LLONG{1} << 31, false}, WideCase{-1, false},
                                           WideCase{0, false}),
                         [](const auto& tc) {
                           // Test names may hold only letters, digits and underscores, so -1
                           // becomes "minus1" and 4096 becomes "size4096".
                           const LLONG s = tc.param.size;
                           return (s < 0 ? "minus" + std::to_string(-s) : "size" + std::to_string(s));
                         });

TEST_F(AllocHookTest, OperatorFrontEndAsksForAtLeastOneByte) {
  // A zero-byte request reaches the host as 1 byte, so a real block comes back.
  void* p = HostOS_operator_alloc(0, 0, nullptr, ALLOC_KIND_NEW_NOTHROW);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().last_size, 1);
  HostOS_punkt_Ge_pfeil_Free(p);
}

TEST_F(AllocHookTest, OperatorFrontEndRefusesSizesTheHostCannotTake) {
  const auto before = hostctl::GetAllocStats();
  // Both sizes lie outside the signed 32-bit range and are turned away before the host is asked:
  // neither total_allocs nor refused_allocs moves.
  EXPECT_EQ(HostOS_operator_alloc(std::size_t{1} << 32, 0, nullptr, ALLOC_KIND_NEW_NOTHROW), nullptr);
  EXPECT_EQ(HostOS_operator_alloc(std::size_t{0x80000000u}, 0, nullptr, ALLOC_KIND_NEW_NOTHROW), nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs);
  EXPECT_EQ(hostctl::GetAllocStats().refused_allocs, before.refused_allocs);
}

struct Probe {
  LONG a = 0;
  double b = 0;
};

TEST_F(AllocHookTest, PositionedFormsPassTheCallersLineAndFile) {
  Probe* one = new (std::nothrow, 41, "probe.cpp") Probe;
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().last_line, 41);
  EXPECT_STREQ(hostctl::GetAllocStats().last_file, "probe.cpp");
  // Only the line is checked for the array form; its extra argument 7 is passed as given.
  Probe* many = new (std::nothrow, 42, "probe.cpp", 7) Probe[3];
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().last_line, 42);
  ::operator delete(one, std::nothrow, 0, nullptr);
  ::operator delete[](many, std::nothrow, 0, nullptr);
}

TEST_F(AllocHookTest, PositionedFormAnswersNullWhenTheHostRefuses) {
  hostctl::FailAllocationNumber(1);
  // With the first host allocation failing, this nothrow form yields null rather than throwing.
  Probe* p = new (std::nothrow, __LINE__, __FILE__) Probe;
  EXPECT_EQ(p, nullptr);
}

// A watch sees the refusals its own thread meets, not another thread's: an
// evaluation that meets one elsewhere at the same time leaves its result
// whole. One thread keeps a watch open while the other is refused a block by
// the host and notes a refused node; then the first is refused one itself.
TEST_F(AllocHookTest, AWatchSeesOnlyItsOwnThreadsRefusals) {
  constexpr LONG kRefusedSize = 1 << 20;
  // Requests of 1 << 20 bytes and more are refused, so each thread's block fails while smaller
  // allocations still work.
  hostctl::FailAllocationsAbove(kRefusedSize - 1);
  // The main thread's watch is opened before the other thread starts, so it spans that thread's
  // refusal.
  const AllocationFailureWatch watch;
  std::promise<bool> other_saw;
  std::thread other([&other_saw] {
    const AllocationFailureWatch own;
    void* block = HostOS_punkt_Ge_pfeil_Alloc(kRefusedSize, __LINE__, __FILE__, ALLOC_KIND_DIRECT);
    HostOS_punkt_Ge_pfeil_Free(block);
    note_host_allocation_refused();
    other_saw.set_value(block == nullptr && own.failed());
  });
  // Waiting on the promise first means the other thread's refusal and note have both happened
  // before this thread checks its own watch.
  const bool other_failed = other_saw.get_future().get();
  other.join();
  EXPECT_TRUE(other_failed) << "the other thread's own watch missed its refusal";
  EXPECT_FALSE(watch.failed()) << "another thread's refusals reached this thread's watch";
  // Only a refusal on this thread must flip the main watch.
  void* block = HostOS_punkt_Ge_pfeil_Alloc(kRefusedSize, __LINE__, __FILE__, ALLOC_KIND_DIRECT);
  EXPECT_EQ(block, nullptr);
  EXPECT_TRUE(watch.failed());
}

}  // namespace
