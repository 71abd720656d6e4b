// The band filter: its own real FFT per transform against FFTW's real-to-
// complex float transform of the same length (as a ratio, in turns), and the
// whole filter over 5 minutes of mono at length 4096, as a multiple of real
// time.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <vector>

#include "hostctl/host.h"
#include "interleaved_ratio.h"
#include "object/sound/grav_tween_fft.h"
#include "object/sound/grav_tween_fftfilter.h"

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

}  // namespace
