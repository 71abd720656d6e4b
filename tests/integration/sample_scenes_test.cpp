// Every sample the host program lists is written, evaluated and exported as
// OBJ without a complaint, and shows something.
#include <gtest/gtest.h>

#include <algorithm>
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

  TempDir dir_;
};

TEST_F(SampleScenesTest, ListNamesTheGridSample) {
  const std::vector<std::string> names = ListedNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "grid"), names.end());
}

TEST_F(SampleScenesTest, EverySampleEvaluatesIntoAnObjFileWithoutProblems) {
  for (const std::string& name : ListedNames()) {
    SCOPED_TRACE(name);
    const std::string scene = Path(name + ".scene");
    const std::string obj = Path(name + ".obj");
    const HostRun sample = RunHost("sample " + name + " " + scene);
    ASSERT_EQ(sample.status, 0) << sample.err;
    EXPECT_EQ(sample.err, "");
    const HostRun eval = RunHost("eval " + scene + " --obj " + obj);
    ASSERT_EQ(eval.status, 0) << eval.err;
    EXPECT_EQ(eval.err, "");
    const ObjFile parsed = ParseObj(ReadText(obj));
    EXPECT_EQ(parsed.problems, std::vector<std::string>{});
    EXPECT_GT(parsed.vertices, 0) << "the sample shows no geometry";
  }
}

}  // namespace
