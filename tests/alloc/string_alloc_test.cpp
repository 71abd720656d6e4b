// Strings of the SDK while the host refuses its allocations. Texts longer
// than a string holds in place need memory: the host is asked for it as for
// any other allocation (its failures by size and by number reach it), and
// when it refuses, the string answers with its failure value (a new string
// empty, a changed one as it was) instead of ending the process, as the plain
// operator new of this process would.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "hostctl/host.h"
#include "my_standards/susi0.h"
#include "support/string_print.h"

namespace {

// Longer than any string's in-place buffer.
const char kLong[] = "a text far longer than the few bytes a string holds in place";
const char kOther[] = "and another one, just as much too long to be kept in place";

// Runs an operation that leaves its string in `result` while the host refuses.
using Refuse = std::function<String(const std::function<void(String& result)>&)>;

struct StringCase {
  const char* name;
  // Runs the operation through `refusing`; the string it gives.
  std::function<String(const Refuse& refusing)> run;
  const char* expected;  // the failure value
};

// How the host refuses: every allocation, or the next one only (the string's
// request is counted as the host's allocations are).
struct Refusal {
  const char* name;
  void (*start)();
};

class StringWithoutMemoryTest : public ::testing::TestWithParam<std::tuple<StringCase, Refusal>> {
 protected:
  // Runs the operation while the host refuses; what it left in `result` is
  // copied out only once the host has memory again.
  static String Refusing(const std::function<void(String& result)>& operation) {
    String result;
    std::get<1>(GetParam()).start();
    operation(result);
    hostctl::ClearAllocationFailures();
    return result;
  }

  hostctl::AllocFailureGuard failures_;
};

TEST_P(StringWithoutMemoryTest, GivesTheFailureValueAndTheHostSawTheRequest) {
  const StringCase& c = std::get<0>(GetParam());
  const std::int64_t failed = hostctl::GetAllocStats().failed_allocs;
  const String result = c.run(&Refusing);
  EXPECT_EQ(result, String(c.expected));
  EXPECT_GT(hostctl::GetAllocStats().failed_allocs, failed);
  EXPECT_STREQ(hostctl::GetAllocStats().last_failure, "a string");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StringWithoutMemoryTest,
    ::testing::Combine(
        ::testing::Values(
            StringCase{"Concatenation",
                       [](const Refuse& refusing) {
                         const String a(kLong), b(kOther);
                         return refusing([&](String& result) { result = a + b; });
                       },
                       ""},
            StringCase{"AppendLeavesTheStringAsItWas",
                       [](const Refuse& refusing) {
                         String a(kLong);
                         const String b(kOther);
                         return refusing([&](String& result) {
                           a += b;
                           result = std::move(a);
                         });
                       },
                       kLong},
            StringCase{"Copy",
                       [](const Refuse& refusing) {
                         const String a(kLong);
                         return refusing([&](String& result) { result = String(a); });
                       },
                       ""},
            StringCase{"AssignmentLeavesTheTargetAsItWas",
                       [](const Refuse& refusing) {
                         const String a(kLong);
                         String target("short");
                         return refusing([&](String& result) {
                           target = a;
                           result = std::move(target);
                         });
                       },
                       "short"},
            StringCase{"FromText",
                       [](const Refuse& refusing) {
                         return refusing([](String& result) { result = String(kLong); });
                       },
                       ""},
            StringCase{"Filled",
                       [](const Refuse& refusing) {
                         return refusing([](String& result) { result = String(LONG{100}, 'x'); });
                       },
                       ""}),
        ::testing::Values(Refusal{"EveryAllocationRefused", [] { hostctl::FailAllocationsAbove(0); }},
                          Refusal{"NextAllocationRefused", [] { hostctl::FailAllocationNumber(1); }})),
    [](const ::testing::TestParamInfo<std::tuple<StringCase, Refusal>>& param) {
      return std::string(std::get<0>(param.param).name) + "With" + std::get<1>(param.param).name;
    });

}  // namespace
