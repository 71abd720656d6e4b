// Copies of a container share their entries until one of them is written;
// a write must never reach the other copy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostsdk/hs_container.h"
#include "hostsdk/hs_spline.h"

namespace {

BaseContainer MakeFilled() {
  // The reference fill: an ID of 3, a whole number, a real zero, a string and a sub-container with
  // an ID of 9. Tests call it again to get a fresh equal container to compare against.
  BaseContainer bc(3);
  bc.SetLong(1, 10);
  bc.SetReal(2, 0.0);
  bc.SetString(3, "text");
  BaseContainer inner(9);
  inner.SetLong(1, 11);
  bc.SetContainer(4, inner);
  return bc;
}

struct SharingWrite {
  std::string name;
  std::function<void(BaseContainer&)> write;
};

// Lets gtest print a parameter by its name instead of by its bytes.
void PrintTo(const SharingWrite& write, std::ostream* os) { *os << write.name; }

class ContainerSharingTest : public ::testing::TestWithParam<SharingWrite> {};

TEST_P(ContainerSharingTest, CopySharesUntilWrittenAndTheWriteStaysInTheCopy) {
  const BaseContainer original = MakeFilled();
  BaseContainer copy = original;
  // Copying alone must share the entries; only a write may separate them.
  ASSERT_TRUE(copy.SharesEntriesWith(original));

  GetParam().write(copy);

  // After the write the copy must own its entries, differ from the original, and leave the
  // original equal to a fresh fill.
  EXPECT_FALSE(copy.SharesEntriesWith(original));
  EXPECT_NE(copy, original);
  EXPECT_EQ(original, MakeFilled());
}

// Each write really changes the copy, for example ID 1 goes from 10 to 12. A write that stored an
// equal value would keep sharing, as the next test shows.
const SharingWrite kSharingWrites[] = {
    {"SetOtherWholeNumber", [](BaseContainer& bc) { bc.SetLong(1, 12); }},
    {"SetNewEntry", [](BaseContainer& bc) { bc.SetLong(5, 1); }},
    {"SetOtherString", [](BaseContainer& bc) { bc.SetString(3, "other"); }},
    {"RemoveData", [](BaseContainer& bc) { bc.RemoveData(1); }},
    {"FlushAll", [](BaseContainer& bc) { bc.FlushAll(); }},
    {"WriteThroughPointer", [](BaseContainer& bc) { *bc.GetDataPointerWritable(1) = GeData(LONG{13}); }},
    {"WriteSubContainer", [](BaseContainer& bc) { bc.GetContainerInstance(4)->SetLong(1, 14); }},
    {"MergeContainer",
     [](BaseContainer& bc) {
       BaseContainer more;
       more.SetLong(1, 15);
       bc.MergeContainer(more);
     }},
};

INSTANTIATE_TEST_SUITE_P(Writes, ContainerSharingTest, ::testing::ValuesIn(kSharingWrites),
                         [](const ::testing::TestParamInfo<SharingWrite>& written) { return written.param.name; });

TEST(ContainerSharing, WritingTheStoredWholeNumberKeepsSharing) {
  const BaseContainer original = MakeFilled();
  BaseContainer copy = original;
  // Both calls store the value ID 1 already holds, so no write separates the copy and it still
  // compares equal.
  copy.SetLong(1, 10);
  copy.SetBool(1, 10);
  EXPECT_TRUE(copy.SharesEntriesWith(original));
  EXPECT_EQ(copy, original);
}

TEST(ContainerSharing, NegativeZeroIsStoredOverZero) {
  BaseContainer bc = MakeFilled();
  // -0.0 compares equal to 0.0, so this checks that the setter still stores it and does not treat
  // the value as unchanged.
  bc.SetReal(2, -0.0);
  EXPECT_TRUE(std::signbit(bc.GetReal(2)));
}

// A pointer into the entries may be written at any later time: a copy made
// after it went out must not see that write.
TEST(ContainerSharing, CopyMadeAfterAWritablePointerDoesNotShare) {
  BaseContainer bc = MakeFilled();
  // Both pointers are taken before the copy and used after it, which is why the copy must have its
  // own entries from the start.
  GeData* value = bc.GetDataPointerWritable(1);
  BaseContainer* inner = bc.GetContainerInstance(4);
  const BaseContainer copy = bc;
  EXPECT_FALSE(copy.SharesEntriesWith(bc));
  *value = GeData(LONG{20});
  inner->SetLong(1, 21);
  EXPECT_EQ(copy, MakeFilled());
  EXPECT_EQ(bc.GetLong(1), 20);
  EXPECT_EQ(bc.GetContainer(4).GetLong(1), 21);
}

// Evaluation threads copy containers others read; each thread's copies and
// writes stay its own and the shared block outlives them all.
TEST(ContainerSharing, ThreadsCopyAndWriteOneSharedContainer) {
  const BaseContainer shared = MakeFilled();
  constexpr LONG kThreads = 4;
  constexpr LONG kRounds = 2000;
  // Each thread counts its failures only in its own slot, so the threads never write the same
  // element.
  std::vector<LONG> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (LONG t = 0; t < kThreads; ++t) {
    threads.emplace_back([&shared, &wrong, t] {
      for (LONG round = 0; round < kRounds; ++round) {
        BaseContainer copy = shared;
        copy.SetLong(1, t + 100);
        // A round is wrong when the thread does not read its own write or sees it in the shared
        // container.
        if (copy.GetLong(1) != t + 100 || shared.GetLong(1) != 10) ++wrong[static_cast<size_t>(t)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<LONG>(kThreads, 0));
  // After all threads are joined the shared container must still equal a fresh fill.
  EXPECT_EQ(shared, MakeFilled());
}

TEST(ContainerSharing, NewSplinesShareTheirDefaultsUntilOneIsSet) {
  hostctl::SceneGuard scene_guard;
  SplineObject* a = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  SplineObject* b = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Two new splines share their default entries until one of them is set.
  EXPECT_TRUE(a->GetDataInstance()->SharesEntriesWith(*b->GetDataInstance()));
  a->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, TRUE);
  EXPECT_TRUE(a->GetDataInstance()->GetBool(SPLINEOBJECT_CLOSED));
  // Setting a's closed flag must not reach b, which keeps its defaults, including a subdivision of
  // 8.
  EXPECT_FALSE(b->GetDataInstance()->GetBool(SPLINEOBJECT_CLOSED));
  EXPECT_EQ(b->GetDataInstance()->GetLong(SPLINEOBJECT_SUB), 8);
  SplineObject::Free(a);
  SplineObject::Free(b);
}

}  // namespace
