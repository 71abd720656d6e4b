// One channel of a loaded sound converted to signed 16-bit at 44100 Hz.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hostctl/host.h"
#include "my_standards/core/susi0_alloc.h"
#include "object/sound/store/sndpatch2_convert.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/module/module_state_guard.h"

namespace {

using param_print::PrintTo;

// Little-endian bytes of 16- or 32-bit values.
std::vector<std::uint8_t> Bytes16(const std::vector<int>& values) {
  std::vector<std::uint8_t> bytes;
  for (int v : values) {
    const auto w = static_cast<std::uint16_t>(v);
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return bytes;
}
std::vector<std::uint8_t> Bytes32(const std::vector<int>& values) {
  std::vector<std::uint8_t> bytes(values.size() * 4);
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}
std::vector<int> Ramp(int from, int to) {
  std::vector<int> values;
  for (int v = from; v <= to; ++v) values.push_back(v);
  return values;
}
// `count` copies of each value in turn.
std::vector<int> Runs(const std::vector<std::pair<int, int>>& runs) {
  std::vector<int> values;
  // For example, Runs({{1, 2}, {3, 1}}) gives 1, 1, 3.
  for (const auto& [value, count] : runs) values.insert(values.end(), static_cast<std::size_t>(count), value);
  return values;
}

struct ConversionCase {
  const char* name;
  T_help_sndinfo_for_resampling_A format;
  std::vector<std::uint8_t> source;  // one channel
  std::vector<int> expected;
};

// Converts channel 0 of `source` and reads the result back as 16-bit words. The call allocates
// `out`, which is freed here with the host's free, and the loop stops at once when no buffer came
// back.
std::vector<int> Convert(const T_help_sndinfo_for_resampling_A& format, const std::vector<std::uint8_t>& source,
                         LONG frames) {
  char* out = nullptr;
  LONG count = -1;
  go_copy_singlechannel_hart(source.data(), out, frames, count, 0, format.channels, 0, 0, 1, &format);
  std::vector<int> samples;
  for (LONG i = 0; out && i < count; ++i) {
    WORD w = 0;
    std::memcpy(&w, out + 2 * i, 2);
    samples.push_back(w);
  }
  HostOS_punkt_Ge_pfeil_Free(out);
  return samples;
}

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, SamplesAndRateBecomeStoreSamples) {
  const ConversionCase& c = GetParam();
  // Every table case has one channel, so dividing the byte count by the bytes per sample gives the
  // frame count.
  const auto frames = static_cast<LONG>(c.source.size()) / c.format.bytes_per_sample;
  EXPECT_EQ(Convert(c.format, c.source, frames), c.expected);
}

// Wider samples are divided down, truncating toward zero: 24-bit FF FF FF is -1, and -1/256 gives
// 0; 00 80 FF is -32768, giving -128; and 32-bit -65537/65536 gives -1. Eight-bit bytes are read
// as signed and multiplied by 256, so 0x80 gives -32768. At other rates, output i takes source
// sample floor(i·rate/44100): at 32000 Hz, output 4 takes floor(2.9) = sample 2, which holds 3,
// and 8 samples give 11 outputs.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionTest,
    ::testing::Values(
        ConversionCase{"EightBitLowest", {1, 1, 44100.0}, {0x80}, {-32768}},
        ConversionCase{"EightBitHighest", {1, 1, 44100.0}, {0x7F}, {32512}},
        ConversionCase{"TwentyFourBitMinusOne", {3, 1, 44100.0}, {0xFF, 0xFF, 0xFF}, {0}},
        ConversionCase{"TwentyFourBitMinus32768", {3, 1, 44100.0}, {0x00, 0x80, 0xFF}, {-128}},
        ConversionCase{"ThirtyTwoBitMinus65537", {4, 1, 44100.0}, Bytes32({-65537}), {-1}},
        ConversionCase{"SixteenBitAsItLies", {2, 1, 44100.0}, Bytes16({-5, 300}), {-5, 300}},
        ConversionCase{"Rate22050", {2, 1, 22050.0}, Bytes16({1, 2, 3}), {1, 1, 2, 2, 3, 3}},
        ConversionCase{"Rate11025", {2, 1, 11025.0}, Bytes16({1, 2}), {1, 1, 1, 1, 2, 2, 2, 2}},
        ConversionCase{"Rate48000", {2, 1, 48000.0}, Bytes16(Ramp(1, 12)), Ramp(1, 11)},
        ConversionCase{"Rate32000", {2, 1, 32000.0}, Bytes16(Ramp(1, 8)), {1, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8}},
        ConversionCase{"Rate8000", {2, 1, 8000.0}, Bytes16(Ramp(1, 5)), Runs({{1, 6}, {2, 6}, {3, 5}, {4, 6}, {5, 4}})}),
    ParamName());

TEST(ConversionCountTest, FortyEightHundredSamplesAt48kHzGive4410) {
  const T_help_sndinfo_for_resampling_A format{2, 1, 48000.0};
  const std::vector<std::uint8_t> source(4800 * 2, 0);
  // 4800 × 44100 / 48000 is exactly 4410.
  EXPECT_EQ(Convert(format, source, 4800).size(), 4410U);
}

TEST(ConversionCountTest, SecondChannelIsReadAtTheFrameStride) {
  const T_help_sndinfo_for_resampling_A format{2, 3, 44100.0};
  const std::vector<std::uint8_t> source = Bytes16({1, 2, 3, 4, 5, 6});
  char* out = nullptr;
  LONG count = 0;
  // With three channels interleaved, channel 1 of frames 0 and 1 lies at samples 1 and 4, which
  // hold 2 and 5.
  go_copy_singlechannel_hart(source.data(), out, 2, count, 0, 3, 1, 0, 1, &format);
  ASSERT_EQ(count, 2);
  WORD w[2] = {};
  std::memcpy(w, out, 4);
  EXPECT_EQ(w[0], 2);
  EXPECT_EQ(w[1], 5);
  HostOS_punkt_Ge_pfeil_Free(out);
}

struct CountCase {
  const char* name;
  LLONG frames;
  Real rate;
  LLONG expected;
};

class ConvertedCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ConvertedCountTest, CountsInSixtyFourBits) {
  // The count is frames × 44100 / rate. 28800000 × 44100 overflows 32 bits, and 2^29 frames at a
  // quarter of the store rate give 2^31, so the result stops at store_sample_limit. A rate of zero
  // or below gives -1.
  EXPECT_EQ(converted_sample_count(GetParam().frames, GetParam().rate), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ConvertedCountTest,
                         ::testing::Values(CountCase{"StoreRate", 1000, 44100.0, 1000},
                                           CountCase{"TenMinutesAt48k", 28800000, 48000.0, 26460000},
                                           CountCase{"QuarterRateBeyondTheLimit", LLONG{1} << 29, 11025.0,
                                                     store_sample_limit},
                                           CountCase{"RateZero", 10, 0.0, -1},
                                           CountCase{"RateNegative", 10, -44100.0, -1}),
                         ParamName());

TEST(ConversionRefusalTest, ChannelReachingTheLimitIsRefusedBeforeAllocating) {
  ModuleStateGuard module;
  // Routes host allocations through hostctl's OS table so that its counters see them.
  t_HostOS = hostctl::OsTable();
  const hostctl::AllocStats before = hostctl::GetAllocStats();
  const T_help_sndinfo_for_resampling_A format{2, 1, 11025.0};
  const std::vector<std::uint8_t> source(4, 0);
  // A non-null marker and a count of 5 let the test see both overwritten, with null and 0.
  char* out = reinterpret_cast<char*>(1);
  LONG count = 5;
  // 2^28 frames at 11025 Hz would give 2^30 samples. The source holds only four bytes, so the
  // refusal has to come before any reading or allocating.
  go_copy_singlechannel_hart(source.data(), out, LONG{1} << 28, count, 0, 1, 0, 0, 1, &format);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(count, 0);
  // Neither a granted nor a refused allocation happens, because the limit is checked before the
  // host is asked.
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs);
  EXPECT_EQ(hostctl::GetAllocStats().refused_allocs, before.refused_allocs);
}

}  // namespace
