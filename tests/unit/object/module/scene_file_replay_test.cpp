// The scene files kept for the document-loading fuzzer, replayed with the
// module registered: the seeds load, and every input the fuzzer once crashed
// on now loads or fails with an error (the sanitizer build checks the rest).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_inputs.h"
#include "fuzz/fuzz_scene.h"
#include "unit/object/module/registered_module.h"

namespace {

// Where the stream holds a time (its type byte, then numerator and
// denominator) whose numerator is no number: the offsets of the numerators.
std::vector<size_t> TimesThatAreNoNumber(const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint8_t time_type = 7;
  std::vector<size_t> found;
  for (size_t i = 0; i + 1 + 2 * sizeof(double) <= bytes.size(); ++i) {
    if (bytes[i] != time_type) continue;
    double numerator = 0.0;
    double denominator = 0.0;
    std::memcpy(&numerator, &bytes[i + 1], sizeof numerator);
    std::memcpy(&denominator, &bytes[i + 1 + sizeof numerator], sizeof denominator);
    if (std::isnan(numerator) && std::isfinite(denominator) && denominator > 0.0) found.push_back(i + 1);
  }
  return found;
}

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

// The input kept for a document time that is no number is refused for that
// time. With the time made a number, the rest of it (tag records and tracks
// included) loads, so it still carries the bad time to the tracks' evaluation
// should the loader ever let such a time through.
TEST_F(SceneFileReplayTest, TheTimeThatIsNoNumberIsAllThatKeepsItsInputFromLoading) {
  std::vector<std::uint8_t> bytes =
      FuzzInputBytes(std::filesystem::path(VANTREL_FUZZ_INPUTS) / "regressions" / "track-time-not-a-number.vsc");
  std::string error;
  EXPECT_EQ(LoadDocument(bytes, &error), nullptr);
  EXPECT_NE(error.find("a time that is no number"), std::string::npos) << error;

  const std::vector<size_t> times = TimesThatAreNoNumber(bytes);
  ASSERT_EQ(times.size(), 1U);
  const double zero = 0.0;
  std::memcpy(&bytes[times[0]], &zero, sizeof zero);
  error.clear();
  BaseDocument* doc = LoadDocument(bytes, &error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(error, "");
  BaseDocument::Free(doc);
}

}  // namespace
