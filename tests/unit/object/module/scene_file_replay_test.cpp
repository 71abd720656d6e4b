// The scene files kept for the document-loading fuzzer, replayed with the
// module registered: the seeds load, and every input the fuzzer once crashed
// on now loads or fails with an error (the sanitizer build checks the rest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_scene.h"
#include "unit/object/module/registered_module.h"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> FilesIn(const char* folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VANTREL_FUZZ_INPUTS) / folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

class SceneFileReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(module_.ok()); }
  RegisteredModule module_;
};

TEST_F(SceneFileReplayTest, SeedsLoad) {
  const auto seeds = FilesIn("corpus");
  EXPECT_FALSE(seeds.empty());
  for (const auto& file : seeds) EXPECT_EQ(LoadEvaluateAndSave(ReadBytes(file)), "") << file;
}

TEST_F(SceneFileReplayTest, KeptCrashesLoadOrFailCleanly) {
  for (const auto& file : FilesIn("regressions")) {
    SCOPED_TRACE(file.string());
    LoadEvaluateAndSave(ReadBytes(file));
  }
}

}  // namespace
