// The band filter's default chunk size, read from the module's string table
// once it yields a number and kept from then on. Being kept process-wide,
// each case runs in a process of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"

namespace {

using param_print::PrintTo;

struct ChunkSizeCase {
  std::string name;
  const char* first_strings;  // nullptr: no string table yet
  const char* second_strings;
  LONG first_size;
  LONG second_size;
};

LONG DefaultChunkSize() {
  return SoundVarTag_EvalSoundData_FilterSettings::
      get_default_filter_chunksize_called_from_SoundVarTag_EvalSoundData_FilterSettings();
}

// Reads the size, changes the string table and reads it again.
std::pair<LONG, LONG> SizesBeforeAndAfterTheChange(const ChunkSizeCase& c) {
  ModuleStateGuard state;
  ModuleFolder folder;
  if (c.first_strings) {
    folder.WriteStrings(c.first_strings);
    folder.Activate();
  }
  const LONG first = DefaultChunkSize();
  folder.WriteStrings(c.second_strings);
  folder.Activate();
  return {first, DefaultChunkSize()};
}

// Writes both sizes to stderr for the parent to compare. The folder is gone
// by then: the process ends without running what is still in scope.
[[noreturn]] void ReadTwice(const ChunkSizeCase& c) {
  const auto [first, second] = SizesBeforeAndAfterTheChange(c);
  std::fprintf(stderr, "sizes %d %d\n", static_cast<int>(first), static_cast<int>(second));
  std::fflush(stderr);
  std::_Exit(0);
}

class ChunkSizeStringDeathTest : public ::testing::TestWithParam<ChunkSizeCase> {};

TEST_P(ChunkSizeStringDeathTest, FirstNumberReadIsKept) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const ChunkSizeCase& c = GetParam();
  const std::string expected =
      "sizes " + std::to_string(c.first_size) + " " + std::to_string(c.second_size) + "\n";
  EXPECT_EXIT(ReadTwice(c), ::testing::ExitedWithCode(0), "^" + expected + "$");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ChunkSizeStringDeathTest,
    ::testing::Values(ChunkSizeCase{"NumberReadIsKeptWhenTheStringChanges", "470310 (2048)\n", "470310 (8192)\n",
                                    2048, 2048},
                      ChunkSizeCase{"WithoutAStringTableTheDefaultServesUnkept", nullptr, "470310 (2048)\n", 4096,
                                    2048},
                      ChunkSizeCase{"StringWithoutANumberGivesTheDefaultUnkept", "470310 (none)\n",
                                    "470310 (1024)\n", 4096, 1024},
                      ChunkSizeCase{"MissingStringGivesTheDefaultUnkept", "10007 Sweep\n", "470310 (512)\n", 4096,
                                    512}),
    ParamName());

}  // namespace
