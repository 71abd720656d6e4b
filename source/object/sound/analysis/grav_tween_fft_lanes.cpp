#include "object/sound/analysis/grav_tween_fft_lanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "object/sound/analysis/sound_lanes.h"

namespace {

using Lanes = sound_lanes::Floats;
using sound_lanes::load;
using sound_lanes::store;
constexpr unsigned long lane_count = Lanes::size();
// Complex values whose two arrays (16 KB) fit the nearest cache of common processors.
constexpr unsigned long tile_values = 2048;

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

// The complex values (r[t], i[t]) at `low` (t = 0, 1) and `high` (t = 2, 3)
// taken apart; `reversed` takes them last first.
template <bool reversed>
Quad deinterleaved(const Lanes& low, const Lanes& high) {
  auto part = [&](auto t, std::size_t imaginary) {
    const std::size_t pair = reversed ? 3 - static_cast<std::size_t>(t) : static_cast<std::size_t>(t);
    return pair < 2 ? float(low[2 * pair + imaginary]) : float(high[2 * (pair - 2) + imaginary]);
  };
  return {Lanes([&](auto t) { return part(t, 0); }), Lanes([&](auto t) { return part(t, 1); })};
}

// A complex value, or four of them in lanes.
template <typename V>
struct Complex {
  V r;
  V i;
};

// The first two passes over four values in bit-reversed order, in place:
// their turns are 1 and i.
template <typename V>
inline void transform_of_four(Complex<V>* x) {
  const Complex<V> y0{x[0].r + x[1].r, x[0].i + x[1].i};
  const Complex<V> y1{x[0].r - x[1].r, x[0].i - x[1].i};
  const Complex<V> y2{x[2].r + x[3].r, x[2].i + x[3].i};
  const Complex<V> y3{x[2].r - x[3].r, x[2].i - x[3].i};
  x[0] = {y0.r + y2.r, y0.i + y2.i};
  x[1] = {y1.r - y3.i, y1.i + y3.r};  // y1 + i y3
  x[2] = {y0.r - y2.r, y0.i - y2.i};
  x[3] = {y1.r + y3.i, y1.i - y3.r};  // y1 - i y3
}

// The first `size` (4 or 8) passes' worth over a group of values in
// bit-reversed order, in place; the third pass turns by exp(i pi t / 4).
template <unsigned long size, typename V>
inline void transform_group(Complex<V>* x) {
  transform_of_four(x);
  if constexpr (size == 8) {
    transform_of_four(x + 4);
    constexpr float root_half = 0.70710678118654752F;
    constexpr float turn_re[4] = {1.0F, root_half, 0.0F, -root_half};
    constexpr float turn_im[4] = {0.0F, root_half, 1.0F, root_half};
    for (unsigned long t = 0; t < 4; ++t) {
      const V tr = V(turn_re[t]) * x[4 + t].r - V(turn_im[t]) * x[4 + t].i;
      const V ti = V(turn_re[t]) * x[4 + t].i + V(turn_im[t]) * x[4 + t].r;
      x[4 + t] = {x[t].r - tr, x[t].i - ti};
      x[t] = {x[t].r + tr, x[t].i + ti};
    }
  }
}

// t < size (4 or 8) with its bits reversed.
template <unsigned long size>
constexpr unsigned long reversed_in_group(unsigned long t) {
  constexpr unsigned long of_four[4] = {0, 2, 1, 3};
  constexpr unsigned long of_eight[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return size == 4 ? of_four[t] : of_eight[t];
}

// Group b: the values size * b + t taken in bit-reversed order of their
// index, which is base + reversed(t) * (nn / size), through the first passes.
template <unsigned long size>
void gather_group(FftLanes& lanes, const float* data, float sign, unsigned long b) {
  const unsigned long stride = lanes.nn / size;
  const unsigned long base = lanes.reversed_groups[b];
  Complex<float> x[size];
  for (unsigned long t = 0; t < size; ++t) {
    const float* p = data + 2 * (base + reversed_in_group<size>(t) * stride);
    x[t] = {p[0], sign * p[1]};
  }
  transform_group<size>(x);
  for (unsigned long t = 0; t < size; ++t) {
    lanes.re[size * b + t] = x[t].r;
    lanes.im[size * b + t] = x[t].i;
  }
}

// Lane j of x[0 .. count) to re and im.
template <std::size_t j>
void store_lane(const Complex<Lanes>* x, unsigned long count, float* re, float* im) {
  for (unsigned long c = 0; c < count; c += lane_count) {
    store(Lanes([&](auto t) { return float(x[c + t].r[j]); }), re + c);
    store(Lanes([&](auto t) { return float(x[c + t].i[j]); }), im + c);
  }
}

// Four groups at once, one per lane: those whose bases are base + j for the
// base of group b (b below a quarter of the groups, so base is a multiple of
// four), which are the groups b + reversed(j) * (groups / 4). Their values
// are read four neighbours at a time.
template <unsigned long size>
void gather_four_groups(FftLanes& lanes, const float* data, const Lanes& sign, unsigned long b) {
  const unsigned long stride = lanes.nn / size;
  const unsigned long base = lanes.reversed_groups[b];
  Complex<Lanes> x[size];
  for (unsigned long t = 0; t < size; ++t) {
    const float* p = data + 2 * (base + reversed_in_group<size>(t) * stride);
    const Quad q = deinterleaved<false>(load(p), load(p + 4));
    x[t] = {q.r, sign * q.i};
  }
  transform_group<size>(x);
  const unsigned long quarter_of_groups = stride / 4;
  auto first = [&](unsigned long j) { return size * (b + reversed_in_group<4>(j) * quarter_of_groups); };
  store_lane<0>(x, size, lanes.re + first(0), lanes.im + first(0));
  store_lane<1>(x, size, lanes.re + first(1), lanes.im + first(1));
  store_lane<2>(x, size, lanes.re + first(2), lanes.im + first(2));
  store_lane<3>(x, size, lanes.re + first(3), lanes.im + first(3));
}

// Every group through the first passes, each conjugated first when asked.
template <unsigned long size>
void gather(FftLanes& lanes, const float* data, bool conjugate) {
  const float sign = conjugate ? -1.0F : 1.0F;
  const unsigned long groups = lanes.nn / size;
  if (groups < 4) {
    for (unsigned long b = 0; b < groups; ++b) gather_group<size>(lanes, data, sign, b);
    return;
  }
  for (unsigned long b = 0; b < groups / 4; ++b) gather_four_groups<size>(lanes, data, Lanes(sign), b);
}

// Two passes in one sweep: pairs of transforms of `half` values joined, and
// the results joined in pairs again. The second pass's turns of the upper
// half are those of the lower times i.
// Values from .. to - 1 only, a whole number of sweeps of 4 half values.
void radix4_pass(FftLanes& lanes, unsigned long half, unsigned long from, unsigned long to) {
  const float* w1r = lanes.turn_re + half - 1;
  const float* w1i = lanes.turn_im + half - 1;
  const float* w2r = lanes.turn_re + 2 * half - 1;
  const float* w2i = lanes.turn_im + 2 * half - 1;
  float* re = lanes.re;
  float* im = lanes.im;
  for (unsigned long start = from; start < to; start += 4 * half) {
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
  if (group == 8) {
    gather<8>(*this, data, conjugate);
  } else {
    gather<4>(*this, data, conjugate);
  }
  // The passes that join values within a tile of the nearest cache's size
  // run tile by tile, so each tile goes through them while it stays there;
  // the later passes run over all values.
  const unsigned long tile = std::min(nn, tile_values);
  unsigned long half = group;
  for (unsigned long from = 0; from < nn; from += tile) {
    for (half = group; 4 * half <= tile; half *= 4) radix4_pass(*this, half, from, from + tile);
  }
  for (; half < nn; half *= 4) radix4_pass(*this, half, 0, nn);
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

// Every k with 0 < k < nn - k and its partner m = nn - k: `four` takes
// k .. k + 3 with m .. m - 3 while those stay apart, `one` the rest.
template <typename Four, typename One>
void for_each_partner_pair(unsigned long nn, Four four, One one) {
  unsigned long k = 1;
  for (; 2 * (k + lane_count) <= nn; k += lane_count) four(k, nn - k);
  for (; k < nn - k; ++k) one(k, nn - k);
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
void FftLanes::store_real_packed(float* data) const {
  const float* wr = turn_re + nn - 1;
  const float* wi = turn_im + nn - 1;
  auto four = [&](unsigned long k, unsigned long m) {
    Quad xk;
    Quad xm;
    join_halves(load(re + k), load(im + k), load_reversed(re + m), load_reversed(im + m), load(wr + k), load(wi + k),
                xk.r, xk.i, xm.r, xm.i);
    store_partners(xk, xm, data, k, m);
  };
  auto one = [&](unsigned long k, unsigned long m) {
    join_halves(re[k], im[k], re[m], im[m], wr[k], wi[k], data[2 * k], data[2 * k + 1], data[2 * m], data[2 * m + 1]);
  };
  for_each_partner_pair(nn, four, one);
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
  auto four = [&](unsigned long k, unsigned long m) {
    const Quad xk = deinterleaved<false>(load(data + 2 * k), load(data + 2 * k + 4));
    const Quad xm = deinterleaved<true>(load(data + 2 * (m - 3)), load(data + 2 * (m - 3) + 4));
    Quad zk;
    Quad zm;
    split_halves(xk.r, xk.i, xm.r, xm.i, load(wr + k), load(wi + k), zk.r, zk.i, zm.r, zm.i);
    store_partners(zk, zm, data, k, m);
  };
  auto one = [&](unsigned long k, unsigned long m) {
    split_halves(data[2 * k], data[2 * k + 1], data[2 * m], data[2 * m + 1], wr[k], wi[k], data[2 * k],
                 data[2 * k + 1], data[2 * m], data[2 * m + 1]);
  };
  for_each_partner_pair(nn, four, one);
  const float z0 = data[0];
  const float z1 = data[1];
  data[0] = 0.5F * (z0 + z1);
  data[1] = 0.5F * (z0 - z1);
}
