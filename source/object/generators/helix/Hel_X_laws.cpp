// The per-sample laws of the helix: where on the path each point lies, its
// radius and its winding angle, and the density table behind the positions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostsdk/hs_string.h"
#include "my_standards/math/susi0_integral.h"
#include "object/generators/helix/Hel_X.h"

namespace {

Real clamp01(Real x) { return std::clamp(x, 0.0, 1.0); }

// Positions on a closed path run on past its end and start again from 0.
Real wrap(Real x) {
  if (x > 1) return x - std::trunc(x);
  if (x < 0) return x + 1 + std::floor(-x);
  return x;
}

// The sample fraction t_i: 0 to 1 in equal steps; 0 for a single sample.
Real sample_fraction(LONG i, LONG n) { return n > 1 ? static_cast<Real>(i) / static_cast<Real>(n - 1) : 0.0; }

// The value of a curve pair at x; 0 without a curve.
Real pair_value(H_HXE_curve_pair& pair, Real x) { return evaluate_SplineData(pair, x, 0).y; }

}  // namespace

void Hel_X_EXPeriment::Hel_X_EXPeriment_process_user_settings_after_T_two() {
  if (!density_on || !density_curve.first) return;
  if (!integral_RinR_tabellieren(0.0, 1.0, helix_density_intervals, &evaluate_user_curve_B_mit_T_two_UserSpline_clip_0_1,
                                 &density_curve, density_table, RINR_NORMIEREN | RINR_ANHEBEN)) {
    density_on = FALSE;
  }
}

LONG Hel_X_EXPeriment::create_fill_percent_arr(BaseObject*, T_auto_bDelete_array<Real>& out, LONG closed) {
  const LONG n = sample_count();
  if (n < 1 || !out.alloc(n)) return n < 1 ? 0 : -1;
  // A switch whose curve is missing counts as off.
  const bool density = density_on && density_curve.first;
  const bool percentage = percentage_curve_on && percentage_curve.first;
  const Real s = start_position.current;
  const Real e = end_position.current;
  const Real sc = clamp01(s);
  const Real ec = clamp01(e);
  auto table = [this](Real x) { return callCalcSpline(x, density_table, helix_density_entries, String(), 0); };
  for (LONG i = 0; i < n; ++i) {
    const Real t = sample_fraction(i, n);
    const Real along = (1 - t) * s + t * e;
    Real v = 0;
    if (!closed && !density && !percentage) {
      v = (1 - t) * sc + t * ec;
    } else if (closed && !density && !percentage) {
      v = wrap(along);
    } else if (!closed && density && !percentage) {
      const Real x = (1 - t) * sc + t * ec;
      const Real a = table(sc);
      const Real b = table(x);
      const Real end = table(ec);
      v = sc;
      if (end - a != 0) {
        const Real w = (b - a) / (end - a);
        v = (1 - w) * sc + w * ec;
      }
    } else if (closed && density && !percentage) {
      v = table(wrap(along));
    } else if (!closed && !density && percentage) {
      const Real y = pair_value(percentage_curve, t);
      v = (1 - y) * sc + y * ec;
    } else if (closed && !density && percentage) {
      v = pair_value(percentage_curve, wrap(along));
    } else if (!closed) {
      const Real y = pair_value(percentage_curve, table(t));
      v = (1 - y) * s + y * e;
    } else {
      // Closed with both switches on: the density has no effect here.
      const Real y = pair_value(percentage_curve, wrap(along));
      v = (1 - y) * s + y * e;
    }
    out.data[reverse ? n - 1 - i : i] = v;
  }
  return n;
}

LONG Hel_X_EXPeriment::create_fill_radius_arr(T_auto_bDelete_array<Real>& out) {
  const LONG n = sample_count();
  if (n < 1 || !out.alloc(n)) return n < 1 ? 0 : -1;
  const bool shaped = radius_curve_on && radius_curve.first;
  for (LONG i = 0; i < n; ++i) {
    const Real t = sample_fraction(i, n);
    // The curve's y range -100..100 makes a factor from -1 through 0 to 1.
    const Real factor = shaped ? 2 * pair_value(radius_curve, t) - 1 : 1.0;
    out.data[i] = ((1 - t) * start_radius.current + t * end_radius.current) * factor;
  }
  return n;
}

LONG Hel_X_EXPeriment::create_fill_winkel_arr(T_auto_bDelete_array<Real>& out) {
  const LONG n = sample_count();
  if (n < 1 || !out.alloc(n)) return n < 1 ? 0 : -1;
  const Real turn = 2 * std::numbers::pi;
  for (LONG i = 0; i < n; ++i) {
    const Real t = sample_fraction(i, n);
    out.data[i] = (1 - t) * turn * start_angle.current + t * turn * end_angle.current;
  }
  return n;
}

LONG Hel_X_EXPeriment::create_fill_locsyshelp_arr(BaseObject*, H_HXE_gcscall_parm& parm, LONG) {
  const LONG n = parm.count;
  if (n < 1) return 0;
  if (!parm.marks.alloc(n) || !parm.points.alloc(n) || !parm.first_axis.alloc(n) || !parm.second_axis.alloc(n) ||
      !parm.tangent.alloc(n) || !parm.spare.alloc(n)) {
    return -1;
  }
  std::fill_n(parm.marks.data, n, -1);
  return n;
}

Bool Hel_X_EXPeriment::fill_sample_record(BaseObject* op, H_HXE_gcscall_parm& parm, Tmyobjlist* node, LONG closed) {
  parm.node = node;
  parm.closed = closed;
  parm.count = sample_count();
  if (parm.count < 1) return TRUE;
  return create_fill_percent_arr(op, parm.percent, closed) > 0 && create_fill_radius_arr(parm.radius) > 0 &&
         create_fill_winkel_arr(parm.angle) > 0 && parm.out.alloc(parm.count);
}
