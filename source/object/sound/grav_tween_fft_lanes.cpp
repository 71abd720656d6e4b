#include "object/sound/grav_tween_fft_lanes.h"

#include <cmath>
#include <cstddef>
#include <experimental/simd>
#include <numbers>

namespace {

namespace stdx = std::experimental;
// Four floats: what every x86-64 and ARM processor runs as one instruction.
using Lanes = stdx::simd<float, stdx::simd_abi::deduce_t<float, 4>>;
constexpr unsigned long lane_count = Lanes::size();

inline Lanes load(const float* p) { return Lanes(p, stdx::element_aligned); }
inline void store(const Lanes& v, float* p) { v.copy_to(p, stdx::element_aligned); }

// Complex values of four neighbouring indices.
struct Quad {
  Lanes r;
  Lanes i;
};

inline Quad load(const float* re, const float* im, unsigned long at) { return {load(re + at), load(im + at)}; }
inline void store(const Quad& q, float* re, float* im, unsigned long at) {
  store(q.r, re + at);
  store(q.i, im + at);
}
inline Quad times(const Quad& w, const Quad& x) { return {w.r * x.r - w.i * x.i, w.r * x.i + w.i * x.r}; }
inline Quad operator+(const Quad& a, const Quad& b) { return {a.r + b.r, a.i + b.i}; }
inline Quad operator-(const Quad& a, const Quad& b) { return {a.r - b.r, a.i - b.i}; }
// Multiplied by i.
inline Quad turned_quarter(const Quad& x) { return {-x.i, x.r}; }

unsigned long log2_of(unsigned long n) {
  unsigned long bits = 0;
  while ((1UL << bits) < n) ++bits;
  return bits;
}

std::uint32_t reversed_bits(unsigned long value, unsigned long bits) {
  std::uint32_t result = 0;
  for (unsigned long b = 0; b < bits; ++b) result = (result << 1U) | static_cast<std::uint32_t>((value >> b) & 1U);
  return result;
}

}  // namespace

void FftLanes::fill_tables() {
  for (unsigned long half = 1; half <= nn; half <<= 1U) {
    for (unsigned long k = 0; k < half; ++k) {
      const double angle = std::numbers::pi * static_cast<double>(k) / static_cast<double>(half);
      turn_re[half - 1 + k] = static_cast<float>(std::cos(angle));
      turn_im[half - 1 + k] = static_cast<float>(std::sin(angle));
    }
  }
  // Passes left after the first sweep go two at a time.
  group = (log2_of(nn) - 2) % 2 == 1 ? 8 : 4;
  const unsigned long bits = log2_of(nn / group);
  for (unsigned long b = 0; b < nn / group; ++b) reversed_groups[b] = reversed_bits(b, bits);
}

namespace {

// The transform of four values (the first two passes, whose turns are 1 and
// i), each conjugated when sign is -1.
struct Four {
  float re[4];
  float im[4];
};

inline Four transform_of_four(const float* a0, const float* a1, const float* a2, const float* a3, float sign) {
  const float y0r = a0[0] + a1[0];
  const float y0i = sign * (a0[1] + a1[1]);
  const float y1r = a0[0] - a1[0];
  const float y1i = sign * (a0[1] - a1[1]);
  const float y2r = a2[0] + a3[0];
  const float y2i = sign * (a2[1] + a3[1]);
  const float y3r = a2[0] - a3[0];
  const float y3i = sign * (a2[1] - a3[1]);
  // y1 + i y3 and y1 - i y3 at 1 and 3.
  return Four{{y0r + y2r, y1r - y3i, y0r - y2r, y1r + y3i}, {y0i + y2i, y1i + y3r, y0i - y2i, y1i - y3r}};
}

// Values 4b .. 4b + 3 taken in bit-reversed order of their index, through
// the first two passes.
void gather_four(FftLanes& lanes, const float* data, float sign, unsigned long b) {
  const unsigned long quarter = lanes.nn / 4;
  // Index 4b + t reversed is base + reversed(t) * quarter.
  const float* base = data + 2 * static_cast<unsigned long>(lanes.reversed_groups[b]);
  const Four z = transform_of_four(base, base + 2 * 2 * quarter, base + 2 * quarter, base + 2 * 3 * quarter, sign);
  for (unsigned long t = 0; t < 4; ++t) {
    lanes.re[4 * b + t] = z.re[t];
    lanes.im[4 * b + t] = z.im[t];
  }
}

// Values 8b .. 8b + 3 the same way, through the first three passes: the
// third turns by exp(i pi t / 4).
void gather_eight(FftLanes& lanes, const float* data, float sign, unsigned long b) {
  const unsigned long eighth = lanes.nn / 8;
  const float* base = data + 2 * static_cast<unsigned long>(lanes.reversed_groups[b]);
  // Index 8b + t reversed is base + reversed(t) * eighth.
  auto at = [&](unsigned long reversed_t) { return base + 2 * reversed_t * eighth; };
  const Four lower = transform_of_four(at(0), at(4), at(2), at(6), sign);
  const Four upper = transform_of_four(at(1), at(5), at(3), at(7), sign);
  constexpr float root_half = 0.70710678118654752F;
  const float turn_re[4] = {1.0F, root_half, 0.0F, -root_half};
  const float turn_im[4] = {0.0F, root_half, 1.0F, root_half};
  for (unsigned long t = 0; t < 4; ++t) {
    const float tr = turn_re[t] * upper.re[t] - turn_im[t] * upper.im[t];
    const float ti = turn_re[t] * upper.im[t] + turn_im[t] * upper.re[t];
    lanes.re[8 * b + t] = lower.re[t] + tr;
    lanes.im[8 * b + t] = lower.im[t] + ti;
    lanes.re[8 * b + 4 + t] = lower.re[t] - tr;
    lanes.im[8 * b + 4 + t] = lower.im[t] - ti;
  }
}

// Two passes in one sweep: pairs of transforms of `half` values joined, and
// the results joined in pairs again. The second pass's turns of the upper
// half are those of the lower times i.
void radix4_pass(FftLanes& lanes, unsigned long half) {
  const float* w1r = lanes.turn_re + half - 1;
  const float* w1i = lanes.turn_im + half - 1;
  const float* w2r = lanes.turn_re + 2 * half - 1;
  const float* w2i = lanes.turn_im + 2 * half - 1;
  float* re = lanes.re;
  float* im = lanes.im;
  for (unsigned long start = 0; start < lanes.nn; start += 4 * half) {
    for (unsigned long k = 0; k < half; k += lane_count) {
      const unsigned long at = start + k;
      const Quad w1{load(w1r + k), load(w1i + k)};
      const Quad w2{load(w2r + k), load(w2i + k)};
      const Quad x0 = load(re, im, at);
      const Quad b1 = times(w1, load(re, im, at + half));
      const Quad x2 = load(re, im, at + 2 * half);
      const Quad b3 = times(w1, load(re, im, at + 3 * half));
      const Quad y0 = x0 + b1;
      const Quad y1 = x0 - b1;
      const Quad c2 = times(w2, x2 + b3);
      const Quad c3 = turned_quarter(times(w2, x2 - b3));
      store(y0 + c2, re, im, at);
      store(y1 + c3, re, im, at + half);
      store(y0 - c2, re, im, at + 2 * half);
      store(y1 - c3, re, im, at + 3 * half);
    }
  }
}

}  // namespace

void FftLanes::transform_into_lanes(const float* data, bool conjugate) {
  const float sign = conjugate ? -1.0F : 1.0F;
  if (group == 8) {
    for (unsigned long b = 0; b < nn / 8; ++b) gather_eight(*this, data, sign, b);
  } else {
    for (unsigned long b = 0; b < nn / 4; ++b) gather_four(*this, data, sign, b);
  }
  for (unsigned long half = group; half < nn; half *= 4) radix4_pass(*this, half);
}

namespace {

// Four values read from p down to p - 3.
inline Lanes load_reversed(const float* p) {
  return Lanes([p](auto i) { return p[-static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i))]; });
}

// The complex values (r[t], i[t]) for t = first .. first + 1, interleaved;
// `reversed` takes t = 3 - first down to 2 - first instead.
template <std::size_t first, bool reversed>
Lanes interleaved(const Quad& q) {
  return Lanes([&q](auto e) {
    constexpr std::size_t pair = first + static_cast<std::size_t>(e) / 2;
    constexpr std::size_t t = reversed ? 3 - pair : pair;
    return static_cast<std::size_t>(e) % 2 == 0 ? float(q.r[t]) : float(q.i[t]);
  });
}

// X_k and X_m (as conj(E - w O)) from Z_k, Z_m and w^k; V a float or Lanes.
template <typename V>
void join_halves(V zkr, V zki, V zmr, V zmi, V wr, V wi, V& xkr, V& xki, V& xmr, V& xmi) {
  const V er = V(0.5F) * (zkr + zmr);
  const V ei = V(0.5F) * (zki - zmi);
  const V or_ = V(0.5F) * (zki + zmi);
  const V oi = V(-0.5F) * (zkr - zmr);
  const V tr = wr * or_ - wi * oi;
  const V ti = wr * oi + wi * or_;
  xkr = er + tr;
  xki = ei + ti;
  xmr = er - tr;
  xmi = ti - ei;
}

// Four complex values stored interleaved from `data` on, the first first or,
// when reversed, the last first.
template <bool reversed>
void store_four(const Quad& q, float* data) {
  store(interleaved<0, reversed>(q), data);
  store(interleaved<2, reversed>(q), data + 4);
}

// Terms k .. k + 3 and their partners m .. m - 3 at their places.
void store_partners(const Quad& at_k, const Quad& at_m, float* data, unsigned long k, unsigned long m) {
  store_four<false>(at_k, data + 2 * k);
  store_four<true>(at_m, data + 2 * (m - 3));
}

// The complex values at `low` (two) and `high` (two) taken apart; `reversed`
// takes them last first.
template <bool reversed>
Quad deinterleaved(const Lanes& low, const Lanes& high) {
  auto part = [&](auto t, std::size_t imaginary) {
    const std::size_t pair = reversed ? 3 - static_cast<std::size_t>(t) : static_cast<std::size_t>(t);
    return pair < 2 ? float(low[2 * pair + imaginary]) : float(high[2 * (pair - 2) + imaginary]);
  };
  return {Lanes([&](auto t) { return part(t, 0); }), Lanes([&](auto t) { return part(t, 1); })};
}

// Z_k and Z_m from X_k, X_m and w^k, halved; V a float or Lanes.
template <typename V>
void split_halves(V ar, V ai, V br, V bi, V wr, V wi, V& zkr, V& zki, V& zmr, V& zmi) {
  const V er = V(0.5F) * (ar + br);
  const V ei = V(0.5F) * (ai - bi);
  const V dr = V(0.5F) * (ar - br);
  const V di = V(0.5F) * (ai + bi);
  const V or_ = dr * wr + di * wi;
  const V oi = di * wr - dr * wi;
  zkr = er - oi;
  zki = ei + or_;
  zmr = er + oi;
  zmi = or_ - ei;
}

}  // namespace

void FftLanes::store_interleaved(float* data, bool conjugate) const {
  const Lanes sign(conjugate ? -1.0F : 1.0F);
  for (unsigned long i = 0; i < nn; i += lane_count) {
    store_four<false>(Quad{load(re + i), sign * load(im + i)}, data + 2 * i);
  }
}

// With Z the complex transform of the even (re) and odd (im) samples, E and
// O the transforms of the even and odd samples alone, m = nn - k and
// w = exp(+2 pi i / (2 nn)):
//   E_k = (Z_k + conj Z_m) / 2,  O_k = (Z_k - conj Z_m) / (2i),
//   X_k = E_k + w^k O_k,  X_m = conj(E_k - w^k O_k).
// Four k at a time while k .. k + 3 stay below their partners m - 3 .. m.
void FftLanes::store_real_packed(float* data) const {
  const float* wr = turn_re + nn - 1;
  const float* wi = turn_im + nn - 1;
  unsigned long k = 1;
  for (; 2 * (k + lane_count) <= nn; k += lane_count) {
    const unsigned long m = nn - k;
    Quad xk;
    Quad xm;
    join_halves(load(re + k), load(im + k), load_reversed(re + m), load_reversed(im + m), load(wr + k), load(wi + k),
                xk.r, xk.i, xm.r, xm.i);
    store_partners(xk, xm, data, k, m);
  }
  for (; k < nn - k; ++k) {
    const unsigned long m = nn - k;
    join_halves(re[k], im[k], re[m], im[m], wr[k], wi[k], data[2 * k], data[2 * k + 1], data[2 * m], data[2 * m + 1]);
  }
  // The middle term is its own partner and comes out unchanged.
  data[nn] = re[nn / 2];
  data[nn + 1] = im[nn / 2];
  const float z0 = re[0];
  const float z1 = im[0];
  data[0] = z0 + z1;
  data[1] = z0 - z1;
}

// Backward: E_k = (X_k + conj X_m) / 2, O_k = (X_k - conj X_m) / 2 * conj(w^k),
// Z_k = E_k + i O_k, Z_m = conj(E_k) + i conj(O_k).
void FftLanes::unpack_real(float* data) const {
  const float* wr = turn_re + nn - 1;
  const float* wi = turn_im + nn - 1;
  unsigned long k = 1;
  for (; 2 * (k + lane_count) <= nn; k += lane_count) {
    const unsigned long m = nn - k;
    const Quad xk = deinterleaved<false>(load(data + 2 * k), load(data + 2 * k + 4));
    const Quad xm = deinterleaved<true>(load(data + 2 * (m - 3)), load(data + 2 * (m - 3) + 4));
    Quad zk;
    Quad zm;
    split_halves(xk.r, xk.i, xm.r, xm.i, load(wr + k), load(wi + k), zk.r, zk.i, zm.r, zm.i);
    store_partners(zk, zm, data, k, m);
  }
  for (; k < nn - k; ++k) {
    const unsigned long m = nn - k;
    split_halves(data[2 * k], data[2 * k + 1], data[2 * m], data[2 * m + 1], wr[k], wi[k], data[2 * k],
                 data[2 * k + 1], data[2 * m], data[2 * m + 1]);
  }
  const float z0 = data[0];
  const float z1 = data[1];
  data[0] = 0.5F * (z0 + z1);
  data[1] = 0.5F * (z0 - z1);
}
