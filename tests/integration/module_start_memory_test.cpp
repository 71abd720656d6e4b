// The built module started while the host refuses it one allocation, each in
// turn from the first, until both kinds of start were met: one the module
// finished short and one it gave up. The host counts the refusal as made
// while the module started (a module that lost one may leave out a plug-in
// and say nothing of why), and a start the module gave up names memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hostctl/host.h"
#include "hostctl/module_loader.h"
#include "hostctl/registry.h"

namespace {

constexpr char kNote[] = " (out of memory while the module started)";

class ModuleStartMemoryTest : public ::testing::Test {
 protected:
  void TearDown() override { loader_.Unload(); }

  // Loads the module and starts it with the host's allocation `n` of the
  // start refused (0: none); answers whether it started.
  bool StartRefusing(std::int64_t n) {
    loader_.Unload();
    if (!loader_.Load(VANTREL_MODULE_PATH)) {
      ADD_FAILURE() << loader_.error();
      return false;
    }
    hostctl::AllocFailureGuard failures;
    hostctl::FailAllocationNumber(n);
    return loader_.Start();
  }

  hostctl::ModuleLoader loader_;
};

TEST_F(ModuleStartMemoryTest, EachRefusalWhileStartingIsCountedAndAStartGivenUpNamesMemory) {
  ASSERT_TRUE(StartRefusing(0)) << loader_.error();
  EXPECT_EQ(hostctl::RefusedWhileModuleStarted(), 0);
  EXPECT_STREQ(hostctl::StartingMemoryNote(), "");
  int given_up = 0;
  int started_short = 0;
  for (std::int64_t n = 1; given_up == 0 || started_short == 0; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    const std::int64_t failed_before = hostctl::GetAllocStats().failed_allocs;
    const bool started = StartRefusing(n);
    if (hostctl::GetAllocStats().failed_allocs == failed_before) {
      // The start made fewer than n allocations: every one has been refused.
      EXPECT_TRUE(started) << loader_.error();
      break;
    }
    EXPECT_GT(hostctl::RefusedWhileModuleStarted(), 0);
    EXPECT_STREQ(hostctl::StartingMemoryNote(), kNote);
    if (started) {
      ++started_short;
    } else {
      ++given_up;
      EXPECT_TRUE(loader_.error().ends_with(kNote)) << loader_.error();
    }
  }
  EXPECT_GT(given_up, 0);
  EXPECT_GT(started_short, 0);
}

}  // namespace
