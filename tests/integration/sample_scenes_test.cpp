// Every sample the host program lists is written, evaluated at each of its
// frames and exported as OBJ without a complaint, and shows something.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "obj_reader.h"
#include "support/temp_dir.h"

namespace {

class SampleScenesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  HostRun RunHost(const std::string& args) const { return ::RunHost(dir_.path(), args); }

  std::vector<std::string> ListedNames() const {
    std::vector<std::string> names = ListedSampleNames(dir_.path());
    EXPECT_FALSE(names.empty()) << "sample --list names no sample";
    return names;
  }

  // The frames `sample --frames` names for the sample.
  std::vector<std::string> FramesOf(const std::string& name) const {
    const HostRun run = RunHost("sample --frames " + name);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.size(), 1u);
    std::vector<std::string> frames;
    std::istringstream words(run.out.empty() ? "" : run.out.front());
    for (std::string frame; words >> frame;) frames.push_back(frame);
    return frames;
  }

  TempDir dir_;
};

TEST_F(SampleScenesTest, ListNamesTheGridSample) {
  const std::vector<std::string> names = ListedNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "grid"), names.end());
}

// As scripts/run does it: every sample written, then evaluated at each of
// the frames `sample --frames` names into an OBJ file, which reads back
// without problems and shows some geometry.
TEST_F(SampleScenesTest, EverySampleEvaluatesAtEachOfItsFramesIntoAnObjFileWithoutProblems) {
  for (const std::string& name : ListedNames()) {
    SCOPED_TRACE(name);
    const std::string scene = Path(name + ".scene");
    const HostRun sample = RunHost("sample " + name + " " + scene);
    ASSERT_EQ(sample.status, 0) << sample.err;
    EXPECT_EQ(sample.err, "");
    const std::vector<std::string> frames = FramesOf(name);
    EXPECT_FALSE(frames.empty());
    for (const std::string& frame : frames) {
      SCOPED_TRACE("frame " + frame);
      const std::string obj = Path(name + "-" + frame + ".obj");
      const HostRun eval = RunHost("eval " + scene + " --frame " + frame + " --obj " + obj);
      ASSERT_EQ(eval.status, 0) << eval.err;
      EXPECT_EQ(eval.err, "");
      const ObjFile parsed = ParseObj(ReadText(obj));
      EXPECT_EQ(parsed.problems, std::vector<std::string>{});
      EXPECT_GT(parsed.vertices, 0) << "the sample shows no geometry";
    }
  }
}

// The list sample shows what the list generator takes (an include list of
// three objects, the closed switch) and what it gives: an empty spline,
// beside the three objects its list names.
TEST_F(SampleScenesTest, ListSampleGivesAnEmptySplineBesideItsListedObjects) {
  const std::string scene = Path("list.scene");
  ASSERT_EQ(RunHost("sample list " + scene).status, 0);
  const HostRun eval = RunHost("eval " + scene + " --obj " + Path("list.obj"));
  ASSERT_EQ(eval.status, 0) << eval.err;
  EXPECT_EQ(eval.out, std::vector<std::string>{"\"List\" 1028534 spline points=0 segments=0"});
  const ObjFile parsed = ParseObj(ReadText(Path("list.obj")));
  EXPECT_EQ(parsed.problems, std::vector<std::string>{});
  const Counts square{4, 0};
  EXPECT_EQ(parsed.groups, (std::vector<Counts>{Counts{}, square, square, square}));
}

}  // namespace
