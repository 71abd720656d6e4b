// `vantrel-host eval --obj` under an address-space limit a little above what
// `eval` itself needs, for a scene whose OBJ file is far larger than the room
// that leaves: the export is written as it is made, never held whole, so the
// file is written whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "host_run.h"
#include "support/file_bytes.h"
#include "support/instance_levels_scene.h"
#include "support/temp_dir.h"

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
// The room above `eval`'s own need, and the levels of a scene whose OBJ file
// (about 50 MB) is many times that room.
constexpr std::uint64_t kRoom = 4 * kMiB;
constexpr int kLevels = 18;

// The smallest address-space limit, to 256 KiB, that `args` does its work
// under; 0 when 4 GiB are not enough.
std::uint64_t SmallestLimit(const std::filesystem::path& dir, const std::string& args) {
  std::uint64_t fails = 4 * kMiB;
  std::uint64_t works = 4096 * kMiB;
  if (RunHostWithin(dir, args, works).status != 0) return 0;
  while (works - fails > kMiB / 4) {
    const std::uint64_t middle = (fails + works) / 2;
    (RunHostWithin(dir, args, middle).status == 0 ? works : fails) = middle;
  }
  return works;
}

TEST(ObjExportAddressSpaceTest, AnExportFarLargerThanTheRoomLeftIsWrittenWhole) {
#ifdef VANTREL_SANITIZED_BUILD
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit here leaves";
#endif
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string scene = (dir.path() / "levels.scene").string();
  ASSERT_TRUE(instance_levels_scene::WriteLevelScene(kLevels, scene));
  const std::string whole = (dir.path() / "whole.obj").string();
  const HostRun unlimited = RunHost(dir.path(), "eval " + scene + " --obj " + whole);
  ASSERT_EQ(unlimited.status, 0) << unlimited.err;
  const std::string expected = ReadFileBytes(whole);
  ASSERT_GT(expected.size(), 4 * kRoom) << "the export is not far larger than the room left";

  const std::uint64_t eval_needs = SmallestLimit(dir.path(), "eval " + scene);
  ASSERT_NE(eval_needs, 0u) << "eval needs more than 4 GiB here";
  const std::string limited = (dir.path() / "limited.obj").string();
  const LimitedHostRun run = RunHostWithin(dir.path(), "eval " + scene + " --obj " + limited, eval_needs + kRoom);
  SCOPED_TRACE("address space limited to " + std::to_string((eval_needs + kRoom) / 1024) + " KiB");
  EXPECT_EQ(run.signal, 0);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string written = ReadFileBytes(limited);
  EXPECT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected) << "the file written under the limit is not the whole export";
}

}  // namespace
