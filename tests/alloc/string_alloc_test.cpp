// Strings of the SDK while the host refuses every allocation. Texts longer
// than a string holds in place need memory: the host is asked for it, and
// when it refuses, the string answers with its failure value (a new string
// empty, a changed one as it was) instead of ending the process, as the plain
// operator new of this process would.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "hostctl/host.h"
#include "hostctl/value_storage.h"
#include "my_standards/susi0.h"
#include "support/param_name.h"

namespace {

// Longer than any string's in-place buffer.
const char kLong[] = "a text far longer than the few bytes a string holds in place";
const char kOther[] = "and another one, just as much too long to be kept in place";

struct StringCase {
  const char* name;
  // Runs the operation with every allocation refused; the string it gives.
  std::function<String()> run;
  const char* expected;  // the failure value
};

class StringWithoutMemoryTest : public ::testing::TestWithParam<StringCase> {
 protected:
  hostctl::AllocFailureGuard failures_;
};

TEST_P(StringWithoutMemoryTest, GivesTheFailureValueAndTheHostSawTheRequest) {
  const std::int64_t failed = hostctl::GetAllocStats().failed_allocs;
  const String result = GetParam().run();
  EXPECT_EQ(result, String(GetParam().expected));
  EXPECT_GT(hostctl::GetAllocStats().failed_allocs, failed);
}

// Runs the operation with every allocation refused; what it left in `result`
// is copied out only once the host has memory again.
String Refusing(const std::function<void(String& result)>& operation) {
  String result;
  hostctl::FailAllocationsAbove(0);
  hostctl::FailValueStorage(true);
  operation(result);
  hostctl::ClearAllocationFailures();
  return result;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StringWithoutMemoryTest,
    ::testing::Values(
        StringCase{"Concatenation",
                   [] {
                     const String a(kLong), b(kOther);
                     return Refusing([&](String& result) { result = a + b; });
                   },
                   ""},
        StringCase{"AppendLeavesTheStringAsItWas",
                   [] {
                     String a(kLong);
                     const String b(kOther);
                     return Refusing([&](String& result) {
                       a += b;
                       result = std::move(a);
                     });
                   },
                   kLong},
        StringCase{"Copy",
                   [] {
                     const String a(kLong);
                     return Refusing([&](String& result) { result = String(a); });
                   },
                   ""},
        StringCase{"AssignmentLeavesTheTargetAsItWas",
                   [] {
                     const String a(kLong);
                     String target("short");
                     return Refusing([&](String& result) {
                       target = a;
                       result = std::move(target);
                     });
                   },
                   "short"},
        StringCase{"FromText", [] { return Refusing([](String& result) { result = String(kLong); }); }, ""},
        StringCase{"Filled", [] { return Refusing([](String& result) { result = String(LONG{100}, 'x'); }); }, ""}),
    ParamName());

}  // namespace
