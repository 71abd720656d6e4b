// `vantrel-host eval --obj` ended by a signal while it writes a large export:
// whatever signal whose own action ends a program, the run ends by it as
// before, the OBJ file already there keeps its bytes and nothing it wrote is
// left beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/instance_levels_scene.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

constexpr char kOldObj[] = "an older export\n";

struct ExportSignal {
  const char* name;
  int signal;
};
void PrintTo(const ExportSignal& s, std::ostream* os) { *os << s.name; }

class ExportSignalTest : public ::testing::TestWithParam<ExportSignal> {
 protected:
  // One scene for every case: about 50 MB of OBJ text, long enough to be
  // under way when the signal comes.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    ASSERT_TRUE(dir_->ok());
    ASSERT_TRUE(instance_levels_scene::WriteLevelScene(18, dir_->path() / "levels.scene"));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(out_.ok());
    std::ofstream(Obj(), std::ios::binary) << kOldObj;
  }
  std::string Obj() const { return (out_.path() / "levels.obj").string(); }

  // Starts the export, what it prints thrown away and no core file written;
  // its process id, or -1.
  pid_t StartExport() const {
    const std::string program = VANTREL_HOST_PROGRAM;
    const std::string scene = (dir_->path() / "levels.scene").string();
    const std::string obj = Obj();
    const pid_t child = fork();
    if (child == 0) {
      // Only calls that are safe between fork and exec.
      const rlimit no_core{0, 0};
      const int nowhere = open("/dev/null", O_WRONLY);
      if (nowhere < 0 || dup2(nowhere, 1) < 0 || dup2(nowhere, 2) < 0 || setrlimit(RLIMIT_CORE, &no_core) != 0) {
        _exit(120);
      }
      execl(program.c_str(), program.c_str(), "eval", scene.c_str(), "--obj", obj.c_str(), static_cast<char*>(nullptr));
      _exit(121);
    }
    return child;
  }

  // Waits until the export's temporary is in the folder; false when the run
  // ended first.
  bool WaitForTemporary(pid_t child) const {
    while (out_.Names().size() < 2) {
      int raw = 0;
      if (waitpid(child, &raw, WNOHANG) != 0) return false;
      usleep(1000);
    }
    return true;
  }

  static TempDir* dir_;
  TempDir out_;
};

TempDir* ExportSignalTest::dir_ = nullptr;

TEST_P(ExportSignalTest, EndsTheRunAndLeavesNoTemporary) {
  const pid_t child = StartExport();
  ASSERT_GT(child, 0);
  ASSERT_TRUE(WaitForTemporary(child)) << "the export ended before its temporary was seen";
  ASSERT_EQ(kill(child, GetParam().signal), 0);
  int raw = 0;
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFSIGNALED(raw)) << "exited with status " << WEXITSTATUS(raw);
  EXPECT_EQ(WTERMSIG(raw), GetParam().signal);
  EXPECT_EQ(ReadFileBytes(Obj()), kOldObj);
  EXPECT_EQ(out_.Names(), std::vector<std::string>{"levels.obj"}) << "a temporary left";
}

// A sample of the ending signals, with and without a core file; the host
// tests go through every one.
INSTANTIATE_TEST_SUITE_P(Signals, ExportSignalTest,
                         ::testing::Values(ExportSignal{"Terminate", SIGTERM}, ExportSignal{"BrokenPipe", SIGPIPE},
                                           ExportSignal{"Quit", SIGQUIT}, ExportSignal{"User1", SIGUSR1},
                                           ExportSignal{"Alarm", SIGALRM}, ExportSignal{"FileSize", SIGXFSZ}),
                         ParamName());

}  // namespace
