// The complex transform of the band filter's FFT on a split layout: the real
// and imaginary parts in arrays of their own, so that every butterfly pass
// runs four neighbouring values at once. All tables and arrays are made
// beforehand (see T_fft_compute_fft_routines::prepare); nothing here
// allocates.
#pragma once

#include <cstdint>

// The tables and work arrays of complex transforms of nn values, nn a power
// of two and at least 4.
struct FftLanes {
  unsigned long nn = 0;
  float* re = nullptr;  // nn work values, real parts
  float* im = nullptr;  // and imaginary parts
  // cos, sin of pi k / half at half - 1 + k for half = 1, 2, 4, ... nn and
  // k < half: the turns of every pass, and with half = nn those that join
  // the two halves of a real transform of 2 nn values.
  float* turn_re = nullptr;
  float* turn_im = nullptr;
  // The first sweep takes groups of `group` values (4 or 8, so that the
  // passes after it go in pairs); b with its lowest log2(nn / group) bits
  // reversed, for b < nn / group.
  unsigned long group = 4;
  std::uint32_t* reversed_groups = nullptr;

  // The table values for the current nn (the arrays must hold them).
  void fill_tables();

  // Transforms the interleaved values of `data` (re, im) into re/im with
  // exp(+2 pi i ...), unscaled, in natural order. `conjugate` takes the
  // complex conjugate of the input first: the conjugate of that result is
  // the transform with exp(-2 pi i ...).
  void transform_into_lanes(const float* data, bool conjugate);
  // Writes re/im back interleaved, conjugated when asked.
  void store_interleaved(float* data, bool conjugate) const;

  // The real transform of 2 nn values whose even samples were the real and
  // odd samples the imaginary parts of the complex transform now in re/im,
  // written to `data` in the packed order.
  void store_real_packed(float* data) const;
  // Turns the packed transform in `data` (2 nn values) into the complex
  // transform of its even and odd samples, halved, in place: the inverse of
  // store_real_packed up to that factor.
  void unpack_real(float* data) const;
};
