// Path conversion while the host refuses every allocation. Short texts need no
// heap of their own, so the conversions must answer in full without asking
// the host for anything; a helper container would end the process here.
#include <gtest/gtest.h>

#include "hostctl/host.h"
#include "my_standards/susi0.h"
#include "support/string_print.h"

namespace {

// Refusals end before anything is checked: a failed check needs memory for its message.
class FilenameWithoutMemoryTest : public ::testing::Test {
 protected:
  hostctl::AllocFailureGuard failures_;
};

TEST_F(FilenameWithoutMemoryTest, ReadingAPathSplitsItWithoutAllocating) {
  const String text(":a::b:c:");
  const String separator(":");
  hostctl::FailAllocationsAbove(0);
  const Filename name = String_to_Filename(text, separator);
  hostctl::ClearAllocationFailures();
  EXPECT_EQ(name.GetString(), String("/a/b/c"));
}

TEST_F(FilenameWithoutMemoryTest, WritingAPathJoinsItWithoutAllocating) {
  const Filename name("/a/b/c");
  const String separator(":");
  hostctl::FailAllocationsAbove(0);
  const String text = Filename_to_String(name, separator);
  hostctl::ClearAllocationFailures();
  EXPECT_EQ(text, String(":a:b:c"));
}

}  // namespace
