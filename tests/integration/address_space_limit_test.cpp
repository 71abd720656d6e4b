// `vantrel-host list` run under address-space limits stepped from too small
// to load the program up to enough for the whole list: wherever memory runs
// out (loading, registering, printing) the run ends with a status of its own,
// never by a signal, and what it leaves out of the list it reports.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "support/temp_dir.h"

namespace {

struct LimitedRun {
  bool signalled = false;
  int signal = 0;
  int status = -1;
  std::vector<std::string> out;  // stdout lines
  std::string err;
};

// `vantrel-host list` with its address space limited to `bytes`; its
// output goes through files in `dir`.
LimitedRun ListWithin(const std::filesystem::path& dir, std::uint64_t bytes) {
  const std::string out = (dir / "limited_stdout.txt").string();
  const std::string err = (dir / "limited_stderr.txt").string();
  const std::string program = VANTREL_HOST_PROGRAM;
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("list"), nullptr};
  LimitedRun run;
  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const rlimit limit{bytes, bytes};
    if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
      _exit(120);
    }
    execv(argv[0], argv);
    _exit(121);
  }
  if (child < 0) return run;
  int raw = 0;
  if (waitpid(child, &raw, 0) != child) return run;
  run.signalled = WIFSIGNALED(raw);
  run.signal = run.signalled ? WTERMSIG(raw) : 0;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(ReadText(out));
  for (std::string line; std::getline(lines, line);) run.out.push_back(line);
  run.err = ReadText(err);
  return run;
}

constexpr std::uint64_t kMiB = 1024 * 1024;

class AddressSpaceLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef VANTREL_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit here leaves";
#endif
    ASSERT_TRUE(dir_.ok());
  }

  // Checks one run: it ended by itself, and a list it printed is the whole
  // one or part of it with what is missing reported. True when it printed
  // the whole list.
  bool Check(const LimitedRun& run, std::uint64_t bytes, const std::vector<std::string>& whole) {
    SCOPED_TRACE("address space limited to " + std::to_string(bytes / 1024) + " KiB");
    EXPECT_FALSE(run.signalled) << "ended by signal " << run.signal << "\n" << run.err;
    // 127: the system's loader could not map the program's libraries.
    EXPECT_TRUE(run.status == 0 || run.status == 1 || run.status == 127) << run.status << "\n" << run.err;
    if (run.status != 0) return false;
    if (run.out == whole) return true;
    std::size_t at = 0;
    for (const std::string& line : run.out) {
      while (at < whole.size() && whole[at] != line) ++at;
      EXPECT_LT(at, whole.size()) << "a line of no whole list: " << line;
    }
    EXPECT_NE(run.err, "") << "plug-ins left out of the list without a word";
    return false;
  }

  TempDir dir_;
};

TEST_F(AddressSpaceLimitTest, NoRunEndsByASignalAndWhatIsLeftOutIsReported) {
  const HostRun unlimited = RunHost(dir_.path(), "list");
  ASSERT_EQ(unlimited.status, 0) << unlimited.err;
  ASSERT_FALSE(unlimited.out.empty());
  // In whole MiB up to the first limit that gives the whole list, then in
  // small steps over the last few MiB below it, where memory runs out while
  // the module registers.
  std::uint64_t whole_from = 0;
  for (std::uint64_t bytes = 4 * kMiB; bytes <= 512 * kMiB && whole_from == 0; bytes += kMiB) {
    if (Check(ListWithin(dir_.path(), bytes), bytes, unlimited.out)) whole_from = bytes;
    if (HasFailure()) return;
  }
  ASSERT_NE(whole_from, 0u) << "no limit up to 512 MiB gives the whole list";
  int refused = 0;
  for (std::uint64_t bytes = whole_from - 4 * kMiB; bytes < whole_from; bytes += 32 * 1024) {
    const LimitedRun run = ListWithin(dir_.path(), bytes);
    Check(run, bytes, unlimited.out);
    if (run.err.find("refused") != std::string::npos) ++refused;
    if (HasFailure()) return;
  }
  EXPECT_GT(refused, 0) << "no limit met a registration the host could not record";
}

}  // namespace
