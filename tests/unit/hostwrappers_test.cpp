/*
 * Checks the call_ wrappers around host allocation for bitmaps and files. A free sets the caller's
 * own pointer to null and leaves the host's live-file count where it was before the alloc, and a
 * second free on that null pointer is accepted. A refusal set through hostctl reaches the caller
 * as a null result.
 */
#include <gtest/gtest.h>

#include "hostctl/files.h"
#include "module_state_guard.h"

namespace {

class HostWrappersTest : public ::testing::Test {
 protected:
  // Each test binds t_HostOS to the hostctl table first, so the wrappers below reach the test
  // host.
  void SetUp() override { t_HostOS = hostctl::OsTable(); }
  ModuleStateGuard state_;
  hostctl::FileGuard files_;
};

TEST_F(HostWrappersTest, FreeClearsTheCallersPointer) {
  BaseBitmap* bmp = call_BaseBitmap_Alloc(1);
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->GetBw(), 0);
  call_BaseBitmap_Free(bmp, 1);
  EXPECT_EQ(bmp, nullptr);

  const auto live = hostctl::GetFileStats().live_files;
  BaseFile* file = call_BaseFile_Alloc(2);
  ASSERT_NE(file, nullptr);
  call_BaseFile_Free(file, 2);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(hostctl::GetFileStats().live_files, live);
  // The pointer is null by now, so this second free must return without touching anything.
  call_BaseFile_Free(file, 2);
}

TEST_F(HostWrappersTest, HostRefusalsReachTheCaller) {
  hostctl::SetFileFailures({.alloc = true});
  EXPECT_EQ(call_BaseFile_Alloc(3), nullptr);
}

}  // namespace
