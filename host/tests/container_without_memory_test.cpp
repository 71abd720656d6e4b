// Parameters whose values take memory of their own (texts, vectors, matrices,
// times, file names) while the host refuses one allocation after the other:
// the memory is asked of the host as any other allocation is, and a setter
// whose value could not be stored leaves the container without the entry,
// never with an empty value in its place.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "hostctl/host.h"
#include "hostsdk/hs_container.h"
#include "support/param_name.h"

namespace {

// Longer than any string's in-place buffer.
// Made before any allocation fails: only the setters' own requests are refused.
const String kLong("a parameter text far longer than a string holds in place");
const Filename kLongName(kLong);

constexpr LONG kId = 7;

struct SetterCase {
  const char* name;
  std::function<void(BaseContainer&)> set;
  LONG type;  // of the stored entry
};

class ContainerWithoutMemoryTest : public ::testing::TestWithParam<SetterCase> {
 protected:
  hostctl::AllocFailureGuard failures_;
};

// Fails each allocation of the setter in turn, over an earlier value of the
// ID: every failing run leaves the container without the entry; the first run
// that meets no failure stores it.
TEST_P(ContainerWithoutMemoryTest, ARefusedValueLeavesNoEntry) {
  std::int64_t n = 1;
  for (;; ++n) {
    SCOPED_TRACE(n);
    BaseContainer bc;
    bc.SetLong(1, 1);
    bc.SetLong(kId, 5);
    const std::int64_t failed = hostctl::GetAllocStats().failed_allocs;
    hostctl::FailAllocationNumber(n);
    GetParam().set(bc);
    hostctl::ClearAllocationFailures();
    if (hostctl::GetAllocStats().failed_allocs == failed) {
      EXPECT_EQ(bc.GetType(kId), GetParam().type);
      break;
    }
    EXPECT_EQ(bc.GetDataPointer(kId), nullptr);
    EXPECT_EQ(bc.GetCount(), 1);
  }
  EXPECT_GT(n, 1) << "the host was never asked for the value's memory";
}

INSTANTIATE_TEST_SUITE_P(
    Setters, ContainerWithoutMemoryTest,
    ::testing::Values(SetterCase{"LongString", [](BaseContainer& bc) { bc.SetString(kId, kLong); }, DA_STRING},
                      SetterCase{"LongFilename", [](BaseContainer& bc) { bc.SetFilename(kId, kLongName); },
                                 DA_FILENAME},
                      SetterCase{"Vector", [](BaseContainer& bc) { bc.SetVector(kId, LVector(1, 2, 3)); }, DA_VECTOR},
                      SetterCase{"Matrix", [](BaseContainer& bc) { bc.SetMatrix(kId, MatrixMove({1, 2, 3})); },
                                 DA_MATRIX},
                      SetterCase{"Time", [](BaseContainer& bc) { bc.SetTime(kId, BaseTime(3, 25)); }, DA_TIME}),
    ParamName());

// A copy of a value whose text cannot be copied is empty, not a text the
// original never held; stored, it leaves no entry.
class GeDataWithoutMemoryTest : public ::testing::Test {
 protected:
  hostctl::AllocFailureGuard failures_;
  const GeData original_{kLong};
};

TEST_F(GeDataWithoutMemoryTest, ACopyOfARefusedTextIsEmpty) {
  hostctl::FailAllocationNumber(1);
  const GeData copy(original_);
  hostctl::ClearAllocationFailures();
  EXPECT_TRUE(copy.IsNil());
  EXPECT_EQ(GeData(original_).GetString(), kLong);
}

TEST_F(GeDataWithoutMemoryTest, StoringARefusedCopyLeavesNoEntry) {
  BaseContainer bc;
  bc.SetLong(kId, 5);
  hostctl::FailAllocationNumber(1);
  bc.SetData(kId, original_);
  hostctl::ClearAllocationFailures();
  EXPECT_EQ(bc.GetDataPointer(kId), nullptr);
}

}  // namespace
