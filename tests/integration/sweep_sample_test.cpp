// The sweep sample: its OBJ holds one group per placement, five boxes and
// five pyramids, each with its part's points and faces, whether the sweep
// places instances or copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_run.h"
#include "hostctl/module_loader.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "obj_reader.h"
#include "support/temp_dir.h"

namespace {

// The sweep's output setting and its values, as the module numbers them.
constexpr LONG kOutputKind = 300600;

struct OutputCase {
  const char* name;
  LONG output_kind;
};

class SweepSampleTest : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  // Switches the sample's sweep (its first object) to `output_kind` and saves
  // the scene in place, with the module loaded in this process.
  void SetOutputKind(const std::string& scene, LONG output_kind) {
    hostctl::ModuleLoader loader;
    ASSERT_TRUE(loader.Load(VANTREL_MODULE_PATH) && loader.Start()) << loader.error();
    std::string error;
    BaseDocument* doc = hostctl::LoadDocument(Filename(scene.c_str()), &error);
    EXPECT_NE(doc, nullptr) << error;
    BaseObject* sweep = doc ? doc->GetFirstObject() : nullptr;
    EXPECT_NE(sweep, nullptr);
    if (sweep) {
      sweep->GetDataInstance()->SetLong(kOutputKind, output_kind);
      EXPECT_TRUE(hostctl::SaveDocument(doc, Filename(scene.c_str()), &error)) << error;
    }
    BaseDocument::Free(doc);
    loader.Unload();
  }

  TempDir dir_;
};

TEST_P(SweepSampleTest, TenPlacementsShowTheTwoPartsInTurn) {
  const std::string scene = Path("sweep.scene");
  const std::string obj = Path("sweep.obj");
  const HostRun sample = RunHost(dir_.path(), "sample sweep " + scene);
  ASSERT_EQ(sample.status, 0) << sample.err;
  SetOutputKind(scene, GetParam().output_kind);
  const HostRun eval = RunHost(dir_.path(), "eval " + scene + " --obj " + obj);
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

INSTANTIATE_TEST_SUITE_P(OutputKinds, SweepSampleTest,
                         ::testing::Values(OutputCase{"Instances", 300610}, OutputCase{"Copies", 300620}),
                         [](const ::testing::TestParamInfo<OutputCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
