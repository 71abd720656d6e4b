// A sound that makes no WAV file says why in words of its own cause: an
// empty sound, a rate or a format the encoder refuses; "out of memory" only
// when memory ran out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "failing_new.h"
#include "sound_samples.h"
#include "support/param_name.h"

namespace {

struct RefusedSoundCase {
  const char* name;
  LONG frames;
  LONG channels;
  LONG bits;
  Real rate;
  const char* reason;
};

// Samples of the case's format; their bytes are there whatever the format
// claims, so that only the encoder's refusal can stop it.
hostimpl::SoundSamples SamplesOf(const RefusedSoundCase& c) {
  hostimpl::SoundSamples samples;
  samples.frames = c.frames;
  samples.channels = c.channels;
  samples.bits = c.bits;
  samples.rate = c.rate;
  samples.raw.assign(static_cast<std::size_t>(c.frames) * 16 * 4, 0);
  return samples;
}

class WavRefusalTest : public ::testing::TestWithParam<RefusedSoundCase> {};

TEST_P(WavRefusalTest, NamesItsOwnCause) {
  const hostimpl::SoundSamples samples = SamplesOf(GetParam());
  std::vector<std::uint8_t> bytes;
  const hostimpl::WavEncoding encoding = hostimpl::WavFileBytes(samples, &bytes);
  EXPECT_NE(encoding, hostimpl::WavEncoding::kEncoded);
  EXPECT_EQ(hostimpl::WavEncodingFailure(encoding, samples), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, WavRefusalTest,
    ::testing::Values(
        RefusedSoundCase{"Empty", 0, 1, 16, 44100, "the sound is empty"},
        RefusedSoundCase{"RateBelowOneHertz", 4, 1, 16, 0.4, "the WAV encoder refuses the rate of 0.4 Hz"},
        RefusedSoundCase{"RateNotANumber", 4, 1, 16, std::nan(""), "the WAV encoder refuses the rate of nan Hz"},
        RefusedSoundCase{"RateBeyondTheHeader", 4, 2, 16, 1e10,
                         "the WAV encoder refuses the rate of 10000000000 Hz"},
        RefusedSoundCase{"NoChannels", 4, 0, 16, 44100, "the WAV encoder refuses 0 channels of 16-bit samples"},
        RefusedSoundCase{"MoreChannelsThanASoundHolds", 4, 9, 16, 44100,
                         "the WAV encoder refuses 9 channels of 16-bit samples"},
        RefusedSoundCase{"UnknownDepth", 4, 1, 12, 44100, "the WAV encoder refuses 1 channel of 12-bit samples"}),
    ParamName());

// A sound the encoder takes is encoded whole, or, with any one of its
// allocations refused, names memory: never another cause.
TEST(WavEncodingTest, AnAllocationRefusedIsOutOfMemory) {
  hostimpl::SoundSamples samples;
  ASSERT_TRUE(hostimpl::MakeSilentSamples(4096, 2, 16, 44100, &samples));
  std::vector<std::uint8_t> whole;
  ASSERT_EQ(hostimpl::WavFileBytes(samples, &whole), hostimpl::WavEncoding::kEncoded);
  int refused = 0;
  for (std::int64_t n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " refused");
    std::vector<std::uint8_t> bytes;
    const auto run = failing_new::RunFailing(n, [&] { return hostimpl::WavFileBytes(samples, &bytes); });
    ASSERT_FALSE(run.threw);
    if (!run.met_failure) {
      EXPECT_EQ(run.answer, hostimpl::WavEncoding::kEncoded);
      break;
    }
    if (run.answer == hostimpl::WavEncoding::kEncoded) {
      EXPECT_EQ(bytes, whole);
      continue;
    }
    EXPECT_EQ(hostimpl::WavEncodingFailure(run.answer, samples), "out of memory");
    ++refused;
  }
  EXPECT_GT(refused, 0) << "no refused allocation reached the encoding";
}

}  // namespace
