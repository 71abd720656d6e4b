// The sample grid scene through the host program: written by `sample grid`,
// evaluated by `eval --obj`, and the OBJ file read back by a parser of the
// test's own and held against the objects the host evaluated.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "obj_reader.h"
#include "hostctl/module_loader.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "support/temp_dir.h"

namespace {

constexpr LONG kGridGenerator = 1018163;

// --- What the host evaluated, counted independently of the writer ---

// Every object in tree order as it shows after the pass: the grid generator
// stands for its output, inputs it consumed are left out.
void CountShown(const BaseObject* first, std::vector<Counts>& out) {
  for (const BaseObject* op = first; op; op = op->GetNext()) {
    if (hostctl::IsConsumed(*op)) continue;
    if (op->GetType() == kGridGenerator) {
      CountShown(op->GetCache(), out);
    } else {
      Counts c;
      if (op->GetType() == HOST_OBJECT_SPLINE || op->GetType() == HOST_OBJECT_POLYGON) {
        c.points = static_cast<const PointObject*>(op)->GetPointCount();
      }
      if (op->GetType() == HOST_OBJECT_POLYGON) c.polygons = static_cast<const PolygonObject*>(op)->GetPolygonCount();
      out.push_back(c);
    }
    CountShown(op->GetDown(), out);
  }
}

class GridSampleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  HostRun RunHost(const std::string& args) const { return ::RunHost(dir_.path(), args); }

  // Writes the sample and evaluates it with --obj; the evaluation's run.
  HostRun SampleAndExport() {
    const HostRun sample = RunHost("sample grid " + Path("grid.scene"));
    EXPECT_EQ(sample.status, 0) << sample.err;
    EXPECT_EQ(sample.err, "");
    EXPECT_TRUE(sample.out.empty());
    return RunHost("eval " + Path("grid.scene") + " --obj " + Path("grid.obj"));
  }

  // The sample evaluated in this process as the host program evaluates it.
  std::vector<Counts> EvaluatedHere() {
    hostctl::ModuleLoader loader;
    std::vector<Counts> shown;
    EXPECT_TRUE(loader.Load(VANTREL_MODULE_PATH) && loader.Start()) << loader.error();
    std::string error;
    BaseDocument* doc = hostctl::LoadDocument(Filename(Path("grid.scene").c_str()), &error);
    EXPECT_NE(doc, nullptr) << error;
    if (doc) {
      hostctl::OpenDocument(doc);
      doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
      CountShown(doc->GetFirstObject(), shown);
    }
    hostctl::CloseAllDocuments();
    loader.Unload();
    return shown;
  }

  TempDir dir_;
};

TEST_F(GridSampleTest, ObjHoldsWhatTheHostEvaluatedAndEvalPrintsAsBefore) {
  const HostRun run = SampleAndExport();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, RunHost("eval " + Path("grid.scene")).out);
  ASSERT_EQ(run.out.size(), 1u);
  EXPECT_EQ(run.out[0].rfind("\"Grid\" 1018163 ", 0), 0u) << run.out[0];

  const ObjFile obj = ParseObj(ReadText(Path("grid.obj")));
  EXPECT_EQ(obj.problems, std::vector<std::string>{});
  const std::vector<Counts> evaluated = EvaluatedHere();
  ASSERT_FALSE(evaluated.empty());
  EXPECT_EQ(obj.groups, evaluated);
}

// Only true once the grid generator builds its mesh: three rows of three
// points make four quads.
TEST_F(GridSampleTest, SampleGridGivesAMeshOfFourQuads) {
  const HostRun run = SampleAndExport();
  ASSERT_EQ(run.status, 0) << run.err;
  const ObjFile obj = ParseObj(ReadText(Path("grid.obj")));
  EXPECT_GE(obj.faces, 1);
  EXPECT_EQ(obj.groups, (std::vector<Counts>{{9, 4}}));
}

TEST_F(GridSampleTest, ObjThatCannotBeWrittenFailsAfterPrintingTheEvaluation) {
  ASSERT_EQ(RunHost("sample grid " + Path("grid.scene")).status, 0);
  const std::string target = Path("no-such-folder/grid.obj");
  const HostRun run = RunHost("eval " + Path("grid.scene") + " --obj " + target);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, RunHost("eval " + Path("grid.scene")).out);
  EXPECT_NE(run.err.find(target), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(GridSampleTest, SampleThatCannotBeWrittenFails) {
  const std::string target = Path("no-such-folder/grid.scene");
  const HostRun run = RunHost("sample grid " + target);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(target), std::string::npos) << run.err;
}

}  // namespace
