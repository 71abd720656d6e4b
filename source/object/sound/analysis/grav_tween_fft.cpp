#include "object/sound/analysis/grav_tween_fft.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "my_standards/core/susi0_alloc.h"

namespace {

bool power_of_two(unsigned long n) { return n != 0 && (n & (n - 1)) == 0; }

// Puts the complex values into bit-reversed order of their index.
void bit_reverse(float* data, unsigned long nn) {
  unsigned long j = 0;
  for (unsigned long i = 0; i < nn; ++i) {
    if (i < j) {
      std::swap(data[2 * i], data[2 * j]);
      std::swap(data[2 * i + 1], data[2 * j + 1]);
    }
    unsigned long bit = nn >> 1U;
    while (bit != 0 && (j & bit) != 0) {
      j ^= bit;
      bit >>= 1U;
    }
    j |= bit;
  }
}

// Rotation by a fixed angle, applied repeatedly in double precision.
struct Turn {
  explicit Turn(double angle) : step_re(std::cos(angle)), step_im(std::sin(angle)) {}
  void advance() {
    const double re = w_re * step_re - w_im * step_im;
    w_im = w_re * step_im + w_im * step_re;
    w_re = re;
  }
  double step_re;
  double step_im;
  double w_re = 1.0;
  double w_im = 0.0;
};

void butterfly(float* a, float* b, float wr, float wi) {
  const float tr = wr * b[0] - wi * b[1];
  const float ti = wr * b[1] + wi * b[0];
  b[0] = a[0] - tr;
  b[1] = a[1] - ti;
  a[0] += tr;
  a[1] += ti;
}

// Merges pairs of transforms of half the length, doubling it each pass,
// turning by the angles of a recurrence (no table at hand).
void butterflies_by_recurrence(float* data, unsigned long nn, double sign) {
  for (unsigned long half = 1; half < nn; half <<= 1U) {
    Turn turn(sign * std::numbers::pi / static_cast<double>(half));
    for (unsigned long k = 0; k < half; ++k) {
      const auto wr = static_cast<float>(turn.w_re);
      const auto wi = static_cast<float>(turn.w_im);
      for (unsigned long start = k; start < nn; start += 2 * half) butterfly(data + 2 * start, data + 2 * (start + half), wr, wi);
      turn.advance();
    }
  }
}

// The terms k and m = n/2 - k of a real sequence from the complex transform
// Z of its even (re) and odd (im) samples, and back. With E_k, O_k the
// transforms of the even and odd samples:
//   Z_k = E_k + i O_k,  X_k = E_k + w^k O_k,  w = exp(+2 pi i / n).
// Forward turns (Z_k, Z_m) into (X_k, X_m); backward undoes it.
void split_pair(float* data, unsigned long k, unsigned long m, double w_re, double w_im, bool forward) {
  const double ar = data[2 * k];
  const double ai = data[2 * k + 1];
  const double br = data[2 * m];
  const double bi = data[2 * m + 1];
  // E = (A + conj B) / 2; O = (A - conj B) / (2i); forward: A = Z_k, B = Z_m.
  // backward: A = X_k, B = X_m, E = (A + conj B) / 2, O = (A - conj B) / 2 * conj(w^k).
  const double er = 0.5 * (ar + br);
  const double ei = 0.5 * (ai - bi);
  double or_ = 0.0;
  double oi = 0.0;
  if (forward) {
    or_ = 0.5 * (ai + bi);
    oi = -0.5 * (ar - br);
    // X_k = E + w O; X_m = conj(E - w O)
    const double tr = w_re * or_ - w_im * oi;
    const double ti = w_re * oi + w_im * or_;
    data[2 * k] = static_cast<float>(er + tr);
    data[2 * k + 1] = static_cast<float>(ei + ti);
    data[2 * m] = static_cast<float>(er - tr);
    data[2 * m + 1] = static_cast<float>(-(ei - ti));
  } else {
    const double dr = 0.5 * (ar - br);
    const double di = 0.5 * (ai + bi);
    or_ = dr * w_re + di * w_im;
    oi = di * w_re - dr * w_im;
    // Z_k = E + i O; Z_m = conj(E) + i conj(O)
    data[2 * k] = static_cast<float>(er - oi);
    data[2 * k + 1] = static_cast<float>(ei + or_);
    data[2 * m] = static_cast<float>(er + oi);
    data[2 * m + 1] = static_cast<float>(or_ - ei);
  }
}

// A real transform by the recurrence, in place.
void plain_real_transform(T_fft_compute_fft_routines& fft, float* data, unsigned long n, bool forward) {
  const unsigned long half = n / 2;
  if (forward) fft.struct_four1_SReal(data, half, 1);
  Turn turn(2.0 * std::numbers::pi / static_cast<double>(n));
  // The middle term (k = n/4) is its own partner and comes out unchanged.
  for (unsigned long k = 1; k < half - k; ++k) {
    turn.advance();
    split_pair(data, k, half - k, turn.w_re, turn.w_im, forward);
  }
  const float z0 = data[0];
  const float z1 = data[1];
  if (forward) {
    data[0] = z0 + z1;
    data[1] = z0 - z1;
  } else {
    data[0] = 0.5F * (z0 + z1);
    data[1] = 0.5F * (z0 - z1);
    fft.struct_four1_SReal(data, half, -1);
  }
}

// Floats the work arrays and tables of FftLanes take for nn values.
unsigned long lane_block_floats(unsigned long nn) { return 2 * nn + 2 * (2 * nn - 1) + nn / 4; }

}  // namespace

T_fft_compute_fft_routines::~T_fft_compute_fft_routines() { HostOS_punkt_Ge_pfeil_Free(block_); }

void T_fft_compute_fft_routines::prepare(unsigned long nn) {
  if (prepared_for(nn) || !power_of_two(nn) || nn < 4) return;
  HostOS_punkt_Ge_pfeil_Free(block_);
  lanes_ = FftLanes{};
  block_ = HostOS_punkt_Ge_pfeil_Alloc(static_cast<LLONG>(lane_block_floats(nn) * sizeof(float)), __LINE__, __FILE__,
                                       ALLOC_KIND_DIRECT);
  if (!block_) return;
  auto* floats = static_cast<float*>(block_);
  lanes_.nn = nn;
  lanes_.re = floats;
  lanes_.im = lanes_.re + nn;
  lanes_.turn_re = lanes_.im + nn;
  lanes_.turn_im = lanes_.turn_re + (2 * nn - 1);
  lanes_.reversed_groups = reinterpret_cast<std::uint32_t*>(lanes_.turn_im + (2 * nn - 1));
  lanes_.fill_tables();
}

void T_fft_compute_fft_routines::struct_four1_SReal(float* data, unsigned long nn, int isign) {
  if (!data || !power_of_two(nn)) return;
  last_length = static_cast<LONG>(nn);
  prepare(nn);
  if (!prepared_for(nn)) {
    bit_reverse(data, nn);
    butterflies_by_recurrence(data, nn, isign == 1 ? 1.0 : -1.0);
    return;
  }
  // The transform with exp(-2 pi i ...) is the conjugate of the other one
  // of the conjugate values.
  const bool conjugate = isign != 1;
  lanes_.transform_into_lanes(data, conjugate);
  lanes_.store_interleaved(data, conjugate);
}

void T_fft_compute_fft_routines::struct_realft_SReal(float* data, unsigned long n, int isign) {
  if (!data || n < 2 || !power_of_two(n)) return;
  const unsigned long half = n / 2;
  const bool forward = isign == 1;
  prepare(half);
  if (!prepared_for(half)) {
    plain_real_transform(*this, data, n, forward);
  } else if (forward) {
    lanes_.transform_into_lanes(data, false);
    lanes_.store_real_packed(data);
  } else {
    lanes_.unpack_real(data);
    lanes_.transform_into_lanes(data, true);
    lanes_.store_interleaved(data, true);
  }
  last_length = static_cast<LONG>(n);
}
