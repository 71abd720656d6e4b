// `vantrel-host soundview`: a sound loaded into the sweep sample's tag and
// the tag's two panel pictures written as one PNG file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host_run.h"
#include "support/param_name.h"
#include "support/png_read.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace soundview_test {

// The waveform picture above the result display, at scale 1.
constexpr std::uint32_t kWidth = 216;
constexpr std::uint32_t kWaveHeight = 17;
constexpr std::uint32_t kHeight = kWaveHeight + 72;

class SoundViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_EQ(Run("sample sweep " + Path("sweep.scene")).status, 0);
    // One second of silence, then one second of a 440 Hz tone at half scale.
    std::vector<int> samples(88200, 0);
    for (size_t i = 44100; i < samples.size(); ++i) {
      samples[i] = Full16(static_cast<int>(16000.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / 44100.0)));
    }
    ASSERT_TRUE(WriteSoundFile(Path("tone.wav"), {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, samples));
    // Sound names that are no file.
    ASSERT_TRUE(std::filesystem::create_directory(Path("folder.wav")));
    ASSERT_EQ(::mkfifo(Path("pipe.wav").c_str(), 0600), 0);
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  HostRun Run(const std::string& args) const { return RunHost(dir_.path(), args); }
  HostRun View(const std::string& out, const std::string& more) const {
    return Run("soundview " + Path("sweep.scene") + " Sweep " + Path("tone.wav") + " --png " + Path(out) + " " + more);
  }

  TempDir dir_;
};

// The pixels of rows [from, to) of a picture.
std::vector<std::uint32_t> Rows(const PngPicture& png, std::uint32_t from, std::uint32_t to) {
  return {png.pixels.begin() + from * png.width, png.pixels.begin() + to * png.width};
}

TEST_F(SoundViewTest, WritesBothPicturesEnlargedAndTheResultFollowsTheFrame) {
  const HostRun quiet = View("quiet.png", "--frame 15");
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  const HostRun loud = View("loud.png", "--frame 45");
  ASSERT_EQ(loud.status, 0) << loud.err;
  const PngPicture a = ReadPng(Path("quiet.png"));
  const PngPicture b = ReadPng(Path("loud.png"));
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.width, 4 * kWidth);
  EXPECT_EQ(a.height, 4 * kHeight);
  EXPECT_EQ(b.width, a.width);
  EXPECT_EQ(b.height, a.height);
  // Right of the narrower waveform picture the canvas stays transparent.
  EXPECT_EQ(a.At(4 * kWidth - 1, 0) & 0xFF, 0u);

  // The result display shows the sound's value around the frame: silence at
  // frame 15, the tone at frame 45.
  EXPECT_NE(Rows(a, 4 * kWaveHeight, a.height), Rows(b, 4 * kWaveHeight, b.height));
}

TEST_F(SoundViewTest, ScaleOneGivesThePicturesNaturalSize) {
  const HostRun run = View("one.png", "--scale 1");
  ASSERT_EQ(run.status, 0) << run.err;
  const PngPicture png = ReadPng(Path("one.png"));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, kWidth);
  EXPECT_EQ(png.height, kHeight);
}

// Every generator kind of the samples that has a sound tag gets its own
// through the button of its panel, found by the host in what the module
// registered, and the tag's pictures are written.
struct SoundViewGeneratorCase {
  const char* name;
  const char* sample;
  const char* generator;
};

class SoundViewGeneratorTest : public SoundViewTest, public ::testing::WithParamInterface<SoundViewGeneratorCase> {};

TEST_P(SoundViewGeneratorTest, GivesTheGeneratorItsOwnTagAndWritesItsPictures) {
  const SoundViewGeneratorCase& c = GetParam();
  const std::string scene = Path(std::string(c.sample) + ".scene");
  ASSERT_EQ(Run(std::string("sample ") + c.sample + " " + scene).status, 0);
  const HostRun run = Run("soundview " + scene + " " + c.generator + " " + Path("tone.wav") + " --png " +
                          Path("out.png") + " --scale 1");
  ASSERT_EQ(run.status, 0) << run.err;
  const PngPicture png = ReadPng(Path("out.png"));
  ASSERT_TRUE(png.ok);
  EXPECT_GT(png.width, 0u);
  EXPECT_GT(png.height, 0u);
}

INSTANTIATE_TEST_SUITE_P(Generators, SoundViewGeneratorTest,
                         ::testing::Values(SoundViewGeneratorCase{"Sweep", "sweep", "Sweep"},
                                           SoundViewGeneratorCase{"Growth", "growth", "Grow"},
                                           SoundViewGeneratorCase{"Morph", "growth", "Morph"},
                                           SoundViewGeneratorCase{"Mixing", "mix", "Mix"},
                                           SoundViewGeneratorCase{"Helix", "helix", "Helix"},
                                           SoundViewGeneratorCase{"Tween", "tween", "Tween"}),
                         ParamName());

struct SoundViewFailureCase {
  const char* name;
  const char* generator;
  const char* sound;  // in the test's folder
  const char* out;
  const char* reason;
};

class SoundViewFailureTest : public SoundViewTest, public ::testing::WithParamInterface<SoundViewFailureCase> {};

TEST_P(SoundViewFailureTest, IsReportedWithExitStatusOne) {
  const SoundViewFailureCase& c = GetParam();
  const HostRun run =
      Run("soundview " + Path("sweep.scene") + " " + c.generator + " " + Path(c.sound) + " --png " + Path(c.out));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SoundViewFailureTest,
    ::testing::Values(SoundViewFailureCase{"NoSuchObject", "Nobody", "tone.wav", "x.png",
                                           "sweep.scene: no object is named \"Nobody\"\n"},
                      SoundViewFailureCase{"ObjectWithoutSoundTag", "Path", "tone.wav", "x.png",
                                           "sweep.scene: \"Path\" takes no sound tag\n"},
                      SoundViewFailureCase{"SoundThatDoesNotExist", "Sweep", "missing.wav", "x.png",
                                           "missing.wav could not be opened: No such file or directory\n"},
                      SoundViewFailureCase{"SoundThatIsAFolder", "Sweep", "folder.wav", "x.png",
                                           "folder.wav is a directory, not a regular file\n"},
                      SoundViewFailureCase{"SoundThatIsAFifo", "Sweep", "pipe.wav", "x.png",
                                           "pipe.wav is a FIFO, not a regular file\n"},
                      SoundViewFailureCase{"SoundThatDoesNotLoad", "Sweep", "sweep.scene", "x.png", "did not load it"},
                      SoundViewFailureCase{"OutputThatCannotBeWritten", "Sweep", "tone.wav", "no/such/dir/x.png",
                                           "x.png could not be written: No such file or directory\n"}),
    ParamName());

// An OUT that is the scene or the sound (by any path) is refused before
// anything is written: the file stays byte for byte.
struct SoundViewInputCase {
  const char* name;
  const char* input;  // in the test's folder
  bool through_link;
  const char* what;
};

class SoundViewInputTest : public SoundViewTest, public ::testing::WithParamInterface<SoundViewInputCase> {};

TEST_P(SoundViewInputTest, AnOutputThatIsAnInputIsRefused) {
  const SoundViewInputCase& c = GetParam();
  const std::string before = ReadText(Path(c.input));
  std::string out = Path(c.input);
  if (c.through_link) {
    std::filesystem::create_symlink(out, Path("pointing.png"));
    out = Path("pointing.png");
  }
  const HostRun run =
      Run("soundview " + Path("sweep.scene") + " Sweep " + Path("tone.wav") + " --png " + out + " --scale 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: " + out + " is the " + c.what + " itself; it is not overwritten\n");
  EXPECT_EQ(ReadText(Path(c.input)), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SoundViewInputTest,
                         ::testing::Values(SoundViewInputCase{"Scene", "sweep.scene", false, "scene file"},
                                           SoundViewInputCase{"SceneThroughALink", "sweep.scene", true, "scene file"},
                                           SoundViewInputCase{"Sound", "tone.wav", false, "sound file"},
                                           SoundViewInputCase{"SoundThroughALink", "tone.wav", true, "sound file"}),
                         ParamName());

// The largest scale depends on the picture: one beyond it is a wrong command
// line like any other, with the range it has.
TEST_F(SoundViewTest, AScaleBeyondWhatThePictureTakesIsAWrongCommandLine) {
  const HostRun run = View("big.png", "--scale 1000000");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "vantrel-host: --scale 1000000 is outside 1..18 (see vantrel-host --help)\n");
  EXPECT_FALSE(std::filesystem::exists(Path("big.png")));
  EXPECT_EQ(View("largest.png", "--scale 18").status, 0);
}

// The host program under an address-space limit raised step by step until it
// writes the sound sample's pictures: a run whose sound tag could not load
// the sample's own WAV file says that memory ran out, never that the file is
// no sound. The limit climbs by a megabyte until a run gets as far as the
// sound, then from a megabyte below by 64 KB: the loads that run out of
// memory lie within a few hundred kilobytes. The sanitizers
// reserve far more address space than any such limit leaves.
#ifndef VANTREL_SANITIZED_BUILD
TEST_F(SoundViewTest, UnderAMemoryLimitAFailedLoadNamesMemory) {
  ASSERT_EQ(Run("sample sound " + Path("sound.scene")).status, 0);
  const std::string view =
      "soundview " + Path("sound.scene") + " Sweep " + Path("sound.wav") + " --png " + Path("view.png");
  const auto run_under = [&](long kilobytes, std::string& err) {
    const LimitedHostRun run = RunHostWithin(dir_.path(), view, static_cast<std::uint64_t>(kilobytes) * 1024);
    err = run.err;
    return run.status == 0;
  };
  // Lower limits end the program before it reaches the sound: its libraries,
  // the module or the scene do not load.
  const auto reached_the_sound = [&](const std::string& err) {
    return err.find(Path("sound.wav")) != std::string::npos || err.find(Path("view.png")) != std::string::npos;
  };
  long kilobytes = 8 * 1024;
  std::string err;
  bool written = false;
  for (; kilobytes <= 512 * 1024; kilobytes += 1024) {
    written = run_under(kilobytes, err);
    if (written || reached_the_sound(err)) break;
  }
  int memory_said = 0;
  written = false;
  for (long fine = kilobytes - 1024; fine <= kilobytes + 4096 && !written; fine += 64) {
    written = run_under(fine, err);
    EXPECT_EQ(err.find("no sound file the host can load"), std::string::npos) << fine << " KB: " << err;
    if (err.find("There is not enough memory to load the sound.") != std::string::npos) ++memory_said;
  }
  EXPECT_TRUE(written) << "the pictures were not written under any limit tried: " << err;
  EXPECT_GT(memory_said, 0) << "no limit tried made the load itself run out of memory";
}
#endif

}  // namespace soundview_test
