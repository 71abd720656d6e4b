// The scene files kept for the document-loading fuzzer, replayed with the
// module registered: the seeds load, and every input the fuzzer once crashed
// on now loads or fails with an error (the sanitizer build checks the rest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_inputs.h"
#include "fuzz/fuzz_scene.h"
#include "unit/object/module/registered_module.h"

namespace {

class SceneFileReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(module_.ok()); }
  RegisteredModule module_;
};

TEST_F(SceneFileReplayTest, SeedsLoad) {
  const auto seeds = FuzzInputsIn("corpus");
  EXPECT_FALSE(seeds.empty());
  for (const auto& file : seeds) EXPECT_EQ(LoadEvaluateAndSave(FuzzInputBytes(file)), "") << file;
}

// Each kept input either loads (no error) or is refused with an error that
// says something; a load that fails without a message is a fault too. The
// replay proves nothing without inputs, so an empty folder fails.
TEST_F(SceneFileReplayTest, KeptCrashesLoadOrFailCleanly) {
  const auto kept = FuzzInputsIn("regressions");
  ASSERT_FALSE(kept.empty()) << "no kept inputs in " << VANTREL_FUZZ_INPUTS << "/regressions";
  for (const auto& file : kept) {
    SCOPED_TRACE(file.string());
    std::string error;
    BaseDocument* doc = LoadDocument(FuzzInputBytes(file), &error);
    if (doc) {
      EXPECT_EQ(error, "") << "a document that loads must not report an error";
      EvaluateAndSave(doc);
      BaseDocument::Free(doc);
    } else {
      EXPECT_FALSE(error.empty()) << "a refused input must say why";
    }
  }
}

}  // namespace
