// The sweep sample: its OBJ holds one group per placement, five boxes and
// five pyramids, each with its part's points and faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_run.h"
#include "obj_reader.h"
#include "support/temp_dir.h"

namespace {

TEST(SweepSampleTest, TenPlacementsShowTheTwoPartsInTurn) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string scene = (dir.path() / "sweep.scene").string();
  const std::string obj = (dir.path() / "sweep.obj").string();
  const HostRun sample = RunHost(dir.path(), "sample sweep " + scene);
  ASSERT_EQ(sample.status, 0) << sample.err;
  const HostRun eval = RunHost(dir.path(), "eval " + scene + " --obj " + obj);
  ASSERT_EQ(eval.status, 0) << eval.err;
  const ObjFile parsed = ParseObj(ReadText(obj));
  EXPECT_EQ(parsed.problems, std::vector<std::string>{});
  std::vector<Counts> shown;
  std::copy_if(parsed.groups.begin(), parsed.groups.end(), std::back_inserter(shown),
               [](const Counts& c) { return c.points > 0; });
  ASSERT_EQ(shown.size(), 10u);
  const Counts box{8, 6};
  const Counts pyramid{5, 5};
  EXPECT_EQ(std::count(shown.begin(), shown.end(), box), 5);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), pyramid), 5);
}

}  // namespace
