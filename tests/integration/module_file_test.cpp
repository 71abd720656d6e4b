// The module file the host program is named: anything but a regular file, and
// a file shorter than its own headers say, is refused with one line naming
// it (never a hang on a FIFO, never SIGBUS in the dynamic loader); a name
// without a slash is a file in the working folder; a module whose resource
// folder is missing is named with that folder.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host_run.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The exit status of a run ended by `timeout -s KILL`.
constexpr int kKilledStatus = 128 + SIGKILL;

// Runs the host program with `args` in the working folder `dir`. A run that
// waits for `seconds` (a FIFO opened for reading, say) is ended, so that a
// hang fails its case instead of stopping the suite.
HostRun RunHostIn(const fs::path& dir, const std::string& args, int seconds = 60) {
  const std::string command = "cd '" + dir.string() + "' && timeout -s KILL " + std::to_string(seconds) + " " +
                              VANTREL_HOST_PROGRAM + " " + args + " >stdout.txt 2>stderr.txt";
  HostRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(ReadText(dir / "stdout.txt"));
  for (std::string line; std::getline(lines, line);) run.out.push_back(line);
  run.err = ReadText(dir / "stderr.txt");
  return run;
}

// The first `length` bytes of the built module, as `name` in `dir`.
void WriteCutModule(const fs::path& dir, const std::string& name, std::uintmax_t length) {
  std::ifstream in(VANTREL_MODULE_PATH, std::ios::binary);
  std::string bytes(length, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(length));
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

fs::path BuiltResources() { return fs::path(VANTREL_MODULE_PATH).parent_path() / "res"; }

class ModuleFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  // A copy of the built module beside a link to its resources.
  void CopyModuleWithResources(const std::string& name) {
    fs::copy_file(VANTREL_MODULE_PATH, dir_.path() / name);
    fs::create_directory_symlink(BuiltResources(), dir_.path() / "res");
  }
  TempDir dir_;
};

// Nothing ever writes to the FIFO: an open that waits for a writer waits for
// good, and the bound, far above what the refusal takes, ends it.
TEST_F(ModuleFileTest, AFifoIsRefusedAtOnce) {
  constexpr int kBoundSeconds = 5;
  ASSERT_EQ(mkfifo((dir_.path() / "fifo.so").c_str(), 0600), 0);
  const HostRun run = RunHostIn(dir_.path(), "list ./fifo.so", kBoundSeconds);
  ASSERT_NE(run.status, kKilledStatus) << "still waiting on the FIFO after " << kBoundSeconds << " s";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: cannot load module ./fifo.so: it is a FIFO, not a regular file\n");
}

TEST_F(ModuleFileTest, AFolderIsRefused) {
  fs::create_directory(dir_.path() / "folder.so");
  const HostRun run = RunHostIn(dir_.path(), "list ./folder.so");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: cannot load module ./folder.so: it is a directory, not a regular file\n");
}

// A module named without a slash is the file of that name in the working
// folder, not one the dynamic loader would search its library path for.
TEST_F(ModuleFileTest, ANameWithoutASlashIsAFileInTheWorkingFolder) {
  CopyModuleWithResources("copy.so");
  const HostRun run = RunHostIn(dir_.path(), "list copy.so");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(run.out.empty());
}

TEST_F(ModuleFileTest, AModuleWithoutItsResourceFolderNamesTheFolder) {
  fs::copy_file(VANTREL_MODULE_PATH, dir_.path() / "vantrel.so");
  const HostRun run = RunHostIn(dir_.path(), "list ./vantrel.so");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: module could not load its resources: its resource folder ./res is missing\n");
}

struct ModuleCutCase {
  const char* name;
  std::uintmax_t length;  // 0: the whole module but its last byte
};

class CutModuleTest : public ModuleFileTest, public ::testing::WithParamInterface<ModuleCutCase> {};

// Cut anywhere, the file holds less than its program or section headers
// name: the dynamic loader would map pages past its end.
TEST_P(CutModuleTest, IsRefusedWithOneLineNamingIt) {
  const std::uintmax_t whole = fs::file_size(VANTREL_MODULE_PATH);
  const std::uintmax_t length = GetParam().length ? GetParam().length : whole - 1;
  ASSERT_LT(length, whole);
  WriteCutModule(dir_.path(), "cut.so", length);
  const HostRun run = RunHostIn(dir_.path(), "list ./cut.so");
  EXPECT_EQ(run.status, 1);
  const std::string start = "vantrel-host: cannot load module ./cut.so: it is cut short: its headers describe ";
  EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
  const std::string end = " bytes, the file holds " + std::to_string(length) + "\n";
  ASSERT_GE(run.err.size(), end.size()) << run.err;
  EXPECT_EQ(run.err.substr(run.err.size() - end.size()), end) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Lengths, CutModuleTest,
                         ::testing::Values(ModuleCutCase{"HeaderAlone", 64}, ModuleCutCase{"First5000Bytes", 5000},
                                           ModuleCutCase{"First70000Bytes", 70000}, ModuleCutCase{"First200000Bytes", 200000},
                                           ModuleCutCase{"AllButTheLastByte", 0}),
                         ParamName());

}  // namespace
