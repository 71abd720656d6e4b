/*
 * Morphs a matrix between two others by splitting the turn into a swing of one chosen pivot axis
 * and a twist about it, and morphs point arrays linearly or along parabolas through neighbouring
 * inputs. The pivot is whichever axis pair is closest in angle, reordered into the y place so one
 * routine handles all three. Near-opposite axes are nudged once by a small fixed rotation before
 * retrying.
 */
#include "object/generators/tween/tween_morph.h"

#include <algorithm>
#include <cmath>

#include "my_standards/math/susi0_geometry.h"

namespace {

constexpr Real degrees_per_radian = 57.29577951308232;
constexpr Real swing_threshold = 0.001;

Real angle_degrees(const LVector& a, const LVector& b) {
  // Clamping the dot product keeps rounding just past ±1 from making acos answer NaN.
  return std::acos(std::clamp(a * b, -1.0, 1.0)) * degrees_per_radian;
}

// True when the angle lies within 1e-6 degree of 180, because 1e6 * 180 = 1.8e8.
bool near_opposite(Real degrees) { return std::fabs(1e6 * degrees - 1.8e8) < 1; }

// The host's inverse answers the identity for a singular matrix; the frames
// here are built from unit (or zero) axes, so their transpose is the better
// stand-in: it is the inverse whenever the axes are orthonormal.
LMatrix invert_or_transpose(const LMatrix& f) {
  // A non-zero determinant uses the host inverse; otherwise the axes are transposed and the offset
  // is dropped to zero.
  if (f.Det() != 0) return !f;
  return LMatrix({0, 0, 0}, {f.v1.x, f.v2.x, f.v3.x}, {f.v1.y, f.v2.y, f.v3.y}, {f.v1.z, f.v2.z, f.v3.z});
}

LVector turn_or_keep(const LVector& a, const LVector& b, Real t) {
  LVector out;
  // When the turn cannot be computed, the unturned vector a is kept.
  return achseA_drehen_nach_B(a, b, out, t) ? out : a;
}

// Morph with the pivot chosen by the smallest axis angle. `guarded` is set
// once B was turned off an opposite direction, so the guard recurses at most
// once even when the turn lands near an opposite direction again.
void morph_any_pivot(const LMatrix& A, const LMatrix& B, LMatrix& out, Real K, bool guarded);

void morph_turned_off_opposite(const LMatrix& A, const LMatrix& B, LMatrix& out, Real K) {
  // B keeps its offset, and only its axes are turned by the three small rotations, applied as
  // their product.
  const LMatrix q = MatrixRotX(0.01) * MatrixRotY(0.01) * MatrixRotZ(0.01);
  const LMatrix turned(B.off, q.TransformVector(B.v1), q.TransformVector(B.v2), q.TransformVector(B.v3));
  morph_any_pivot(A, turned, out, K, true);
}

void morph_pivot_y(const LMatrix& A, const LMatrix& B, LMatrix& out, Real K, bool guarded) {
  // Axes are normalized so the dot products below are cosines, and axis lengths are blended
  // separately at the end.
  const LVector a1 = !A.v1, a2 = !A.v2, a3 = !A.v3;
  const LVector b1 = !B.v1, b2 = !B.v2, b3 = !B.v3;
  if (!guarded && (near_opposite(angle_degrees(a2, b2)) || near_opposite(angle_degrees(a3, b3)))) {
    morph_turned_off_opposite(A, B, out, K);
    return;
  }
  // r1 to r3 are A's unit axes expressed in B's unit axes, so the frame built from them is A
  // relative to B.
  const LVector r1(a1 * b1, a1 * b2, a1 * b3);
  const LVector r2(a2 * b1, a2 * b2, a2 * b3);
  const LVector r3(a3 * b1, a3 * b2, a3 * b3);

  LMatrix frame({0, 0, 0}, r1, r2, r3);
  // The swing is the part of A's y axis that lies outside B's y in the relative frame. At or below
  // the threshold, A's y is treated as already aligned, and the raw relative frame is kept.
  const Real swing = std::sqrt(r2.x * r2.x + r2.z * r2.z);
  if (swing > swing_threshold) {
    // s is horizontal and perpendicular to r2's xz part, so the swing turns r2 toward (0, 1, 0)
    // about s by fraction K.
    const LVector s(-r2.z / swing, 0, r2.x / swing);
    const LVector w = turn_or_keep(r2, LVector(0, 1, 0), K);
    frame = LMatrix({0, 0, 0}, s, w, !(s % w));
  }

  const LMatrix inverse = invert_or_transpose(frame);
  LVector q = inverse.TransformVector(LVector(0, 0, 1));
  LVector p = inverse.TransformVector(r3);
  // Flattening both vectors leaves only the twist about the y axis, which is then turned by K.
  q.y = 0;
  p.y = 0;
  const LVector r = turn_or_keep(p, q, K);

  const LVector z_axis = !r;
  const LVector y_axis(0, 1, 0);
  // (r.z, 0, -r.x) has a zero dot product with r whatever r holds, so the rebuilt x and z axes
  // never shear.
  const LVector x_axis = !LVector(r.z, 0, -r.x);
  // Maps a vector through the swung frame, then out of B's unit axes back into world space.
  auto to_world = [&](const LVector& v) {
    const LVector u = frame.TransformVector(v);
    return b1 * u.x + b2 * u.y + b3 * u.z;
  };
  auto blended_length = [&](const LVector& a, const LVector& b) { return (1 - K) * Len(a) + K * Len(b); };
  // The offset and each axis length move linearly, so K = 0.5 between lengths 2 and 4 gives 3.
  out.off = A.off * (1 - K) + B.off * K;
  out.v1 = to_world(x_axis) * blended_length(A.v1, B.v1);
  out.v2 = to_world(y_axis) * blended_length(A.v2, B.v2);
  out.v3 = to_world(z_axis) * blended_length(A.v3, B.v3);
}

// Axes reordered so that the x axis sits in the y place, and back again.
LMatrix x_to_y_place(const LMatrix& m) { return {m.off, m.v3, m.v1, m.v2}; }
// x_to_y_place and x_from_y_place undo each other: (v1, v2, v3) becomes (v3, v1, v2) and then
// returns. The z pair uses the two opposite cyclic shifts.
LMatrix x_from_y_place(const LMatrix& m) { return {m.off, m.v2, m.v3, m.v1}; }
// Likewise for the z axis.
LMatrix z_to_y_place(const LMatrix& m) { return {m.off, m.v2, m.v3, m.v1}; }
LMatrix z_from_y_place(const LMatrix& m) { return {m.off, m.v3, m.v1, m.v2}; }

void morph_any_pivot(const LMatrix& A, const LMatrix& B, LMatrix& out, Real K, bool guarded) {
  const Real ax = angle_degrees(!A.v1, !B.v1);
  const Real ay = angle_degrees(!A.v2, !B.v2);
  const Real az = angle_degrees(!A.v3, !B.v3);
  // Ties favour y, then x over z: ax = 5, ay = 10, az = 5 pivots on x, and ax = 10, ay = 10, az =
  // 20 pivots on y.
  if (ay <= ax && ay <= az) {
    morph_pivot_y(A, B, out, K, guarded);
    return;
  }
  LMatrix result;
  if (ax < ay && ax <= az) {
    morph_pivot_y(x_to_y_place(A), x_to_y_place(B), result, K, guarded);
    out = x_from_y_place(result);
  } else {
    morph_pivot_y(z_to_y_place(A), z_to_y_place(B), result, K, guarded);
    out = z_from_y_place(result);
  }
}

}  // namespace

void morph_matrizen(const LMatrix& A, const LMatrix& B, LMatrix& out, Real K, LONG part) {
  if (part != 0) return;
  morph_any_pivot(A, B, out, K, false);
}

namespace {

LVector parabola_through_previous(const LVector& m, const LVector& g, const LVector& l, Real x) {
  // The parabola passes prev at x = -1, p1 at x = 0 and p2 at x = 1. At x = 1: g + (l - m)/2 + (m
  // + l - 2g)/2 = l.
  return g + (l - m) * (0.5 * x) + (m + l - g * 2) * (0.5 * x * x);
}

LVector parabola_through_next(const LVector& g, const LVector& l, const LVector& o, Real x) {
  const Real e = x - 1;
  // With e = x - 1 the parabola passes p1 at x = 0, p2 at x = 1 and next at x = 2. At x = 0: l -
  // (o - g)/2 + (g + o - 2l)/2 = g.
  return l + (o - g) * (0.5 * e) + (g + o - l * 2) * (0.5 * e * e);
}

bool arrays_present_for(LONG mode, const LVector* prev, const LVector* next) {
  const bool needs_prev = mode == point_morph_previous || mode == point_morph_both;
  const bool needs_next = mode == point_morph_next || mode == point_morph_both;
  // Only the neighbour arrays the mode reads must be non-null. The linear mode needs neither.
  return (!needs_prev || prev) && (!needs_next || next);
}

}  // namespace

void handle_point_morph(LONG count, Real x, LVector* dst, const LVector* prev, const LVector* p1, const LVector* p2,
                        const LVector* next, LONG mode, LONG variant) {
  // The range check lets the default branch below stand for point_morph_both alone.
  if (variant != 1 || count <= 0 || mode < point_morph_linear || mode > point_morph_both) return;
  if (!dst || !p1 || !p2 || !arrays_present_for(mode, prev, next)) return;
  switch (mode) {
    case point_morph_linear:
      for (LONG i = 0; i < count; ++i) dst[i] = p1[i] * (1 - x) + p2[i] * x;
      break;
    case point_morph_previous:
      for (LONG i = 0; i < count; ++i) dst[i] = parabola_through_previous(prev[i], p1[i], p2[i], x);
      break;
    case point_morph_next:
      for (LONG i = 0; i < count; ++i) dst[i] = parabola_through_next(p1[i], p2[i], next[i], x);
      break;
    default:
      for (LONG i = 0; i < count; ++i) {
        // At x = 0 the previous parabola carries all the weight, and at x = 1 the next one does.
        // Both meet p1 and p2 there, so the ends stay exact.
        dst[i] = parabola_through_next(p1[i], p2[i], next[i], x) * x +
                 parabola_through_previous(prev[i], p1[i], p2[i], x) * (1 - x);
      }
      break;
  }
}
