#include "object/generators/concat/addspli_twist.h"

#include <cmath>

namespace {

// Counts every goal value it asks for.
class CountedGoal {
 public:
  CountedGoal(Ttwist_goal goal, void* context) : goal_(goal), context_(context) {}
  Real operator()(Real angle) {
    ++evaluations;
    return goal_(angle, context_);
  }
  LONG evaluations = 0;

 private:
  Ttwist_goal goal_;
  void* context_;
};

struct Bracket {
  Real x1 = 0.0;
  Real x2 = 0.0;
};

// Where the line through (xa, fa) and (xb, fb) crosses zero; the midpoint
// when both values are equal, where the line never crosses (a flat stretch
// of the goal would otherwise give no number).
Real crossing(Real xa, Real fa, Real xb, Real fb) {
  if (fa == fb) return (xa + xb) * 0.5;
  return xa + (xb - xa) * fa / (fa - fb);
}

// Steps of `step` from 0 until `stop` holds for the goal value; the angle
// reached, or false after the last step.
template <typename Stop>
bool step_out(CountedGoal& f, Real step, Stop stop, Real& reached) {
  for (LONG k = 1; k <= twist_bracket_steps; ++k) {
    const Real a = step * static_cast<Real>(k);
    if (stop(f(a))) {
      reached = a;
      return true;
    }
  }
  return false;
}

bool find_bracket(CountedGoal& f, Bracket& bracket) {
  const Real f0 = f(0.0);
  auto negative = [](Real v) { return v < 0; };
  Real a = 0.0;
  if (f0 > 0 || f0 == 0) {
    const Real step = f0 > 0 ? -twist_coarse_step : -twist_fine_step;
    if (!step_out(f, step, negative, a)) return false;
    if (!(f(twist_fine_step) >= 0)) return false;
    bracket = {a, twist_fine_step};
    return true;
  }
  if (f0 < 0) {
    if (!step_out(f, twist_coarse_step, [](Real v) { return v >= 0; }, a)) return false;
    bracket = {0.0, a};
    return true;
  }
  return false;  // no number at 0
}

bool pos(Real v) { return v > 0; }
bool neg(Real v) { return v < 0; }

// The next probe inside the new bracket [x1, x2] with kept end values k1, k2,
// steered by the end values f1, f2 of the iteration that made it.
Real next_probe(Real x1, Real x2, Real k1, Real k2, Real f1, Real f2) {
  const Real c = (x1 + x2) * 0.5;
  const Real h = (k1 + k2) * 0.5;
  Real e = c;
  if (f1 == 0) {
    e = x1;
  } else if (h == 0) {
    e = c;
  } else if (f2 == 0) {
    e = x2;
  } else {
    const bool n1 = neg(f1), nh = neg(h), n2 = neg(f2);
    if ((!n1 && nh && n2) || (n1 && !nh && !n2)) {
      e = crossing(c, h, x2, f2);
    } else if (n1 == nh && nh == n2) {
      e = c;
    } else {
      e = crossing(x1, f1, c, h);
    }
  }
  return (2 * e + x1 + x2) / 4;
}

bool narrow(CountedGoal& f, Bracket b, Real& result) {
  Real m = b.x1 * b.x2 * 0.25;
  Real f1 = 0.0, f2 = 0.0;
  bool x1_due = true, x2_due = true;
  for (LONG iteration = 0; iteration < twist_refinements; ++iteration) {
    if (x1_due) f1 = f(b.x1);
    const Real fm = f(m);
    if (x2_due) f2 = f(b.x2);
    if (f2 == 0) return result = b.x2, true;
    if (fm == 0) return result = m, true;
    if (f1 == 0) return result = b.x1, true;
    if ((neg(f1) && neg(fm) && neg(f2)) || (pos(f1) && pos(fm) && pos(f2))) return false;
    // Left part: the sign changes between x1 and m as the patterns read.
    const bool keep_left = (pos(f1) && neg(fm)) || (neg(f1) && pos(fm) && pos(f2));
    if (std::abs(b.x2 - b.x1) <= twist_tolerance) {
      const bool from_middle = (pos(f1) && neg(fm) && neg(f2)) || (neg(f1) && pos(fm) && pos(f2));
      result = from_middle ? crossing(m, fm, b.x2, f2) : crossing(b.x1, f1, m, fm);
      return true;
    }
    Bracket next = keep_left ? Bracket{b.x1, m} : Bracket{m, b.x2};
    const Real k1 = keep_left ? f1 : fm;
    const Real k2 = keep_left ? fm : f2;
    m = next_probe(next.x1, next.x2, k1, k2, f1, f2);
    f1 = k1;
    f2 = k2;
    x1_due = !keep_left;
    x2_due = keep_left;
    b = next;
  }
  return false;
}

}  // namespace

Ttwist_search_result concat_twist_search(Ttwist_goal goal, void* context) {
  Ttwist_search_result out;
  if (!goal) return out;
  CountedGoal f(goal, context);
  Bracket bracket;
  Real angle = 0.0;
  if (find_bracket(f, bracket) && narrow(f, bracket, angle)) {
    out.found = TRUE;
    out.angle = angle;
  }
  out.evaluations = f.evaluations;
  return out;
}
