// The registration phase: everything a module does at start-up stays in the
// registry's log, but once the host makes nodes, library lookups are only
// counted, so that a long run does not grow the log. Images that fail to load
// at start-up are noted: a plug-in left out for a damaged icon leaves no other
// trace.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>

#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hs_plugin.h"
#include "support/temp_dir.h"
#include "tiff_fixture.h"

namespace {

constexpr LONG kLookingGenerator = 1000701;
constexpr LONG kSetRange = static_cast<LONG>(offsetof(SplineControlLibrary, SetRange));
constexpr int kLookupsPerBuild = 3;

int g_builds = 0;

// Builds its output the way a generator with user curves does: every curve
// function reaches the host's library through a lookup of its own.
class LookingGenerator : public ObjectData {
 public:
  BaseObject* GetVirtualObjects(BaseObject*, HierarchyHelp*) override {
    ++g_builds;
    for (int i = 0; i < kLookupsPerBuild; ++i) CheckLib(LIBRARY_SPLINECONTROL, kSetRange, nullptr);
    return BaseObject::Alloc(HOST_OBJECT_NULL);
  }
};

class RegistryPhaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_builds = 0;
    ObjectPluginRecord rec;
    rec.info = OBJECT_GENERATOR;
    rec.alloc = []() -> NodeData* { return new LookingGenerator; };
    rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
    ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kLookingGenerator, "Looking", &rec, sizeof rec));
  }

  hostctl::SceneGuard scene_;
  hostctl::RegistryGuard registry_;
};

TEST_F(RegistryPhaseTest, LookupsAreLoggedUntilTheFirstNodeAndCountedAfter) {
  EXPECT_TRUE(hostctl::RegistrationOpen());
  ASSERT_NE(CheckLib(LIBRARY_SPLINECONTROL, kSetRange, nullptr), nullptr);
  EXPECT_EQ(hostctl::RegistryCalls().back().function, hostctl::RegistryFunction::kCheckLib);
  const size_t logged = hostctl::RegistryCalls().size();

  BaseObject* op = BaseObject::Alloc(kLookingGenerator);
  ASSERT_NE(op, nullptr);
  BaseObject::Free(op);
  EXPECT_FALSE(hostctl::RegistrationOpen());
  EXPECT_NE(CheckLib(LIBRARY_SPLINECONTROL, kSetRange, nullptr), nullptr);  // the answer is the same
  EXPECT_EQ(CheckLib(LIBRARY_SPLINECONTROL + 1, 0, nullptr), nullptr);
  EXPECT_EQ(hostctl::RegistryCalls().size(), logged);
  EXPECT_EQ(hostctl::LaterLibraryLookups(LIBRARY_SPLINECONTROL), 1);
  EXPECT_EQ(hostctl::LaterLibraryLookups(LIBRARY_SPLINECONTROL + 1), 1);

  // Registrations are logged whenever they come.
  HostLibrary lib;
  EXPECT_TRUE(InstallLibrary(1000702, &lib, 1, sizeof lib));
  EXPECT_EQ(hostctl::RegistryCalls().size(), logged + 1);

  hostctl::ClearRegistrations();
  EXPECT_TRUE(hostctl::RegistrationOpen());
  EXPECT_EQ(hostctl::LaterLibraryLookups(LIBRARY_SPLINECONTROL), 0);
}

// A generator rebuilt a thousand times leaves the log as it was after its
// first build; the lookups it made are all counted.
TEST_F(RegistryPhaseTest, ThousandEvaluationsLeaveTheLogAsAfterTheFirst) {
  hostctl::SceneFixture scene({hostctl::Obj("Gen", kLookingGenerator)});
  ASSERT_TRUE(scene.ok());
  const auto evaluate = [&]() {
    scene["Gen"]->SetDirty(DIRTYFLAGS_DATA);
    scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  };
  evaluate();
  const size_t logged = hostctl::RegistryCalls().size();
  const size_t capacity = hostctl::RegistryCalls().capacity();
  for (int i = 1; i < 1000; ++i) evaluate();
  ASSERT_EQ(g_builds, 1000);
  EXPECT_EQ(hostctl::RegistryCalls().size(), logged);
  EXPECT_EQ(hostctl::RegistryCalls().capacity(), capacity);
  EXPECT_EQ(hostctl::LaterLibraryLookups(LIBRARY_SPLINECONTROL), 1000 * kLookupsPerBuild);
}

class ResourceProblemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(WriteTestTiff(Path("good.tif"), 8, 8));
    std::ofstream(Path("damaged.tif")) << "II* not really an image";
  }
  std::string Path(const char* name) const { return (dir_.path() / name).string(); }
  LONG Init(const char* name) {
    BaseBitmap* bmp = BaseBitmap::Alloc();
    const LONG answer = bmp ? bmp->Init(Filename(Path(name).c_str())) : 0;
    BaseBitmap::Free(bmp);
    return answer;
  }

  hostctl::SceneGuard scene_;
  hostctl::RegistryGuard registry_;
  TempDir dir_;
};

TEST_F(ResourceProblemTest, ImagesThatFailWhileRegistrationIsOpenAreNoted) {
  EXPECT_EQ(Init("good.tif"), BITMAP_LOADED);
  EXPECT_EQ(Init("damaged.tif"), BITMAP_UNREADABLE);
  EXPECT_EQ(Init("missing.tif"), BITMAP_MISSING);
  const auto& problems = hostctl::ResourceProblems();
  ASSERT_EQ(problems.size(), 2U);
  EXPECT_EQ(problems[0].file, "damaged.tif");
  EXPECT_EQ(problems[0].reason, "damaged, or no TIFF image");
  EXPECT_EQ(problems[1].file, "missing.tif");
  EXPECT_EQ(problems[1].reason, "missing");

  // Once the host makes nodes, images are the documents' business.
  ObjectPluginRecord rec;
  rec.alloc = []() -> NodeData* { return new ObjectData; };
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, 1000703, "Any", &rec, sizeof rec));
  BaseObject* op = BaseObject::Alloc(1000703);
  ASSERT_NE(op, nullptr);
  BaseObject::Free(op);
  EXPECT_EQ(Init("damaged.tif"), BITMAP_UNREADABLE);
  EXPECT_EQ(hostctl::ResourceProblems().size(), 2U);
}

}  // namespace
