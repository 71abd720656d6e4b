/*
 * Filters the input through overlapping windows of len samples that start a quarter q = len / 4
 * apart; each window is copied from the input with zeros past its ends, transformed, masked to the
 * band and transformed back. Output quarter j (samples j·q onward) is blended from the third
 * quarter of the window at (j − 2)·q and the second quarter of the window at (j − 1)·q. Only
 * quarter 0 comes straight from the first window. The two buffers previous and current are
 * refilled and swapped, so no chunk allocates.
 */
#include "object/sound/analysis/grav_tween_fftfilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "my_standards/core/susi0_alloc.h"
#include "object/sound/analysis/sound_lanes.h"

namespace {

// The Blackman-Nuttall weight of sample i of a window of length len.
double blackman_nuttall(LONG i, LONG len) {
  // Dividing by len rather than len − 1 makes the weights repeat with period len; sample 0 weighs
  // 0.3635819 − 0.4891775 + 0.1365995 − 0.0106411 = 0.0003628.
  const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(len);
  return 0.3635819 - 0.4891775 * std::cos(x) + 0.1365995 * std::cos(2.0 * x) - 0.0106411 * std::cos(3.0 * x);
}

// A band edge as a packed element index, kept within -1..len+1 so that no
// setting can overflow the conversion.
LONG band_edge(double fraction, LONG len) {
  const double edge = fraction * static_cast<double>(len);
  // A NaN fraction maps to -1, because std::clamp would pass NaN through and converting NaN to an
  // integer is undefined.
  if (std::isnan(edge)) return -1;
  return static_cast<LONG>(std::clamp(edge, -1.0, static_cast<double>(len) + 1.0));
}

float* new_window(LONG len) {
  return static_cast<float*>(
      HostOS_punkt_Ge_pfeil_Alloc(static_cast<LLONG>(len) * LLONG{sizeof(float)}, __LINE__, __FILE__, ALLOC_KIND_DIRECT));
}

}  // namespace

T_fft_handler_A::~T_fft_handler_A() { free_windows(); }

void T_fft_handler_A::free_windows() {
  HostOS_punkt_Ge_pfeil_Free(previous);
  HostOS_punkt_Ge_pfeil_Free(current);
  previous = nullptr;
  current = nullptr;
}

void T_fft_handler_A::tffth_put_filter_Tsound_filter_settings_A(const Tsound_filter_settings_A& new_band) {
  band = new_band;
}

LONG T_fft_handler_A::tffth_init_clipsize(LONG size, int allocate) {
  if (size > fft_clipsize_maximum_request) return 0;
  // Example: size 100 doubles 64 to 128, and any size up to 64 keeps 64; len is set even when
  // allocate is 0.
  LONG length = fft_clipsize_minimum;
  while (length < size) length *= 2;
  len = length;
  if (!allocate) return 1;
  free_windows();
  previous = new_window(len);
  current = new_window(len);
  // The table of turns is made now, so that no chunk allocates.
  fft_.prepare(static_cast<unsigned long>(len) / 2);
  // The real transform of len values runs on a complex one of len / 2 values, hence prepare's
  // argument; a failed window allocation answers 0.
  return previous && current ? 1 : 0;
}

LONG T_fft_handler_A::tffth_init_inputdata(LONG samples, const float* input, float* output) {
  n = std::max<LONG>(samples, 0);
  in = input;
  out = output;
  for (LONG i = 0; out && i < n; ++i) {
    const LONG pattern = i + 13;
    std::memcpy(&out[i], &pattern, sizeof pattern);
  }
  return 1;
}

LONG T_fft_handler_A::tffth_init_compute(LONG, LONG combine, LONG nofilter) {
  if (!previous || !current || !in || !out) return 0;
  combine_mode = combine;
  filter_off = nofilter;
  state = 0;
  return 1;
}

LONG T_fft_handler_A::tffth_avail() const { return state >= 0 && state <= 3 ? 1 : 0; }

LONG T_fft_handler_A::tffth_get_min_max(float& min, float& max) const {
  min = out_min;
  max = out_max;
  return 0;
}

void T_fft_handler_A::mask_band(float* window) const {
  // Edges are packed slots of the forward result; e.g. len 64, centre 0.25 and both widths 0.05
  // give lo = 12 (12.8 truncated) and hi = 19 (19.2), so slots 12 to 19 stay and 0–11 and 20–63
  // are zeroed.
  const LONG lo = std::clamp<LONG>(band_edge(band.centre - band.lower_width, len), 0, len);
  const LONG hi = band_edge(band.centre + band.upper_width, len);
  // Everything below lo and above hi goes; with hi below lo, everything.
  const LONG keep_end = std::clamp<LONG>(hi + 1, lo, len);
  std::fill(window, window + lo, 0.0F);
  std::fill(window + keep_end, window + len, 0.0F);
}

void T_fft_handler_A::process_window(float* window, LLONG p, bool first) {
  // The whole window past either end of the input is zero, so nothing of an
  // earlier window stays behind in it.
  const LLONG from = std::clamp<LLONG>(-p, 0, len);          // window index of input sample 0, or len
  const LLONG to = std::clamp<LLONG>(LLONG{n} - p, from, len);  // one past the last input sample
  std::fill(window, window + from, 0.0F);
  if (to > from) std::memcpy(window + from, in + (p + from), static_cast<std::size_t>(to - from) * sizeof(float));
  std::fill(window + to, window + len, 0.0F);
  if (first && window_switch == 1) {
    for (LONG i = 0; i < len; ++i) window[i] = static_cast<float>(window[i] * blackman_nuttall(i, len));
  }
  const auto length = static_cast<unsigned long>(len);
  fft_.struct_realft_SReal(window, length, 1);
  if (!filter_off) mask_band(window);
  fft_.struct_realft_SReal(window, length, 2);
  // The inverse leaves each value multiplied by len / 2, which this 2 / len undoes.
  const sound_lanes::Floats scale(static_cast<float>(2.0 / len));
  sound_lanes::in_lanes(len, [&](long i, int count) {
    sound_lanes::store(sound_lanes::load(window + i, count) * scale, window + i, count);
  });
}

void T_fft_handler_A::put_output(LLONG from, const float* source, LONG count) {
  for (LONG i = 0; i < count && from + i < n; ++i) {
    const float v = source[i];
    out[from + i] = v;
    out_min = std::min(out_min, v);
    out_max = std::max(out_max, v);
  }
}

void T_fft_handler_A::combine_quarter(LLONG j) {
  const LONG q = quarter();
  const LLONG from = j * q;
  // Only the two combine modes write the quarter; with any other mode it keeps what
  // tffth_init_inputdata put there.
  if (from >= n || (combine_mode != combine_average && combine_mode != combine_crossfade)) return;
  const float* older = previous + 2 * q;
  const float* newer = current + q;
  double m = 0.0;
  // In crossfade the newer window's weight m starts at 0 and rises by 1/q; with q = 16, sample 15
  // takes 15/16 of the newer value.
  const double step = 1.0 / q;
  for (LONG i = 0; i < q && from + i < n; ++i) {
    float v = 0.0F;
    if (combine_mode == combine_average) {
      v = (older[i] + newer[i]) * 0.5F;
    } else {
      v = static_cast<float>((1.0 - m) * older[i] + m * newer[i]);
      m += step;
    }
    put_output(from + i, &v, 1);
  }
}

void T_fft_handler_A::swap_windows() { std::swap(previous, current); }

void T_fft_handler_A::finish_if_written(LLONG last_quarter) {
  // Example: n = 100, q = 16: quarter 6 ends at 112 ≥ 100, so the chunk writing it is the last.
  if ((last_quarter + 1) * quarter() >= n) {
    done = 1;
    state = state_done;
  }
}

LONG T_fft_handler_A::tffth_compute_chunk() {
  if (!tffth_avail()) return 0;
  const LONG q = quarter();
  // The first chunk writes quarters 0 and 1, quarter 0 straight from the second quarter of the
  // window at −q.
  if (state == 0) {
    process_window(previous, -LLONG{q}, true);
    put_output(0, previous + q, q);
    process_window(current, 0, false);
    combine_quarter(1);
    state = 1;
    finish_if_written(1);
    return 1;
  }
  if (state == 1) {
    // previous, holding the window at −q, is refilled from q; the swap leaves previous at 0 and
    // current at q for quarter 2.
    process_window(previous, q, false);
    swap_windows();
    combine_quarter(2);
    chunk_index = 3;
    state = 3;
    finish_if_written(2);
    return 1;
  }
  const LLONG k = chunk_index;
  // previous holds the window at (k − 3)·q, no longer needed; refilled from (k − 1)·q and swapped,
  // the pair becomes (k − 2)·q and (k − 1)·q for quarter k.
  process_window(previous, (k - 1) * q, false);
  swap_windows();
  combine_quarter(k);
  chunk_index = static_cast<LONG>(k + 1);
  finish_if_written(k);
  return 1;
}
