// Inverting the density law: the x at which the knot curve reaches a target.
#include "hostsdk/hs_shader.h"

#include "object/splines/sampling/gravitation_density.h"

namespace {

constexpr int kMaxIterations = 101;
constexpr Real kNarrowEnough = 1e-7;
// The section search probes this far into the bracket, weighted as below so
// that its probes come out the same on every platform.
constexpr Real kSectionNear = 0.4472135954999579;
constexpr Real kSectionFar = 0.5527864045000421;

Real Curve(const Real* knots, LONG count, Real x) { return CalcSpline(x, knots, count); }

// The test both solvers make before every iteration. It settles the answer
// when the target sits on an end of the bracket (found) or outside it: then
// the answer is the nearer end, never a point inside.
bool Settled(Real a, Real fa, Real b, Real fb, Real target, Real& x, LONG& found) {
  if (!(fa >= target || target >= fb)) return false;
  if (fa == target) {
    x = a;
    found = 1;
  } else if (fb == target) {
    x = b;
    found = 1;
  } else {
    x = fa > target ? a : b;
    found = 0;
  }
  return true;
}

}  // namespace

LONG solve_equ_densityC(Real* knots, LONG count, Real lo, Real hi, Real target, Real& x) {
  Real a = lo, b = hi;
  Real fa = Curve(knots, count, a), fb = Curve(knots, count, b);
  x = fb == fa ? a : a + (target - fa) / (fb - fa) * (b - a);
  Real fx = Curve(knots, count, x);
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    LONG found = 1;
    if (Settled(a, fa, b, fb, target, x, found)) return found;
    Real xn = 0.0, fxn = 0.0;
    if (target > fx) {  // the root lies right of x
      xn = fb == fx ? x : x + (target - fx) / (fb - fx) * (b - x);
      fxn = Curve(knots, count, xn);
      if (target > fxn) {
        const Real xm = (xn + b) / 2, fxm = Curve(knots, count, xm);
        if (!(target > fxm)) {
          b = xm;
          fb = fxm;
        }
      }
      a = x;
      fa = fx;
    } else {
      xn = fx == fa ? a : a + (target - fa) / (fx - fa) * (x - a);
      fxn = Curve(knots, count, xn);
      if (target < fxn) {
        const Real xm = (xn + a) / 2, fxm = Curve(knots, count, xm);
        if (!(target < fxm)) {
          a = xm;
          fa = fxm;
        }
      }
      b = x;
      fb = fx;
    }
    x = xn;
    fx = fxn;
    if (b - a <= kNarrowEnough) break;
  }
  return 1;
}

LONG solve_equ_densityG(Real* knots, LONG count, Real lo, Real hi, Real target, Real& x) {
  Real a = lo, b = hi;
  Real fa = Curve(knots, count, a), fb = Curve(knots, count, b);
  x = kSectionNear * b + kSectionFar * a;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    const Real fx = Curve(knots, count, x);
    LONG found = 1;
    if (Settled(a, fa, b, fb, target, x, found)) return found;
    if (fx < target) {
      a = x;
      fa = fx;
    } else {
      b = x;
      fb = fx;
    }
    x = kSectionNear * b + kSectionFar * a;
    if (b - a <= kNarrowEnough) break;
  }
  return 1;
}

void solve_equ_density(Real* knots, LONG count, Real lo, Real hi, Real target, Real& x) {
  if (!solve_equ_densityC(knots, count, lo, hi, target, x)) solve_equ_densityG(knots, count, lo, hi, target, x);
}
