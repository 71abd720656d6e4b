// The growth sample through the host program: written by `sample growth`,
// evaluated at the frames it names, each frame's output as the host printed
// it and as the OBJ file holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"
#include "obj_reader.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

using param_print::PrintTo;
class GrowthSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    const HostRun sample = RunHost("sample growth " + Path("growth.scene"));
    ASSERT_EQ(sample.status, 0) << sample.err;
    ASSERT_EQ(sample.err, "");
  }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  HostRun RunHost(const std::string& args) const { return ::RunHost(dir_.path(), args); }

  TempDir dir_;
};

TEST_F(GrowthSampleTest, NamesTheFramesToEvaluate) {
  const HostRun frames = RunHost("sample --frames growth");
  ASSERT_EQ(frames.status, 0) << frames.err;
  EXPECT_EQ(frames.out, std::vector<std::string>{"0 45 90"});
  EXPECT_EQ(RunHost("sample --frames grid").out, std::vector<std::string>{"0"});
  EXPECT_EQ(RunHost("sample --frames cube").status, 2);
}

struct FrameCase {
  const char* name;
  const char* frame;
};

class GrowthFrameTest : public GrowthSampleTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GrowthFrameTest, GrowsBothArmsAndMorphsThroughThreeSegments) {
  const std::string obj = Path(std::string("growth-") + GetParam().frame + ".obj");
  const HostRun run = RunHost("eval " + Path("growth.scene") + " --frame " + GetParam().frame + " --obj " + obj);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, (std::vector<std::string>{"\"Grow\" 1029141 spline points=14 segments=2",
                                               "\"Morph\" 1029143 spline points=21 segments=3"}));
  const ObjFile parsed = ParseObj(ReadText(obj));
  EXPECT_EQ(parsed.problems, std::vector<std::string>{});
  // The morph object hides its children (5, 10 and 15 points) and the growth
  // object consumes its spiral: only the two results are seen.
  EXPECT_EQ(parsed.vertices, 14 + 21);
}

INSTANTIATE_TEST_SUITE_P(Frames, GrowthFrameTest,
                         ::testing::Values(FrameCase{"First", "0"}, FrameCase{"Middle", "45"},
                                           FrameCase{"Last", "90"}),
                         ParamName());

TEST_F(GrowthSampleTest, TheGrowthRunsAlongTheSpiralOverTime) {
  std::vector<std::string> texts;
  for (const char* frame : {"0", "45", "90"}) {
    const std::string obj = Path(std::string("growth-") + frame + ".obj");
    ASSERT_EQ(RunHost("eval " + Path("growth.scene") + " --frame " + frame + " --obj " + obj).status, 0);
    texts.push_back(ReadText(obj));
  }
  EXPECT_NE(texts[0], texts[1]);
  EXPECT_NE(texts[1], texts[2]);
}

}  // namespace
