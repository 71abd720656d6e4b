// The module's replaced global operators, serving this whole test process.
#include <gtest/gtest.h>

#include <new>

#include "hostctl/host.h"
#include "my_standards/susi0.h"

namespace {

struct Block {
  char bytes[24];
};

class OperatorTest : public ::testing::Test {
 protected:
  hostctl::AllocFailureGuard failures_;
};

// Every form must reach the host, ask for at least one byte and come back
// through a delete form to the host's free.
TEST_F(OperatorTest, EveryFormReachesTheHostAndEveryDeleteFreesThere) {
  const auto before = hostctl::GetAllocStats();

  void* plain = ::operator new(0);
  EXPECT_EQ(hostctl::GetAllocStats().last_size, 1);
  void* nothrow = ::operator new(0, std::nothrow);
  EXPECT_EQ(hostctl::GetAllocStats().last_size, 1);
  void* array = ::operator new[](0);
  EXPECT_EQ(hostctl::GetAllocStats().last_size, 1);
  void* array_nothrow = ::operator new[](0, std::nothrow);
  EXPECT_EQ(hostctl::GetAllocStats().last_size, 1);
  Block* sized = new Block;
  asm volatile("" : : "g"(sized) : "memory");  // keep the compiler from eliding the pair

  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs + 5);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks + 5);

  ::operator delete(plain);
  ::operator delete(nothrow, std::nothrow);
  ::operator delete[](array);
  ::operator delete[](array_nothrow, std::nothrow);
  delete sized;  // sized delete

  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
  EXPECT_EQ(hostctl::GetAllocStats().foreign_frees, before.foreign_frees);
}

TEST_F(OperatorTest, NothrowFormsAnswerNullWhenTheHostRefuses) {
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(::operator new(32, std::nothrow), nullptr);
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(::operator new[](32, std::nothrow), nullptr);
}

TEST_F(OperatorTest, HugeNothrowRequestIsRefusedWithoutReachingTheHost) {
  const auto before = hostctl::GetAllocStats().refused_allocs;
  EXPECT_EQ(::operator new((std::size_t{1} << 32) + 8, std::nothrow), nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().refused_allocs, before);
}

TEST_F(OperatorTest, MemoryFromNewIsZeroFilled) {
  auto* b = new Block;
  asm volatile("" : : "g"(b) : "memory");
  for (char c : b->bytes) EXPECT_EQ(c, 0);
  delete b;
}

using OperatorDeathTest = OperatorTest;

TEST_F(OperatorDeathTest, ThrowingFormEndsTheProcessInsteadOfAnsweringNull) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        hostctl::FailAllocationsAbove(1000);
        void* p = ::operator new(5000);
        ::operator delete(p);
      },
      "out of memory");
}

}  // namespace

int main(int argc, char** argv) {
  // As in the module, the host table is bound before the process gets to work.
  InitOS(hostctl::OsTable());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
