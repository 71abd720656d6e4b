// `vantrel-host list` run under address-space limits stepped from too small
// to load the program up to enough for the whole list: wherever memory runs
// out (loading, registering, printing) the run ends with a status of its own,
// never by a signal, and what it leaves out of the list it reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host_run.h"
#include "support/temp_dir.h"

namespace {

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
  bool Check(const LimitedHostRun& run, std::uint64_t bytes, const std::vector<std::string>& whole) {
    SCOPED_TRACE("address space limited to " + std::to_string(bytes / 1024) + " KiB");
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.err;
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
    if (Check(RunHostWithin(dir_.path(), "list", bytes), bytes, unlimited.out)) whole_from = bytes;
    if (HasFailure()) return;
  }
  ASSERT_NE(whole_from, 0u) << "no limit up to 512 MiB gives the whole list";
  int refused = 0;
  for (std::uint64_t bytes = whole_from - 4 * kMiB; bytes < whole_from; bytes += 32 * 1024) {
    const LimitedHostRun run = RunHostWithin(dir_.path(), "list", bytes);
    Check(run, bytes, unlimited.out);
    if (run.err.find("refused") != std::string::npos) ++refused;
    if (HasFailure()) return;
  }
  EXPECT_GT(refused, 0) << "no limit met a registration the host could not record";
}

// Just above the smallest limit the program starts under, the dynamic loader
// finds no room for the module's segments: the run names memory, never the
// loader's own words for it ("failed to map segment from shared object").
TEST_F(AddressSpaceLimitTest, AModuleWithoutRoomToLoadNamesMemory) {
  // 127: the system's loader could not map the program's own libraries.
  std::uint64_t fails = 4 * kMiB;
  std::uint64_t starts = 512 * kMiB;
  while (starts - fails > 64 * 1024) {
    const std::uint64_t middle = (fails + starts) / 2;
    (RunHostWithin(dir_.path(), "list", middle).status == 127 ? fails : starts) = middle;
  }
  const std::string line = "vantrel-host: cannot load module ";
  const std::string memory = "/vantrel.so: out of memory\n";
  int not_loaded = 0;
  for (std::uint64_t bytes = fails; bytes < starts + 2 * kMiB; bytes += 16 * 1024) {
    SCOPED_TRACE("address space limited to " + std::to_string(bytes / 1024) + " KiB");
    const LimitedHostRun run = RunHostWithin(dir_.path(), "list", bytes);
    EXPECT_EQ(run.signal, 0) << run.err;
    if (run.err.find(line) == std::string::npos) continue;
    ++not_loaded;
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with(line) && run.err.ends_with(memory)) << run.err;
  }
  EXPECT_GT(not_loaded, 0) << "no limit left the module without room to load";
}

}  // namespace
