// The band filter and the envelope analysis: the filter's own real FFT per transform against FFTW's real-to-
// complex float transform of the same length (as a ratio, in turns), and the
// whole filter over 5 minutes of mono at length 4096, as a multiple of real
// time; the envelope of 5 minutes against plain block maxima.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "hostctl/host.h"
#include "interleaved_ratio.h"
#include "object/sound/analysis/grav_tween_fft.h"
#include "object/sound/analysis/grav_tween_fftfilter.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "object/sound/analysis/supsweep_analysis.h"

namespace {

std::vector<float> Noise(std::size_t n) {
  std::vector<float> x(n);
  std::uint32_t seed = 99;
  for (float& v : x) {
    seed = seed * 69069U + 1U;
    v = static_cast<float>(static_cast<int>(seed >> 16U) - 32768) / 32768.0F;
  }
  return x;
}

void BM_RealFftAgainstFftw(benchmark::State& state) {
  const auto len = static_cast<std::size_t>(state.range(0));
  const std::vector<float> input = Noise(len);
  std::vector<float> ours = input;
  float* in = fftwf_alloc_real(len);
  fftwf_complex* spectrum = fftwf_alloc_complex(len / 2 + 1);
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(static_cast<int>(len), in, spectrum, FFTW_MEASURE);
  T_fft_compute_fft_routines fft;
  auto own = [&] {
    std::copy(input.begin(), input.end(), ours.begin());
    fft.struct_realft_SReal(ours.data(), len, 1);
    benchmark::DoNotOptimize(ours.data());
  };
  auto theirs = [&] {
    std::copy(input.begin(), input.end(), in);
    fftwf_execute(plan);
    benchmark::DoNotOptimize(spectrum);
  };
  ReportInterleavedRatio(state, theirs, own, "fftw_ns", "own_ns", static_cast<int>(std::max<std::size_t>(1, 65536 / len)));
  fftwf_destroy_plan(plan);
  fftwf_free(spectrum);
  fftwf_free(in);
}
BENCHMARK(BM_RealFftAgainstFftw)->RangeMultiplier(4)->Range(1024, 65536)->Iterations(50);

void BM_FilterFiveMinutes(benchmark::State& state) {
  t_HostOS = hostctl::OsTable();
  const LONG n = 44100 * 300;
  const std::vector<float> input = Noise(static_cast<std::size_t>(n));
  std::vector<float> output(input.size());
  for (auto _ : state) {
    T_fft_handler_A filter;
    filter.tffth_init_clipsize(4096, 1);
    filter.tffth_init_inputdata(n, input.data(), output.data());
    filter.tffth_init_compute(0, T_fft_handler_A::combine_crossfade, 0);
    filter.window_switch = 1;
    filter.tffth_put_filter_Tsound_filter_settings_A({0.044, 0.044, 0.0});
    while (filter.tffth_avail()) filter.tffth_compute_chunk();
    benchmark::DoNotOptimize(output.data());
  }
  t_HostOS = nullptr;
  state.counters["times_real_time"] =
      benchmark::Counter(300.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FilterFiveMinutes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The envelope of 5 minutes of mono from a store entry, against a plain loop
// taking the largest magnitude of every 441 samples of the same samples.
void BM_EnvelopeAgainstBlockMaxima(benchmark::State& state) {
  const LONG n = 44100 * 300;
  std::vector<WORD> samples(static_cast<std::size_t>(n));
  std::uint32_t seed = 5;
  for (WORD& w : samples) {
    seed = seed * 69069U + 1U;
    w = static_cast<WORD>(seed >> 16U);
  }
  Tmy_new_single_sound_info entry;
  Tmy_new_single_sound record;
  record.samples = reinterpret_cast<char*>(samples.data());
  record.byte_count = n * 2;
  entry.sound = &record;
  SoundVarTag_EvalSoundData settings;
  std::vector<float> maxima(static_cast<std::size_t>(n / 441));
  auto ours = [&] {
    Sound_bearbeitet_arrayA analysis;
    benchmark::DoNotOptimize(analysis.sbar_compute_B(entry, settings, 0, 0));
  };
  auto plain = [&] {
    for (std::size_t k = 0; k < maxima.size(); ++k) {
      int largest = 0;
      for (std::size_t j = k * 441; j < (k + 1) * 441; ++j) largest = std::max(largest, std::abs(int{samples[j]}));
      maxima[k] = static_cast<float>(largest) / 32767.0F;
    }
    benchmark::DoNotOptimize(maxima.data());
  };
  ReportInterleavedRatio(state, plain, ours, "block_max_ns", "envelope_ns", 1);
  state.counters["times_real_time"] = 300.0 / (state.counters["envelope_ns"].value * 1e-9);
  entry.sound = nullptr;  // the samples are this function's
}
BENCHMARK(BM_EnvelopeAgainstBlockMaxima)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
