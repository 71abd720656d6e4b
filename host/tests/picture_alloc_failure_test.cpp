// The module's icon files read, and written as PNG, with each C-library
// allocation of that step failing in turn (a shim preloaded into a probe
// program, picture_alloc/): every run ends by itself, never by a signal,
// having done the whole step or naming memory as the reason it did not;
// never calling a file damaged or a picture unencodable for want of memory.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <cmath>

#include "file_replace.h"
#include "hostsdk/hs_bitmap.h"
#include "sound_samples.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

// How one probe run ended, and what it printed.
struct ProbeRun {
  int signal = 0;   // the signal that ended it, 0 when it exited
  int status = -1;  // its exit status
  std::string out;
};

struct IconCase {
  const char* name;
  const char* file;  // in the module's res/ folder
};

// One file of each size the module ships.
const IconCase kIcons[] = {{"SmallIcon", "sbmp_00.tif"}, {"Icon", "bbmp_00.tif"}, {"Picture", "info_bgd.tif"}};

#ifdef PICTURE_ALLOC_PROBE
std::string IconPath(const IconCase& icon) { return std::string(VANTREL_ICON_DIR) + "/" + icon.file; }

// Runs the probe with `args` and the shim preloaded, failing allocation
// `fail_at` of the probe's step (0: none).
ProbeRun RunPictureProbe(std::vector<std::string> args, long fail_at) {
  std::vector<std::string> env{std::string("LD_PRELOAD=") + PICTURE_ALLOC_SHIM,
                               "PICTURE_ALLOC_FAIL_AT=" + std::to_string(fail_at)};
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  args.insert(args.begin(), PICTURE_ALLOC_PROBE);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ProbeRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int raw = 0;
  if (spawned != 0 || waitpid(child, &raw, 0) != child) return run;
  run.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// A decode's printout: the bitmap's answer, the allocations the shim saw, a
// checksum of the pixels read.
struct Decoded {
  long answer = -1;
  long allocations = -1;
  unsigned long long checksum = 0;
};

Decoded ReadDecoded(const ProbeRun& run) {
  Decoded d;
  std::istringstream(run.out) >> d.answer >> d.allocations >> d.checksum;
  return d;
}

// Runs the probe with `args` whole, then with each of its allocations failing
// in turn: no run ends by a signal, and each answers `loaded` with the whole
// run's checksum (nothing read in part) or `no_memory`, which some run must
// meet (`what` names the step it reached).
void ExpectWholeOrOutOfMemory(const std::vector<std::string>& args, long loaded, long no_memory, const char* what) {
  const Decoded whole = ReadDecoded(RunPictureProbe(args, 0));
  ASSERT_EQ(whole.answer, loaded);
  ASSERT_GT(whole.allocations, 0) << "the shim was not preloaded: nothing was walked";
  int out_of_memory = 0;
  for (long at = 1; at <= whole.allocations; ++at) {
    SCOPED_TRACE("allocation " + std::to_string(at) + " of " + std::to_string(whole.allocations));
    const ProbeRun run = RunPictureProbe(args, at);
    ASSERT_EQ(run.signal, 0);
    ASSERT_EQ(run.status, 0);
    const Decoded got = ReadDecoded(run);
    if (got.answer == loaded) {
      EXPECT_EQ(got.checksum, whole.checksum) << "read in part";
    } else {
      EXPECT_EQ(got.answer, no_memory);
      ++out_of_memory;
    }
  }
  EXPECT_GT(out_of_memory, 0) << "no failing allocation reached the " << what;
}

// An encoding's printout: the allocations the shim saw, and the error line.
struct Encoded {
  long allocations = -1;
  std::string error;
};

Encoded ReadEncoded(const ProbeRun& run) {
  Encoded e;
  std::istringstream lines(run.out);
  std::string count;
  std::getline(lines, count);
  std::getline(lines, e.error);
  e.allocations = count.empty() ? -1 : std::stol(count);
  return e;
}
#endif

class PictureAllocFailureTest : public ::testing::TestWithParam<IconCase> {
 protected:
  void SetUp() override {
#ifndef PICTURE_ALLOC_PROBE
    GTEST_SKIP() << "the sanitizer's allocator comes before any preloaded one: no C-library allocation of a "
                    "picture's reading or writing could be made to fail here";
#endif
  }
};

TEST_P(PictureAllocFailureTest, TiffReadWholeOrOutOfMemory) {
#ifdef PICTURE_ALLOC_PROBE
  ExpectWholeOrOutOfMemory({"decode", IconPath(GetParam())}, BITMAP_LOADED, BITMAP_OUT_OF_MEMORY, "decode");
#endif
}

TEST_P(PictureAllocFailureTest, PngWrittenWholeOrOutOfMemory) {
#ifdef PICTURE_ALLOC_PROBE
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string tiff = IconPath(GetParam());
  const std::filesystem::path png = dir.path() / "icon.png";
  const Encoded whole = ReadEncoded(RunPictureProbe({"encode", tiff, png.string()}, 0));
  ASSERT_EQ(whole.error, "");
  ASSERT_GT(whole.allocations, 0) << "the shim was not preloaded: nothing was walked";
  const std::string written = ReadFileBytes(png);
  const std::string old = "the file as it was";
  int out_of_memory = 0;
  for (long at = 1; at <= whole.allocations; ++at) {
    SCOPED_TRACE("allocation " + std::to_string(at) + " of " + std::to_string(whole.allocations));
    std::ofstream(png, std::ios::binary | std::ios::trunc) << old;
    const ProbeRun run = RunPictureProbe({"encode", tiff, png.string()}, at);
    ASSERT_EQ(run.signal, 0);
    ASSERT_EQ(run.status, 0);
    const Encoded encoded = ReadEncoded(run);
    if (encoded.error.empty()) {
      EXPECT_EQ(ReadFileBytes(png), written);
      continue;
    }
    EXPECT_EQ(ReadFileBytes(png), old);
    EXPECT_TRUE(encoded.error.ends_with("out of memory")) << encoded.error;
    ++out_of_memory;
  }
  EXPECT_GT(out_of_memory, 0) << "no failing allocation reached the writing";
#endif
}

INSTANTIATE_TEST_SUITE_P(Icons, PictureAllocFailureTest, ::testing::ValuesIn(kIcons), ParamName());

#ifdef PICTURE_ALLOC_PROBE
// A sound file as the sound sample writes it: two seconds of a 16-bit mono
// tone at 44.1 kHz, a format and a data chunk.
bool WriteSampleWav(const std::string& path) {
  hostimpl::SoundSamples tone;
  if (!hostimpl::MakeSilentSamples(88200, 1, 16, 44100, &tone)) return false;
  for (LONG i = 0; i < tone.frames; ++i) {
    tone.Set16(i, 0, static_cast<WORD>(std::lround(12000.0 * std::sin(i * 0.0627))));
  }
  hostimpl::ReplaceFailure failure;
  return hostimpl::SaveWavFile(path, tone, failure);
}
#endif

// libsndfile loses the table of a header's chunks when its allocation is
// refused and then writes the next chunk through it: every load must end by
// itself, with the whole sound or naming memory.
TEST(SoundAllocFailureTest, WavLoadedWholeOrOutOfMemory) {
#ifndef PICTURE_ALLOC_PROBE
  GTEST_SKIP() << "the sanitizer's allocator comes before any preloaded one: no C-library allocation of a "
                  "sound's loading could be made to fail here";
#else
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string wav = (dir.path() / "sound.wav").string();
  ASSERT_TRUE(WriteSampleWav(wav));
  ExpectWholeOrOutOfMemory({"sound", wav}, static_cast<long>(hostimpl::SoundLoad::kLoaded),
                           static_cast<long>(hostimpl::SoundLoad::kNoMemory), "load");
#endif
}

}  // namespace
