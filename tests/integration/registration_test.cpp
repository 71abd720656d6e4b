// The built module's registrations, seen through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "host_run.h"
#include "hostctl/host.h"
#include "hostctl/module_loader.h"
#include "support/registration_table.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The build's module; its parent folder holds the res folder that ModuleCopyTest copies and
// ModuleStrings reads.
const fs::path kModule(VANTREL_MODULE_PATH);

// The module's own string table, to name the expected lines.
const GeResource& ModuleStrings() {
  // Loaded on the first call and kept for the whole test program, so every test compares against
  // the one table.
  static GeResource strings;
  if (!strings.IsLoaded()) strings.Init(Filename(kModule.parent_path().string().c_str()));
  return strings;
}

// Runs the host's `list` with stderr dropped and returns its stdout lines without their newline; a
// line longer than the 512-byte buffer comes back as several entries.
std::vector<std::string> HostListLines(const std::string& args) {
  const std::string cmd = std::string(VANTREL_HOST_PROGRAM) + " list " + args + " 2>/dev/null";
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  // When the host cannot be started the list is empty, which fails whatever the caller compares it
  // with.
  if (!p) return lines;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) {
    std::string line(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  // pclose gives the wait status, which is 0 only when the host exited with status 0.
  EXPECT_EQ(pclose(p), 0);
  return lines;
}

TEST(HostListTest, ShowsEveryRegistrationInTheFixedOrder) {
  const std::vector<std::string> lines = HostListLines("");
  EXPECT_EQ(lines, ExpectedRegistrationLines(ModuleStrings(), hostctl::kDefaultApiVersion));
  // 14 + 8 + 2 + 1 + 4 + 1 = 30.
  EXPECT_EQ(lines.size(), 30U);  // 14 objects, 8 tags, 2 commands, 1 scene hook, 4 headings, 1 library
}

TEST(HostListTest, OlderHostGetsTheOlderLibraryId) {
  // 12999 and 13000 lie on either side of the switch: 12999 still gets 1028589, 13000 gets
  // 1028590; the library line is the list's last.
  for (LONG version : {12999, 13000}) {
    const std::vector<std::string> lines = HostListLines("--api-version " + std::to_string(version));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), version <= 12999 ? "library 1028589" : "library 1028590");
  }
}

// A copy of the module folder (the module and its res folder) to take files away from.
class ModuleCopyTest : public ::testing::Test {
 protected:
  // The copy lets each test remove or damage resources without touching the build's own module
  // folder.
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    fs::copy_file(kModule, dir_.path() / kModule.filename());
    fs::copy(kModule.parent_path() / "res", dir_.path() / "res", fs::copy_options::recursive);
  }
  // Unloading here leaves no registrations for the next test, even when a test ends early on a
  // failed assertion.
  void TearDown() override { loader_.Unload(); }

  void Start() {
    // Loads the copy, not the build's module, so the files a test removed from the copy's res
    // folder count.
    ASSERT_TRUE(loader_.Load((dir_.path() / kModule.filename()).string())) << loader_.error();
    ASSERT_TRUE(loader_.Start()) << loader_.error();
  }
  bool Registered(LONG id) const { return hostctl::FindPlugin(id) != nullptr; }

  // Members are destroyed in reverse order: the loader goes first, then the folder, and the
  // registry guard last.
  hostctl::RegistryGuard registry_;
  TempDir dir_;
  hostctl::ModuleLoader loader_;
};

TEST_F(ModuleCopyTest, HelixWithoutItsSmallIconIsLeftOutButItsTagIsNot) {
  // Only the helix object 1028681 is lost, so 30 registrations become 29 while its tag 1028682
  // stays.
  fs::remove(dir_.path() / "res" / "sbmp_a0.tif");
  Start();
  EXPECT_FALSE(Registered(1028681));
  EXPECT_TRUE(Registered(1028682));
  EXPECT_EQ(hostctl::Registrations().size(), 29U);
}

TEST_F(ModuleCopyTest, BenderTagWithoutItsIconIsRegisteredWithoutIcon) {
  // The tag is still registered with a null icon, and the count stays 30; 1029380 keeps its icon.
  fs::remove(dir_.path() / "res" / "tbmp_x0.tif");
  Start();
  const hostctl::RegistryCall* tag = hostctl::FindPlugin(1029026);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->icon, nullptr);
  EXPECT_NE(hostctl::FindPlugin(1029380)->icon, nullptr);
  EXPECT_EQ(hostctl::Registrations().size(), 30U);
}

// `vantrel-host list` of the copy: its lines, and what it said on stderr.
struct ListRun {
  int status = -1;
  std::vector<std::string> lines;
  std::string err;
};

class DamagedResourceTest : public ModuleCopyTest {
 protected:
  ListRun List() const {
    // A separate host process lists the copy, so its stderr shows what the registration reported.
    const HostRun run = RunHost(dir_.path(), "list " + (dir_.path() / kModule.filename()).string());
    return {run.status, run.out, run.err};
  }
  // The list with the icon file `icon` of res/ damaged, which does not fail it.
  ListRun ListWithDamagedIcon(const char* icon) const {
    // Overwrites the icon with three bytes, too few to be a whole image.
    std::ofstream(dir_.path() / "res" / icon, std::ios::trunc) << "II*";
    const ListRun run = List();
    EXPECT_EQ(run.status, 0);
    return run;
  }
};

// The grid generator is left out, and the host says why, naming it.
TEST_F(DamagedResourceTest, BrokenDescriptionIsReportedWithTheIdItCost) {
  // The third line carries words after the type, and the host names that line and the id 1018163
  // it refused.
  std::ofstream(dir_.path() / "res" / "description" / "Oplug6_0.desc", std::ios::trunc)
      << "# a damaged copy\nDESCRIPTION Oplug6_0\n600200 LONG OUTPUT_TYPE extra words\n";
  const ListRun run = List();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.size(), 29U);
  EXPECT_EQ(run.err,
            "vantrel-host: registration of 1018163 refused: description file Oplug6_0.desc malformed at line 3\n");
}

TEST_F(DamagedResourceTest, BrokenIconIsReportedByItsFile) {
  const ListRun run = ListWithDamagedIcon("sbmp_a0.tif");
  EXPECT_EQ(run.lines.size(), 29U);
  EXPECT_EQ(run.err,
            "vantrel-host: resource sbmp_a0.tif could not be loaded: damaged, or no TIFF image; what asked for it "
            "was not registered\n");
}

// A tag goes on without its icon: the line names it once, with the file.
TEST_F(DamagedResourceTest, ATagWithoutItsBrokenIconIsNamedWithTheFile) {
  const ListRun run = ListWithDamagedIcon("tbmp_x0.tif");
  ASSERT_EQ(run.lines.size(), 30U);
  // rfind(prefix, 0) == 0 is a prefix test, picking the line that starts "tag 1029026 ".
  const auto tag = std::find_if(run.lines.begin(), run.lines.end(),
                                [](const std::string& line) { return line.rfind("tag 1029026 ", 0) == 0; });
  ASSERT_NE(tag, run.lines.end());
  // substr(12) drops the 12 characters "tag 1029026 ", so the message must quote the name exactly
  // as the list shows it.
  EXPECT_EQ(run.err, "vantrel-host: registration of 1029026 \"" + tag->substr(12) +
                         "\" has no icon: tbmp_x0.tif could not be loaded: damaged, or no TIFF image\n");
}

TEST_F(DamagedResourceTest, IntactResourcesSayNothing) {
  const ListRun run = List();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.size(), 30U);
  EXPECT_EQ(run.err, "");
}

TEST_F(ModuleCopyTest, GrowthAndMorphCreateNodesOfOneClass) {
  Start();
  hostctl::NodeDataPtr growth = hostctl::CreateNodeData(1029141);
  hostctl::NodeDataPtr morph = hostctl::CreateNodeData(1029143);
  ASSERT_NE(growth, nullptr);
  ASSERT_NE(morph, nullptr);
  const NodeData& growth_data = *growth;
  const NodeData& morph_data = *morph;
  // typeid of a dereferenced NodeData reference gives the dynamic type, so both ids must create
  // objects of the same derived class.
  EXPECT_EQ(typeid(growth_data), typeid(morph_data));
  EXPECT_NE(std::string(typeid(growth_data).name()).find("GroMo_EXPerimentSplit"), std::string::npos);
}

TEST_F(ModuleCopyTest, EverythingTheModuleTookGoesBackAtUnload) {
  // Taken before Start so that all the module's own allocations count against it.
  const auto before = hostctl::GetAllocStats();
  Start();
  {
    hostctl::NodeDataPtr node = hostctl::CreateNodeData(1029026);
    ASSERT_NE(node, nullptr);
  }
  loader_.Unload();
  EXPECT_TRUE(hostctl::Registrations().empty());
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
}

}  // namespace
