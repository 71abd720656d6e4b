// The band filter of a tag's summed sound: overlapping windows of a
// power-of-two length len, each transformed, masked to a band and
// transformed back; the central quarters of neighbouring windows are joined
// into the output. The caller runs it chunk by chunk and may change the band
// between chunks.
#pragma once

#include "hostsdk/hs_types.h"
#include "object/sound/analysis/grav_tween_fft.h"

// The band, each value a fraction of the transform length.
struct Tsound_filter_settings_A {
  double centre = 0.0;
  double lower_width = 0.0;
  double upper_width = 0.0;
};

// Window lengths the filter takes: at least 64, at most 2^26.
inline constexpr LONG fft_clipsize_minimum = 64;
inline constexpr LONG fft_clipsize_maximum_request = 0x3FFFFFF;

class T_fft_handler_A {
 public:
  // Combine modes of neighbouring windows.
  enum : LONG { combine_average = 0, combine_crossfade = 1 };
  // States: before init_compute, while chunks remain, done.
  enum : LONG { state_unprepared = -1, state_done = 99 };

  T_fft_handler_A() = default;
  ~T_fft_handler_A();
  T_fft_handler_A(const T_fft_handler_A&) = delete;
  T_fft_handler_A& operator=(const T_fft_handler_A&) = delete;

  void tffth_put_filter_Tsound_filter_settings_A(const Tsound_filter_settings_A& new_band);
  // len := the smallest power of two at or above size, and at least 64.
  // size above 0x3FFFFFF: 0, nothing changed. With allocate non-zero the two
  // window buffers are (re)made: 0 when memory fails. Else 1.
  LONG tffth_init_clipsize(LONG size, int allocate);
  // The n input samples and the output of n samples (neither owned); the
  // output is filled with a pattern the chunks then overwrite. Answers 1.
  LONG tffth_init_inputdata(LONG samples, const float* input, float* output);
  // Ready to run when buffers, input and output are there: 1; else 0, the
  // state staying unprepared. The first long has no effect.
  LONG tffth_init_compute(LONG, LONG combine, LONG nofilter);
  // The next chunk: 1 when one was due, else 0 (nothing done). The chunks go
  // on, with windows past the input holding zeros, until every output sample
  // is written.
  LONG tffth_compute_chunk();
  // 1 while chunks remain.
  LONG tffth_avail() const;
  // The extremes of the output written so far. Answers 0.
  LONG tffth_get_min_max(float& min, float& max) const;

  LONG quarter() const { return len / 4; }

  Tsound_filter_settings_A band;
  LONG len = 0;
  float* previous = nullptr;  // the older of the two latest windows
  float* current = nullptr;   // the newer one
  LONG window_switch = 0;     // 1: the first window is weighted
  LONG n = 0;
  const float* in = nullptr;
  float* out = nullptr;
  LONG state = state_unprepared;
  LONG combine_mode = -1;
  LONG filter_off = -1;
  float out_min = 16777216.0F;
  float out_max = -16777216.0F;
  LONG done = 0;
  LONG chunk_index = -1;

 private:
  void free_windows();
  // Fills `window` from input position p (zero outside the input) and
  // filters it; `first` weights it first when the window switch is on.
  void process_window(float* window, LLONG p, bool first);
  void mask_band(float* window) const;
  // Output samples [from, from + count) within 0..n-1 from `source`.
  void put_output(LLONG from, const float* source, LONG count);
  // Output quarter j from the older and newer window.
  void combine_quarter(LLONG j);
  void swap_windows();
  // Done once the quarter just written reached the last output sample.
  void finish_if_written(LLONG last_quarter);

  T_fft_compute_fft_routines fft_;
};
