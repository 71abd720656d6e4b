// The band filter's transforms: a complex FFT of a power-of-two length and
// the real FFT built on a complex one of half the length, both in place on
// zero-based float buffers. With their tables made (see prepare) they run
// in passes of two halvings at a time on work arrays of their own.
//
// The real FFT of n values (n a power of two, at least 2) leaves its result
// packed in the n slots: slot 0 the DC term, slot 1 the term at n / 2, slots
// 2k and 2k + 1 the real and imaginary part of term k (0 < k < n / 2), where
// term k = sum over j of x[j] * exp(+2 pi i j k / n). The inverse takes that
// packing back and leaves the values multiplied by n / 2.
#pragma once

#include "hostsdk/hs_types.h"
#include "object/sound/analysis/grav_tween_fft_lanes.h"

class T_fft_compute_fft_routines {
 public:
  T_fft_compute_fft_routines() = default;
  ~T_fft_compute_fft_routines();
  T_fft_compute_fft_routines(const T_fft_compute_fft_routines&) = delete;
  T_fft_compute_fft_routines& operator=(const T_fft_compute_fft_routines&) = delete;

  // Makes the tables and work arrays for complex transforms of nn values
  // and real transforms of 2 nn values, so that no later transform of those
  // lengths allocates. Without memory, and below nn = 4, the transforms
  // compute their turns as they go, in place.
  void prepare(unsigned long nn);
  // nn complex values (re, im interleaved), nn a power of two; isign 1 uses
  // exp(+2 pi i ...), any other value exp(-2 pi i ...). Unscaled. Nothing for
  // nn that is no power of two.
  void struct_four1_SReal(float* data, unsigned long nn, int isign);
  // n real values, n a power of two and at least 2: forward for isign 1,
  // inverse for any other value. Nothing for another n.
  void struct_realft_SReal(float* data, unsigned long n, int isign);

  LONG last_length = 0;  // the length of the last transform

 private:
  bool prepared_for(unsigned long nn) const { return block_ && lanes_.nn == nn; }

  void* block_ = nullptr;  // holds every array of lanes_
  FftLanes lanes_;
};
