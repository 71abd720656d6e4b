// The sound tag's waveform picture drawn anew for a 10-minute sound in a
// 10-minute document at the default 122 x 17 pixels: one pass over the
// samples, the extremes of each column.
#include <benchmark/benchmark.h>

#include <cmath>

#include "hostctl/host.h"
#include "hostsdk/hs_bitmap.h"
#include "my_standards/sndpatch/sndpatch_basesound.h"
#include "object/sound/display/grav_tween_display.h"
#include "object/sound/store/sndpatch2_handle.h"

namespace {

constexpr LONG kTenMinutes = 600 * 44100;

// A handle with a built 16-bit mono sound of ten minutes of a slow sweep.
struct TenMinuteSound {
  TenMinuteSound() {
    t_HostOS = hostctl::OsTable();
    handle.built_sound = Tmy_BaseSound::Alloc();
    if (!handle.built_sound || !handle.built_sound->Init(kTenMinutes, 2, 0, 1)) return;
    auto* raw = static_cast<WORD*>(handle.built_sound->GetRAW());
    if (!raw) return;
    for (LONG i = 0; i < kTenMinutes; ++i) {
      raw[i] = static_cast<WORD>(20000.0 * std::sin(0.0001 * i + 0.00000001 * static_cast<double>(i) * i));
    }
    ok = true;
  }
  Twrap_BaseSound handle;
  bool ok = false;
};

void BM_WaveformRedrawTenMinutes(benchmark::State& state) {
  TenMinuteSound sound;
  if (!sound.ok) {
    state.SkipWithError("the host made no sound");
    return;
  }
  Hdraw_soundBitmap_B_parms record;
  record.doc_max = 600.0;
  record.loop_min = 120.0;
  record.loop_max = 480.0;
  record.sound = &sound.handle;
  for (auto _ : state) {
    BaseBitmap* bmp = record.comp_soundbitmap_neuA(0, 1);
    benchmark::DoNotOptimize(bmp);
    BaseBitmap::Free(bmp);
  }
  state.counters["samples_per_s"] = benchmark::Counter(
      static_cast<double>(kTenMinutes) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WaveformRedrawTenMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
