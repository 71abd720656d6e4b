// The host program evaluating saved documents with the built module.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "host_run.h"
#include "hostctl/module_loader.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

class EvalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(loader_.Load(VANTREL_MODULE_PATH)) << loader_.error();
    ASSERT_TRUE(loader_.Start()) << loader_.error();
  }
  void TearDown() override {
    hostctl::CloseAllDocuments();
    loader_.Unload();
  }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  // Saves the document made of `top` under `name`.
  void SaveScene(const std::vector<hostctl::ObjectSpec>& top, const std::string& name) {
    hostctl::SceneFixture scene(top, false);
    ASSERT_TRUE(scene.ok());
    std::string error;
    ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), Filename(Path(name).c_str()), &error)) << error;
  }

  HostRun RunHost(const std::string& args) const { return ::RunHost(dir_.path(), args); }

  TempDir dir_;
  hostctl::ModuleLoader loader_;
};

TEST_F(EvalTest, PrintsOneLinePerShownGeneratorWithItsOutput) {
  SaveScene({hostctl::Obj("Grid \"A\"", 1018163).Children({hostctl::Obj("In")}),
             hostctl::Obj("Plain").Children({hostctl::Obj("List", 1028534)}),
             hostctl::Obj("Helper", 1024320)},
            "scene.vsc");
  const HostRun run = RunHost("eval " + Path("scene.vsc") + " --frame 12");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::regex line(R"(^("(?:[^"\\]|\\.)*") (\d+) (none|null children=\d+|spline points=\d+ segments=\d+|)"
                        R"(polygon points=\d+|object type=\d+)$)");
  std::vector<std::string> shown;
  for (const std::string& l : run.out) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    shown.push_back(m[1].str() + " " + m[2].str());
  }
  // Plain objects and the hidden helper are no generators.
  EXPECT_EQ(shown, (std::vector<std::string>{R"("Grid \"A\"" 1018163)", R"("List" 1028534)"}));
}

struct BadFileCase {
  const char* name;
  std::string content;  // empty: no file at all
  const char* message;
};

class EvalBadFileTest : public EvalTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(EvalBadFileTest, ReportsTheProblemOnStderrWithAFailingStatus) {
  if (!GetParam().content.empty()) std::ofstream(Path("bad.vsc"), std::ios::binary) << GetParam().content;
  const HostRun run = RunHost("eval " + Path("bad.vsc"));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("bad.vsc: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Files, EvalBadFileTest,
                         ::testing::Values(BadFileCase{"Missing", "", "could not be opened"},
                                           BadFileCase{"NoSceneFile", "hello, world", "not a scene file"}),
                         ParamName());

TEST_F(EvalTest, TruncatedFileAndUnregisteredPluginAreReported) {
  SaveScene({hostctl::Obj("Grid", 1018163)}, "scene.vsc");
  const std::string whole = ReadText(Path("scene.vsc"));
  std::ofstream(Path("cut.vsc"), std::ios::binary) << whole.substr(0, whole.size() - 3);
  HostRun run = RunHost("eval " + Path("cut.vsc"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("truncated"), std::string::npos) << run.err;

  // A plug-in that only this process knows.
  ObjectPluginRecord rec;
  rec.alloc = []() -> NodeData* { return new ObjectData; };
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, 1000901, "Foreign", &rec, sizeof rec));
  SaveScene({hostctl::Obj("Foreign", 1000901)}, "foreign.vsc");
  run = RunHost("eval " + Path("foreign.vsc"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("1000901"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("registered plug-in"), std::string::npos) << run.err;
}

TEST_F(EvalTest, WrongArgumentsShowTheUsage) {
  for (const char* args : {"", "--frame 1", "x.vsc --frame", "x.vsc --frame abc", "x.vsc y.vsc"}) {
    const HostRun run = RunHost(std::string("eval ") + args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("vantrel-host eval FILE [--frame N]"), std::string::npos) << args;
  }
}

}  // namespace
