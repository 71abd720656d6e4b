/*
 * Drives the window-based band filter through its call sequence. The order is: the size, then the
 * input and output buffers, then the combine mode and the pass-through switch, then the window
 * switch and the band, and finally one chunk per call while tffth_avail reports more. The cases
 * cover how window sizes round, exact pass-through when filtering is off, writes kept inside the
 * given length, the band's gain at two frequencies, and allocation only while the windows are
 * made, with a refusal reported back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "hostctl/host.h"
#include "object/sound/analysis/grav_tween_fftfilter.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/module/module_state_guard.h"

namespace {

using param_print::PrintTo;

struct ClipCase {
  const char* name;
  LONG requested;
  LONG answer;
  // 0 means len keeps the 4096 set by the first call.
  LONG len;  // 0: unchanged from 4096
};

class ClipSizeTest : public ::testing::TestWithParam<ClipCase> {};

// Requested sizes round up to a power of two of at least 64: 4097 gives 8192; 1, 0 and -5 give 64;
// 67108863 gives 67108864. 67108864 itself returns 0 and leaves len unchanged.
TEST_P(ClipSizeTest, LengthIsAPowerOfTwoOfAtLeast64) {
  T_fft_handler_A filter;
  // Sets len to 4096 so the rejected case can show that the value is kept.
  ASSERT_EQ(filter.tffth_init_clipsize(4096, 0), 1);
  EXPECT_EQ(filter.tffth_init_clipsize(GetParam().requested, 0), GetParam().answer);
  EXPECT_EQ(filter.len, GetParam().len ? GetParam().len : 4096);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClipSizeTest,
                         ::testing::Values(ClipCase{"Exact", 4096, 1, 4096}, ClipCase{"OneAbove", 4097, 1, 8192},
                                           ClipCase{"One", 1, 1, 64}, ClipCase{"Zero", 0, 1, 64},
                                           ClipCase{"Negative", -5, 1, 64}, ClipCase{"Largest", 67108863, 1, 67108864},
                                           ClipCase{"TooLarge", 67108864, 0, 0}),
                         ParamName());

TEST(ClipSizeQuarterTest, QuarterOf4096Is1024) {
  T_fft_handler_A filter;
  filter.tffth_init_clipsize(4096, 0);
  EXPECT_EQ(filter.quarter(), 1024);
}

class SoundFilterTest : public ::testing::Test {
 protected:
  SoundFilterTest() { t_HostOS = hostctl::OsTable(); }

  // Runs a filter of window length `len` over `input` into an output of
  // input.size() + guard samples, of which the filter is given input.size().
  std::vector<float> Run(const std::vector<float>& input, LONG len, LONG combine, LONG nofilter, LONG window_switch,
                         const Tsound_filter_settings_A& band, std::size_t guard = 0) {
    // Prefilled with -777 so that any sample the filter never writes stays recognisable.
    std::vector<float> output(input.size() + guard, -777.0F);
    T_fft_handler_A filter;
    // Passing 1 lets the call allocate; WindowsThatCannotBeHadAreReported shows it returning 0
    // when an allocation is refused.
    EXPECT_EQ(filter.tffth_init_clipsize(len, 1), 1);
    filter.tffth_init_inputdata(static_cast<LONG>(input.size()), input.data(), output.data());
    EXPECT_EQ(filter.tffth_init_compute(0, combine, nofilter), 1);
    filter.window_switch = window_switch;
    filter.tffth_put_filter_Tsound_filter_settings_A(band);
    int chunks = 0;
    // The cap of a million chunks stops the test from hanging if tffth_avail never turns false;
    // once the data is used up, one more chunk must return 0.
    while (filter.tffth_avail() && chunks < 1000000) {
      EXPECT_EQ(filter.tffth_compute_chunk(), 1);
      ++chunks;
    }
    EXPECT_EQ(filter.tffth_compute_chunk(), 0);
    filter.tffth_get_min_max(min_, max_);
    return output;
  }

  static std::vector<float> Noise(std::size_t n) {
    std::vector<float> x(n);
    // A linear congruential step modulo 2^32. The top 16 bits minus 32768, divided by 32768, fall
    // in [-1, 1). From seed 7 the first state is 483484, whose top bits are 7, giving (7 - 32768)
    // / 32768 ≈ -0.9998.
    std::uint32_t seed = 7;
    for (float& v : x) {
      seed = seed * 69069U + 1U;
      v = static_cast<float>(static_cast<int>(seed >> 16U) - 32768) / 32768.0F;
    }
    return x;
  }

  ModuleStateGuard module_;
  float min_ = 0;
  float max_ = 0;
};

class PassThroughTest : public SoundFilterTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PassThroughTest, FilterOffGivesTheInputOnEverySample) {
  const std::vector<float> input = Noise(GetParam());
  // Filter off in crossfade mode. The three lengths are shorter than one window, not a multiple of
  // 4096, and one second of sound.
  const std::vector<float> output = Run(input, 4096, T_fft_handler_A::combine_crossfade, 1, 0, {});
  float lowest = output[0];
  float highest = output[0];
  for (std::size_t i = 0; i < input.size(); ++i) {
    ASSERT_NEAR(output[i], input[i], 1e-5) << "sample " << i;
    lowest = std::min(lowest, output[i]);
    highest = std::max(highest, output[i]);
  }
  // The reported extremes must equal the written output's extremes exactly.
  EXPECT_EQ(min_, lowest);
  EXPECT_EQ(max_, highest);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PassThroughTest, ::testing::Values(1000U, 3U * 4096U + 17U, 44100U),
                         [](const ::testing::TestParamInfo<std::size_t>& n) {
                           return "Samples" + std::to_string(n.param);
                         });

TEST_F(SoundFilterTest, AveragingWithTheFilterOffGivesTheInputFromQuarterTwoOn) {
  const std::vector<float> input = Noise(20000);
  // A window of 1024 has quarters of 256, so pass-through is exact from sample 512 on.
  const std::vector<float> output = Run(input, 1024, T_fft_handler_A::combine_average, 1, 1, {});
  for (std::size_t i = 512; i < input.size(); ++i) ASSERT_NEAR(output[i], input[i], 1e-5) << "sample " << i;
}

TEST_F(SoundFilterTest, ShortInputIsNeverWrittenPast) {
  const std::vector<float> input = Noise(2000);  // under 3Q of 4096
  // The 16 guard samples past the 2000 the filter was given must still hold -777.
  const std::vector<float> output = Run(input, 4096, T_fft_handler_A::combine_crossfade, 1, 1, {}, 16);
  for (std::size_t i = input.size(); i < output.size(); ++i) EXPECT_EQ(output[i], -777.0F) << "sample " << i;
}

// The amplitude of the `hz` sine in one second of `y` from sample `from`.
double Amplitude(const std::vector<float>& y, std::size_t from, double hz) {
  // Correlates one second of y with the sine and cosine of hz. Over whole cycles, a tone of
  // amplitude A gives hypot(s, c) = A·44100/2, so the result is A; y needs 44100 samples from
  // `from` on.
  double s = 0;
  double c = 0;
  for (std::size_t i = 0; i < 44100; ++i) {
    const double angle = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / 44100.0;
    s += y[from + i] * std::sin(angle);
    c += y[from + i] * std::cos(angle);
  }
  return 2.0 * std::hypot(s, c) / 44100.0;
}

TEST_F(SoundFilterTest, BandPassesTwoHundredHertzAndCutsFiveKilohertz) {
  std::vector<float> input(3 * 44100);
  for (std::size_t i = 0; i < input.size(); ++i) {
    const double t = static_cast<double>(i) / 44100.0;
    input[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 200 * t) +
                                  0.4 * std::sin(2 * std::numbers::pi * 5000 * t));
  }
  const std::vector<float> output =
      Run(input, 4096, T_fft_handler_A::combine_crossfade, 0, 1, Tsound_filter_settings_A{0.044, 0.044, 0.0});
  // Measured on the middle second, away from both ends: the 200 Hz tone must stay within 1 dB, and
  // the 5000 Hz tone must drop below -30 dB.
  const double low_db = 20 * std::log10(Amplitude(output, 44100, 200) / Amplitude(input, 44100, 200));
  const double high_db = 20 * std::log10(Amplitude(output, 44100, 5000) / Amplitude(input, 44100, 5000));
  EXPECT_LT(std::fabs(low_db), 1.0);
  EXPECT_LT(high_db, -30.0);
}

TEST_F(SoundFilterTest, WindowsPastTheInputHoldZerosOnly) {
  // The same input, once ending where it ends and once followed by zeros:
  // every window holds the same values, so the outputs agree bit for bit.
  const std::vector<float> input = Noise(3 * 4096 + 100);
  std::vector<float> padded = input;
  padded.resize(input.size() + 2 * 4096, 0.0F);
  const Tsound_filter_settings_A band{0.044, 0.044, 0.0};
  const std::vector<float> alone = Run(input, 4096, T_fft_handler_A::combine_crossfade, 0, 1, band);
  const std::vector<float> followed = Run(padded, 4096, T_fft_handler_A::combine_crossfade, 0, 1, band);
  // Only the input's own samples are compared, because the padded run writes further.
  for (std::size_t i = 0; i < input.size(); ++i) ASSERT_EQ(alone[i], followed[i]) << "sample " << i;
}

TEST_F(SoundFilterTest, NothingRunsWithoutBuffersOrData) {
  T_fft_handler_A filter;
  std::vector<float> input(100);
  std::vector<float> output(100);
  filter.tffth_init_inputdata(100, input.data(), output.data());
  EXPECT_EQ(filter.tffth_init_compute(0, 1, 0), 0);
  // Without tffth_init_clipsize there are no windows: compute refuses, the state stays unprepared,
  // and no chunk runs.
  EXPECT_EQ(filter.state, T_fft_handler_A::state_unprepared);
  EXPECT_EQ(filter.tffth_compute_chunk(), 0);
  EXPECT_EQ(filter.tffth_avail(), 0);
}

// Everything the transforms need is made with the windows, so the chunks
// allocate nothing.
TEST_F(SoundFilterTest, ChunksAllocateNothing) {
  const std::vector<float> input = Noise(5 * 4096 + 3);
  std::vector<float> output(input.size());
  T_fft_handler_A filter;
  ASSERT_EQ(filter.tffth_init_clipsize(4096, 1), 1);
  filter.tffth_init_inputdata(static_cast<LONG>(input.size()), input.data(), output.data());
  ASSERT_EQ(filter.tffth_init_compute(0, T_fft_handler_A::combine_crossfade, 0), 1);
  filter.tffth_put_filter_Tsound_filter_settings_A({0.044, 0.044, 0.0});
  // The count is taken after the windows are made and before the first chunk.
  const std::int64_t before = hostctl::GetAllocStats().total_allocs;
  while (filter.tffth_avail()) filter.tffth_compute_chunk();
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before);
}

TEST_F(SoundFilterTest, WindowsThatCannotBeHadAreReported) {
  hostctl::AllocFailureGuard failures;
  T_fft_handler_A filter;
  // Refuses only the second allocation: clipsize reports 0, and a later compute returns 0 as well.
  hostctl::FailAllocationNumber(2);
  EXPECT_EQ(filter.tffth_init_clipsize(256, 1), 0);
  EXPECT_EQ(filter.tffth_init_compute(0, 1, 0), 0);
}

}  // namespace
