#include "my_standards/math/susi0_angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>


namespace {

constexpr Real kPi = std::numbers::pi;
constexpr Real kHalfPi = kPi / 2;

// Whole turns are removed with a floating truncation, so angles of any size
// stay defined; inside the range a 32-bit truncation covers the answers agree.
Real NormaliseAngle(Real a) {
  if (!std::isfinite(a)) return 0;
  if (a < 0) a = a + (std::trunc(-a / winkel_2pi) + 1) * winkel_2pi;
  const Real turns = a * winkel_inv_2pi;
  Real r = (turns - std::trunc(turns)) * winkel_2pi;
  // Huge magnitudes lose the fraction to rounding; bring them back by fmod.
  if (!(r >= 0 && r < winkel_2pi)) {
    r = std::fmod(r, winkel_2pi);
    if (r < 0) r += winkel_2pi;
    if (!(r >= 0 && r < winkel_2pi)) r = 0;
  }
  return r;
}

// Number (from 1) of the part of the turn `a` lies in, for parts of `width`.
LONG PartOfTurn(Real a, Real width, LONG parts) {
  LONG k = 1;
  while (k < parts && a >= k * width) ++k;
  return k;
}

// The snapped magnitude of v >= 0: the multiple of q at or below v + q/10.
Real SnapMagnitude(Real v, Real q) {
  const Real r = v + 0.1 * q;
  return std::trunc(r / q) * q;
}

Real SnapMirrored(Real v, Real q) {
  if (!(q > 0)) return v;
  return v >= 0 ? SnapMagnitude(v, q) : -SnapMagnitude(-v, q);
}

Real ClampLowThenHigh(Real r, Real lo, Real hi) {
  if (r <= lo) r = lo;
  if (r >= hi) r = hi;
  return r;
}

}  // namespace

Real normiere_winkel(Real a, LONG* quadrant) {
  const Real r = NormaliseAngle(a);
  if (quadrant) *quadrant = PartOfTurn(r, kHalfPi, 4);
  return r;
}

Real normiere_winkel8(Real a, LONG* octant) {
  const Real r = NormaliseAngle(a);
  if (octant) *octant = PartOfTurn(r, kPi / 4, 8);
  return r;
}

Real MyAtan2(Real y, Real x) {
  if (x > 0) return std::atan(y / x);
  if (x < 0) {
    if (y > 0) return kPi - std::atan(-y / x);
    if (y < 0) return std::atan(y / x) - kPi;
    return kPi;
  }
  if (y > 0) return kHalfPi;
  if (y < 0) return -kHalfPi;
  return 0;
}

Real Atan2(Real y, Real x) { return MyAtan2(y, x); }

Real call_acos(Real c) { return std::acos(std::clamp(c, -1.0, 1.0)); }

Real Asin2_0_360(Real s, LONG mode, LONG* status) {
  LONG dummy = 0;
  LONG& st = status ? *status : dummy;
  st = 0;
  if (s > 1) {
    st = 2;
    return asin2_ausserhalb;
  }
  if (s < -1) {
    st = 3;
    return asin2_ausserhalb;
  }
  if (s == 0) return 0;
  const Real a = std::asin(s);
  if (s > 0) {
    if (mode == 0) return a;
    if (mode == 1) return kPi - a;
  } else {
    if (mode == 2) return kPi - a;
    if (mode == 3) return a + winkel_2pi;
  }
  st = 1;
  return a;
}

Real comp_winkmass(LVector& a, LVector& b, TangleSnapHeader& parms, LONG, LONG) {
  if (parms.magic == TgeneralParmRec_magic_snap && parms.mode == TgeneralParmRec_mode_snap) {
    Real w = call_acos(a * b);
    quantisieren_LR(w, parms.step);
    return w;
  }
  return 1 - a * b;
}

void quantisieren_LR(Real& v, Real q) { v = SnapMirrored(v, q); }

void quantisieren_LR(Real& v, Real q, Real lo, Real hi) {
  if (v >= 0) {
    v = ClampLowThenHigh(SnapMirrored(v, q), lo, hi);
  } else {
    v = -ClampLowThenHigh(SnapMirrored(-v, q), -hi, -lo);
  }
}

void quantisieren_R(Real& v, Real q, Real lo, Real hi) { quantisieren_LR(v, q, lo, hi); }
