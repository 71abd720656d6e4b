/*
 * Turns one bender's settings into four zones along a line of length L and evaluates the bend at a
 * position. The caller fills the settings and calls init_compute_winkel for the length. Then, for
 * each position, it calls set_newpos followed by process_3, which reads the state and position
 * left by set_newpos and writes the bend and twist rotations into the result. The kostbaresteil
 * methods run the same three steps on their own marks and legacy_state.
 */
#include "object/generators/bend/bend_solver.h"

#include <cmath>

#include "my_standards/math/susi0_angles.h"

namespace {

// Where the bender's position lies on the line.
enum class Tplacement { at_start, inside, outside };

// P equal to L, beyond it, negative or NaN counts as outside; for example, L 100 and u 1 give P
// 100, which is outside.
Tplacement place(Real P, Real L) {
  if (P == 0.0) return Tplacement::at_start;
  if (P > 0.0 && P < L) return Tplacement::inside;
  return Tplacement::outside;
}

// Zone 4 alone is closed, so its end point, normally L, still falls in a zone.
bool in_half_open(const Tbend_zone& z, Real pos) { return pos >= z.start && pos < z.end; }
bool in_closed(const Tbend_zone& z, Real pos) { return pos >= z.start && pos <= z.end; }

Hbend_process_result& result_of(void* result) { return *static_cast<Hbend_process_result*>(result); }

}  // namespace

// phi pi/2 maps X onto Y and Y onto -X.
LMatrix bend_rotation_z(Real phi) {
  const Real c = std::cos(phi), s = std::sin(phi);
  return LMatrix({0, 0, 0}, {c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

LMatrix bend_rotation_x(Real alpha) {
  const Real c = std::cos(alpha), s = std::sin(alpha);
  return LMatrix({0, 0, 0}, {1, 0, 0}, {0, c, s}, {0, -s, c});
}

// Each column of b is sent through a, so b acts first on any vector.
LMatrix bend_rotation_product(const LMatrix& a, const LMatrix& b) {
  return LMatrix({0, 0, 0}, a.TransformVector(b.v1), a.TransformVector(b.v2), a.TransformVector(b.v3));
}

// Example: L 100, u 0.5, r1 = r2 = 50 and theta1 = theta2 = pi/8 give P 50 and arc lengths w1 = w2
// ≈ 19.63. The zones are then [0, 30.37), [30.37, 50), [50, 69.63) and [69.63, 100].
void Tbend_infoA::init_compute_winkel(Real L) {
  abs_theta1 = std::fabs(theta1);
  theta1_negative = theta1 < 0.0 ? 1 : 0;
  abs_theta2 = std::fabs(theta2);
  theta2_negative = theta2 < 0.0 ? 1 : 0;

  const Real P = L * u;
  const Real w1 = abs_theta1 * r1;
  const Real w2 = abs_theta2 * r2;
  mark_before = P - w1;
  mark_at = mark_before + w1;
  mark_after = mark_at + w2;
  mark_after_plus_length = mark_after + L;

  const Tplacement placement = place(P, L);
  if (theta1 == 0.0 && theta2 == 0.0) {
    mode = BEND_MODE_NO_ANGLE;
    return;
  }
  // A non-zero angle with zero radius turns at a single point. Its arc zone is left empty, which
  // also keeps process_3's divisions by r1 and r2 away from zero.
  kink_before = (theta1 != 0.0 && r1 == 0.0) ? 1 : 0;
  kink_after = (theta2 != 0.0 && r2 == 0.0) ? 1 : 0;
  mode = BEND_MODE_BENDING;

  // Zones 1 and 2: zone 1 always starts at 0; the arc before is cut at the
  // line's start.
  if (placement == Tplacement::at_start) {
    zones[0] = {0, 0};
    zones[1] = {0, 0};
  } else if (kink_before) {
    const Real at = placement == Tplacement::inside ? P : L;
    zones[0] = {0, at};
    zones[1] = {at, at};
  } else {
    // An arc before that is longer than P is cut at the line's start: e becomes 0 and zone 2 spans
    // [0, P).
    const Real e = w1 < P ? P - w1 : 0.0;
    zones[0] = {0, e};
    zones[1] = {e, P};
  }

  // Zones 3 and 4: the arc after is cut at the line's end.
  if (placement == Tplacement::outside) {
    zones[2] = {L, L};
    zones[3] = {L, L};
  } else if (kink_after) {
    zones[2] = {P, P};
    zones[3] = {P, L};
  } else if (P + w2 < L) {
    zones[2] = {P, P + w2};
    zones[3] = {P + w2, L};
  } else {
    // An arc after that runs past L is cut there, which leaves zone 4 only the point L.
    zones[2] = {P, L};
    zones[3] = {L, L};
  }
}

// Boundaries fall to the later zone. With a kink before, position P lies outside zone 1 [0, P) and
// the empty zone 2 but inside zone 3, so it reads as zone 3.
LONG Tbend_infoA::set_newpos(Real pos) {
  position = pos;
  if (mode == BEND_MODE_FROZEN) {
    state = BEND_STATE_FROZEN;
    return 0;
  }
  // Later zones win where zones overlap.
  if (in_half_open(zones[0], pos)) state = BEND_ZONE_1;
  if (in_half_open(zones[1], pos)) state = BEND_ZONE_2;
  if (in_half_open(zones[2], pos)) state = BEND_ZONE_3;
  if (in_closed(zones[3], pos)) state = BEND_ZONE_4;
  return 1;
}

// Example: theta1 -0.3, theta2 0.5, a 0.3 and d 0.5 give d - a = 0.2.
Real Tbend_infoA::signed_sum(Real a, Real d) const {
  if (!theta1_negative && !theta2_negative) return a + d;
  if (theta1_negative && !theta2_negative) return d - a;
  if (!theta1_negative && theta2_negative) return a - d;
  return -(a + d);
}

Real Tbend_infoA::get_summed_winkel(Real a, Real d, LONG at_state, LONG flag) const {
  if (flag != 0 || (at_state != BEND_ZONE_3 && at_state != BEND_ZONE_4)) return 0.0;
  return signed_sum(a, d);
}

LONG Tbend_infoA::process_3(LONG, void*, void* result) {
  Hbend_process_result& out = result_of(result);
  switch (state) {
    case BEND_ZONE_2: {
      // r1 is non-zero here: a kink leaves zone 2 empty.
      const Real phi = (position - zones[1].start) / r1;
      out.code = BEND_CODE_ZONE_2;
      out.bend = bend_rotation_z(theta1_negative ? -phi : phi);
      out.twist = bend_rotation_x(alpha);
      break;
    }
    case BEND_ZONE_3: {
      // Adds the full angle before to the progress along the arc after, so an uncut arc meets zone
      // 4's constant sum at its end.
      const Real v = (position - zones[2].start) / r2;
      out.code = BEND_CODE_ZONE_3;
      out.bend = bend_rotation_z(signed_sum(abs_theta1, v));
      out.twist = bend_rotation_x(alpha);
      break;
    }
    case BEND_ZONE_4:
      out.code = BEND_CODE_ZONE_4;
      out.bend = bend_rotation_z(signed_sum(abs_theta1, abs_theta2));
      out.twist = bend_rotation_x(alpha);
      break;
    case 1:
    case 2:
    case 3:
      // The single-arc variant's zones; the live classification never sets them.
      evaluate_single_arc(state, out);
      break;
    default:
      out.code = state == BEND_ZONE_1 ? BEND_CODE_ZONE_1 : state == BEND_STATE_FROZEN ? BEND_CODE_FROZEN
                                                                                      : BEND_CODE_OTHER;
      out.bend = LMatrix();
      out.twist = LMatrix();
      break;
  }
  return 0;
}

void Tbend_infoA::init_compute_winkel_kostbaresteil(Real L) {
  mark_before = L * u;
  mark_after = theta2 * r2 + mark_before;
  mark_after_plus_length = mark_after + L;
}

LONG Tbend_infoA::set_newpos_kostbaresteil(Real pos) {
  position = pos;
  if (pos < mark_before) {
    legacy_state = 1;
  } else if (pos >= mark_after) {
    legacy_state = 3;
  } else {
    legacy_state = 2;
  }
  return 1;
}

LONG Tbend_infoA::process_3_kostbaresteil(LONG, void*, void* result) {
  evaluate_single_arc(legacy_state, result_of(result));
  return 0;
}

void Tbend_infoA::evaluate_single_arc(LONG zone, Hbend_process_result& out) {
  switch (zone) {
    case 1:
      out.code = 3010;
      out.axis = LVector(1, 0, 0);
      out.legacy_frame = LMatrix();
      own_frame = LMatrix();
      out.bend = LMatrix();
      out.twist = LMatrix();
      break;
    case 2:
      out.code = 3020;
      out.bend = bend_rotation_z((position - mark_before) / r2);
      out.twist = bend_rotation_x(alpha);
      break;
    case 3:
      out.code = 3030;
      out.legacy_frame = LMatrix();
      out.bend = bend_rotation_z(theta2);
      out.twist = bend_rotation_x(alpha);
      break;
    default:
      break;
  }
}

LONG comp_klapp_a_b(Real a, Real b, Real& out1, Real& out2) {
  out1 = Atan2(std::sin(a) * std::sin(b), std::cos(b));
  out2 = Atan2(std::sin(b) * std::cos(a), std::cos(b));
  return 88;
}
