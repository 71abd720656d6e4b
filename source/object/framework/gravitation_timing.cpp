// The start and stop timing of generators: remapping a document time into
// the window from start to stop.
#include <cmath>

#include "object/framework/gravitation.h"

namespace {

using Timing = Gravitation_::Hstart_stop_featuredaten;

// Guards the conversion of ceil(f) and floor(-f) to whole numbers.
constexpr Real whole_guard = 0.0000000001;

bool holds_on_ends(LONG mode) {
  return mode == remap_clamp || mode == remap_loop || mode == remap_pingpong;
}

// f > 0: the distance d from f up to the next whole n; f <= 0: the fraction
// g of f above the whole m at or below it.
struct Wrapped {
  Real whole;
  Real part;
};
Wrapped wrap_above(Real f) {
  const Real n = std::trunc(std::ceil(f) + whole_guard);
  return {n, n - f};
}
Wrapped wrap_below(Real f) {
  const Real m = std::trunc(-whole_guard - std::floor(-f));
  return {m, f - m};
}
bool odd(Real whole) { return std::fmod(whole, 2.0) != 0.0; }

// Times outside the window that neither side nor the clamp decides.
Real outside(const Timing& t, Real x) {
  const Real s = t.start, e = t.stop;
  const Real f = (x - s) / (e - s);
  if (t.mode != remap_loop && t.mode != remap_pingpong) return 0.0;
  if (f > 0) {
    const Wrapped w = wrap_above(f);
    const bool forwards = t.mode == remap_loop || odd(w.whole);
    return forwards ? (1 - w.part) * e + w.part * s : (1 - w.part) * s + w.part * e;
  }
  const Wrapped w = wrap_below(f);
  const bool forwards = t.mode == remap_loop || odd(w.whole);
  return forwards ? (w.part + 1) * e - w.part * s : (w.part + 1) * s - w.part * e;
}

}  // namespace

Real Gravitation_::Hstart_stop_featuredaten::handle_time(Real x) const {
  const Real s = start, e = stop;
  if (mode == remap_none) return x;
  if (x < s) {
    if (before == remap_continue) return x;
    return mode == remap_clamp ? s : outside(*this, x);
  }
  if (x == s) {
    if (before == remap_continue || holds_on_ends(mode)) return s;
    return outside(*this, x);
  }
  if (x < e) {
    const Real f = (x - s) / (e - s);
    return f * e + (1 - f) * s;
  }
  if (x == e) {
    if (after == remap_continue || holds_on_ends(mode)) return e;
    return outside(*this, x);
  }
  if (after == remap_continue) return x;
  return mode == remap_clamp ? e : outside(*this, x);
}

// An empty window has no fractions: 0.
Real Gravitation_::Hstart_stop_featuredaten::handle_time_as_lambda(Real x) const {
  if (!(stop > start)) return 0.0;
  return (handle_time(x) - start) / (stop - start);
}

Bool Gravitation_::Hstart_stop_featuredaten::ask_empty_list(Real x) const {
  if (mode == remap_none) return FALSE;
  if (x < start) return before == remap_continue;
  if (x > stop) return after == remap_continue;
  return FALSE;
}
