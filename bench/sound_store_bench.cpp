// The sound store's two passes over every loaded channel: the content
// checksum, timed against memcmp over the same bytes, and the conversion of
// 10 minutes of 48 kHz stereo to 44.1 kHz, timed against libsamplerate's
// zero-order hold over the same samples. Both as ratios, in turns.
#include <benchmark/benchmark.h>
#include <samplerate.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "interleaved_ratio.h"
#include "my_standards/core/susi0_alloc.h"
#include "object/sound/store/sndpatch2_checksum.h"
#include "object/sound/store/sndpatch2_convert.h"

namespace {

constexpr int kChannels = 200;
constexpr std::size_t kThreeMinutes = std::size_t{180} * 44100;

// 200 distinct three-minute channels: windows into one noise buffer, each
// starting one sample later (so the benchmark needs 16 MB, not 3 GB), and a
// copy of the buffer for memcmp to compare against.
struct Channels {
  Channels() : words(kThreeMinutes + kChannels), copy() {
    std::uint32_t seed = 12345;
    for (WORD& w : words) {
      seed = seed * 69069U + 1U;
      w = static_cast<WORD>(seed >> 16U);
    }
    copy = words;
  }
  const WORD* channel(int k) const { return words.data() + k; }
  const WORD* copy_of(int k) const { return copy.data() + k; }
  std::vector<WORD> words;
  std::vector<WORD> copy;
};

void BM_ChecksumAgainstMemcmp(benchmark::State& state) {
  static const Channels channels;
  int next_checksum = 0;
  int next_compare = 0;
  auto checksum = [&] {
    Tchecksum16_type cs;
    benchmark::DoNotOptimize(Tchecksum16_calc::go_compsoundchecksum(channels.channel(next_checksum), cs,
                                                                    static_cast<LONG>(kThreeMinutes),
                                                                    CHECKSUM_LAYOUT_16BIT_MONO, 0));
    next_checksum = (next_checksum + 1) % kChannels;
  };
  auto compare = [&] {
    benchmark::DoNotOptimize(
        std::memcmp(channels.channel(next_compare), channels.copy_of(next_compare), kThreeMinutes * 2));
    next_compare = (next_compare + 1) % kChannels;
  };
  ReportInterleavedRatio(state, compare, checksum, "memcmp_ns", "checksum_ns", 4);
  const double megabytes = static_cast<double>(kThreeMinutes * 2) / 1e6;
  state.counters["memcmp_MBps"] = megabytes / (state.counters["memcmp_ns"].value * 1e-9);
  state.counters["checksum_MBps"] = megabytes / (state.counters["checksum_ns"].value * 1e-9);
}
BENCHMARK(BM_ChecksumAgainstMemcmp)->Iterations(50)->Unit(benchmark::kMillisecond);

constexpr LONG kTenMinutesAt48k = 48000 * 600;
constexpr LLONG kTenMinutesAt44k = LLONG{44100} * 600;

// One stereo channel of 10 minutes at 48 kHz (a slow sine with a ramp, so
// spot values differ), and the same channel as floats for libsamplerate.
struct StereoSource {
  StereoSource() : frames(static_cast<std::size_t>(kTenMinutesAt48k) * 2), left(kTenMinutesAt48k) {
    for (std::size_t r = 0; r < left.size(); ++r) {
      const auto v = static_cast<WORD>(20000.0 * std::sin(static_cast<double>(r) * 0.001) + static_cast<double>(r % 97));
      frames[2 * r] = v;
      frames[2 * r + 1] = static_cast<WORD>(-v);
      left[r] = static_cast<float>(v) / 32768.0F;
    }
  }
  std::vector<WORD> frames;  // interleaved, as the host delivers them
  std::vector<float> left;
};

void BM_ConversionAgainstZeroOrderHold(benchmark::State& state) {
  static const StereoSource source;
  const T_help_sndinfo_for_resampling_A format{2, 2, 48000.0};
  std::vector<float> held(static_cast<std::size_t>(kTenMinutesAt44k) + 16);
  LONG ours_count = 0;
  long theirs_count = 0;
  std::vector<WORD> ours_left;
  auto ours = [&] {
    for (LONG channel = 0; channel < 2; ++channel) {
      char* out = nullptr;
      go_copy_singlechannel_hart(source.frames.data(), out, kTenMinutesAt48k, ours_count, 0, 2, channel, 0, 1, &format);
      if (channel == 0 && out && ours_left.empty()) {
        ours_left.resize(static_cast<std::size_t>(ours_count));
        std::memcpy(ours_left.data(), out, ours_left.size() * 2);
      }
      benchmark::DoNotOptimize(out);
      HostOS_punkt_Ge_pfeil_Free(out);
    }
  };
  auto theirs = [&] {
    for (int channel = 0; channel < 2; ++channel) {
      SRC_DATA data{};
      data.data_in = source.left.data();
      data.input_frames = kTenMinutesAt48k;
      data.data_out = held.data();
      data.output_frames = static_cast<long>(held.size());
      data.src_ratio = 44100.0 / 48000.0;
      src_simple(&data, SRC_ZERO_ORDER_HOLD, 1);
      theirs_count = data.output_frames_gen;
      benchmark::DoNotOptimize(held.data());
    }
  };
  ReportInterleavedRatio(state, theirs, ours, "zoh_ns", "ours_ns", 1);
  state.counters["ours_count"] = static_cast<double>(ours_count);
  state.counters["zoh_count"] = static_cast<double>(theirs_count);
  // Spot values: how far the two holds lie apart, in 16-bit steps, at ten
  // places spread over the sound (edge rounding lets them pick neighbours).
  double largest_gap = 0;
  for (int k = 0; k < 10 && !ours_left.empty(); ++k) {
    const std::size_t at = (ours_left.size() - 1) * static_cast<std::size_t>(k) / 9;
    largest_gap = std::max(largest_gap, std::fabs(static_cast<double>(ours_left[at]) - held[at] * 32768.0));
  }
  state.counters["spot_gap"] = largest_gap;
}
BENCHMARK(BM_ConversionAgainstZeroOrderHold)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
