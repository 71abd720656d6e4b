// The host program under an address-space limit raised step by step, from
// well below the smallest it does its work under up to that: every run
// either does its work or ends with a line that names memory as the reason.
// None blames a good scene file ("not a scene file") or reports a failure
// with the system's word for no error ("Success").
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host_run.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

struct LimitCase {
  const char* name;
  const char* args;  // every {} is the test's folder, which holds the sound and paths samples
};

// The last line of a text, without its newline.
std::string LastLine(const std::string& text) {
  const std::string body = !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
  return body.substr(body.rfind('\n') == std::string::npos ? 0 : body.rfind('\n') + 1);
}

class MemoryLimitTest : public ::testing::TestWithParam<LimitCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    ASSERT_TRUE(dir_->ok());
    ASSERT_EQ(MakeSampleScenes(dir_->path(), {"sound", "paths"}), "");
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // The case's command under an address-space limit of `kb` kilobytes.
  static LimitedHostRun Run(long kb) {
    const std::string args = ReplacedAll(GetParam().args, "{}", dir_->path().string());
    return RunHostWithin(dir_->path(), args, static_cast<std::uint64_t>(kb) * 1024);
  }

  static std::unique_ptr<TempDir> dir_;
};

std::unique_ptr<TempDir> MemoryLimitTest::dir_;

TEST_P(MemoryLimitTest, EveryRunSucceedsOrNamesMemory) {
#ifdef VANTREL_SANITIZED_BUILD
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit stepped through here";
#endif
  // The smallest limit the command does its work under, to 64 KB.
  long fails = 4 * 1024;
  long works = 4 * 1024 * 1024;
  const LimitedHostRun largest = Run(works);
  if (largest.status != 0) GTEST_SKIP() << "the command needs more than 4 GB here: " << largest.err;
  while (works - fails > 64) {
    const long middle = (fails + works) / 2;
    const LimitedHostRun run = Run(middle);
    (run.status == 0 ? works : fails) = middle;
  }
  int named_memory = 0;
  for (long kb = works - 3 * 1024; kb < works; kb += 32) {
    SCOPED_TRACE("limit " + std::to_string(kb) + " KB");
    const LimitedHostRun run = Run(kb);
    EXPECT_EQ(run.err.find("Success"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("not a scene file"), std::string::npos) << run.err;
    // Not looked at further: a run whose libraries did not map (the system's
    // loader words that), and one the system ended while the module
    // registered its plug-ins; neither got to a file. A module that did not
    // map is named with memory.
    if (run.signal != 0 || run.status == 0 || run.status == 127) continue;
    const std::string last = LastLine(run.err);
    // The sound loader's own answer is not the program's to word.
    if (last.find("the sound tag did not load it") != std::string::npos) continue;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(last.find("memory"), std::string::npos) << run.err;
    ++named_memory;
  }
  EXPECT_GT(named_memory, 0) << "no run failed for memory: the limits stepped through miss the command's work";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MemoryLimitTest,
    ::testing::Values(LimitCase{"SampleSound", "sample sound {}/new.scene"},
                      LimitCase{"Eval", "eval {}/sound.scene --frame 45 --obj {}/sound.obj"},
                      LimitCase{"P2s", "p2s {}/paths.scene {}/recorded.scene --source Walker"},
                      LimitCase{"SoundView", "soundview {}/sound.scene Sweep {}/sound.wav --png {}/sound.png"}),
    ParamName());

}  // namespace
