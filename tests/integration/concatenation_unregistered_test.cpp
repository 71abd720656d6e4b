// The concatenation generator and its sound tag are carried by the module but
// never registered: the host does not list them and cannot load a scene that
// names them.
#include <gtest/gtest.h>

#include <string>

#include "host_run.h"
#include "started_module.h"
#include "hostctl/module_loader.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr LONG kConcatenation = 1018442;
constexpr LONG kConcatenationTag = 1028516;

using UnregisteredConcatenationTest = StartedModuleTest;

TEST_F(UnregisteredConcatenationTest, HostListLeavesTheGeneratorAndItsTagOut) {
  const HostRun run = RunHost(dir_.path(), "list");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.out.empty());
  for (const std::string& line : run.out) {
    EXPECT_EQ(line.find(std::to_string(kConcatenation)), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(kConcatenationTag)), std::string::npos) << line;
  }
}

TEST_F(UnregisteredConcatenationTest, SceneNamingTheGeneratorFailsToLoadWithTheReason) {
  // Only this process knows the type, so that it can write the scene.
  ObjectPluginRecord rec;
  rec.alloc = []() -> NodeData* { return new ObjectData; };
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kConcatenation, "Stand-in", &rec, sizeof rec));
  {
    hostctl::SceneFixture scene({hostctl::Obj("Concatenation", kConcatenation)}, false);
    ASSERT_TRUE(scene.ok());
    std::string error;
    ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), Filename(Path("concat.vsc").c_str()), &error)) << error;
  }
  const HostRun run = RunHost(dir_.path(), "eval " + Path("concat.vsc"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(std::to_string(kConcatenation)), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("registered plug-in"), std::string::npos) << run.err;
}

}  // namespace
