// Every command of the host program that writes a file reports one it could
// not write in one form, naming the file: "vantrel-host: OUT could not be
// written: REASON", exit status 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host_run.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

struct UnwritableCase {
  const char* name;
  const char* args;  // before the output; the sample scenes are in the test's folder
  const char* out;   // in a folder that is not there
  const char* written;  // the file named, when another than OUT comes first
};

class UnwritableOutputTest : public ::testing::TestWithParam<UnwritableCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    ASSERT_TRUE(dir_->ok());
    ASSERT_EQ(MakeSampleScenes(dir_->path(), {"grid", "paths", "sound"}), "");
  }
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Path(const std::string& name) { return (dir_->path() / name).string(); }
  // The args with every {} replaced by the test's folder.
  static std::string InFolder(const std::string& args) { return ReplacedAll(args, "{}", dir_->path().string()); }

  static std::unique_ptr<TempDir> dir_;
};

std::unique_ptr<TempDir> UnwritableOutputTest::dir_;

TEST_P(UnwritableOutputTest, IsReportedInOneFormNamingTheFile) {
  const UnwritableCase& c = GetParam();
  const std::string out = Path(std::string("missing/") + c.out);
  const HostRun run = RunHost(dir_->path(), InFolder(c.args) + " " + out);
  const std::string named = c.written ? Path(std::string("missing/") + c.written) : out;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: " + named + " could not be written: No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnwritableOutputTest,
    ::testing::Values(UnwritableCase{"EvalObj", "eval {}/grid.scene --obj", "grid.obj", nullptr},
                      UnwritableCase{"P2sScene", "p2s {}/paths.scene --source Walker", "recorded.scene", nullptr},
                      UnwritableCase{"InfoPng", "info --png", "info.png", nullptr},
                      UnwritableCase{"SoundViewPng", "soundview {}/sound.scene Sweep {}/sound.wav --png", "sound.png",
                                     nullptr},
                      UnwritableCase{"SampleScene", "sample grid", "grid.scene", nullptr},
                      // The sound sample writes its sound first.
                      UnwritableCase{"SampleSound", "sample sound", "sound.scene", "sound.wav"}),
    ParamName());

}  // namespace
