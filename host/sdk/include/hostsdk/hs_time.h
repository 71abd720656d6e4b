// Document time as an exact fraction: a time made from a frame and a frame
// rate keeps both, so converting it back to a frame never lands a hair below.
#pragma once

#include "hostsdk/hs_types.h"

class BaseTime {
 public:
  constexpr BaseTime() = default;
  constexpr explicit BaseTime(Real seconds) : num_(seconds), den_(1) {}
  // A denominator of 0 is no time at all; it is kept as the zero time.
  constexpr BaseTime(Real num, Real den) : num_(den == 0 ? 0 : num), den_(den == 0 ? 1 : den) {}

  constexpr Real GetNumerator() const { return num_; }
  constexpr Real GetDenominator() const { return den_; }
  constexpr Real Get() const { return num_ / den_; }
  // Whole frame at the given rate, rounded down.
  LONG GetFrame(Real fps) const;

  constexpr bool operator==(const BaseTime& o) const { return num_ * o.den_ == o.num_ * den_; }
  constexpr bool operator!=(const BaseTime& o) const { return !(*this == o); }
  constexpr bool operator<(const BaseTime& o) const { return Get() < o.Get(); }
  constexpr bool operator<=(const BaseTime& o) const { return *this < o || *this == o; }
  constexpr bool operator>(const BaseTime& o) const { return o < *this; }
  constexpr bool operator>=(const BaseTime& o) const { return o <= *this; }

 private:
  Real num_ = 0;
  Real den_ = 1;
};
