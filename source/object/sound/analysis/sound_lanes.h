// Four neighbouring samples at once for the sound engine's long loops: four
// floats are what every x86-64 and ARM processor runs as one instruction.
// Each lane computes exactly what the plain loop computes for its sample.
#pragma once

#include <cstddef>
#include <cstring>
#include <experimental/simd>

#include "hostsdk/hs_types.h"

namespace sound_lanes {

namespace stdx = std::experimental;

inline constexpr int width = 4;
using Floats = stdx::simd<float, stdx::simd_abi::deduce_t<float, width>>;
using Doubles = stdx::fixed_size_simd<double, width>;
using Ints = stdx::fixed_size_simd<int, width>;

inline Floats load(const float* p) { return Floats(p, stdx::element_aligned); }
inline void store(const Floats& v, float* p) { v.copy_to(p, stdx::element_aligned); }

// The first `count` (1..width) values; the lanes beyond repeat the first
// value, so that they neither add an extreme nor divide by zero.
template <typename Lanes, typename T>
Lanes load_first(const T* p, int count) {
  if (count == width) return Lanes(p, stdx::element_aligned);
  return Lanes([&](auto i) { return p[static_cast<int>(i) < count ? static_cast<int>(i) : 0]; });
}
inline Floats load(const float* p, int count) { return load_first<Floats>(p, count); }
inline Doubles load(const double* p, int count) { return load_first<Doubles>(p, count); }
// Signed 16-bit samples as floats, read byte-wise: they may lie anywhere.
inline Floats load_words(const WORD* p, int count) {
  return Floats([&](auto i) {
    WORD w = 0;
    std::memcpy(&w, p + (static_cast<int>(i) < count ? static_cast<int>(i) : 0), sizeof w);
    return static_cast<float>(w);
  });
}
template <typename Lanes, typename T>
void store(const Lanes& v, T* p, int count) {
  if (count == width) {
    v.copy_to(p, stdx::element_aligned);
    return;
  }
  for (int i = 0; i < count; ++i) p[i] = v[static_cast<std::size_t>(i)];
}

inline Doubles widened(const Floats& v) { return stdx::static_simd_cast<Doubles>(v); }
inline Floats narrowed(const Doubles& v) { return stdx::static_simd_cast<Floats>(v); }

// Calls kernel(at, count) over 0..n-1 in steps of `width`, the last step
// with the count that is left.
template <typename Kernel>
void in_lanes(long n, Kernel kernel) {
  long at = 0;
  for (; at + width <= n; at += width) kernel(at, width);
  if (at < n) kernel(at, static_cast<int>(n - at));
}

// The lowest and highest value seen, lane by lane, each lane keeping a value
// only when a later one is strictly beyond it.
struct Extremes {
  Extremes(float low_start, float high_start) : lo(low_start), hi(high_start) {}
  void take(const Floats& v) {
    where(v < lo, lo) = v;
    where(v > hi, hi) = v;
  }
  // The extremes over all lanes; every lane began at the start values.
  float low() const {
    float v = lo[0];
    for (std::size_t k = 1; k < lo.size(); ++k) v = lo[k] < v ? float(lo[k]) : v;
    return v;
  }
  float high() const {
    float v = hi[0];
    for (std::size_t k = 1; k < hi.size(); ++k) v = hi[k] > v ? float(hi[k]) : v;
    return v;
  }
  Floats lo;
  Floats hi;
};

}  // namespace sound_lanes
