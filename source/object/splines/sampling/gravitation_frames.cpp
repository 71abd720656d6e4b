// Frames along a path and the frame products.
#include "object/splines/sampling/gravitation_frames.h"
#include "object/splines/pool/gravitation_splinehandler.h"

#include <cmath>

namespace {

// The tangents are compared this far ahead of and behind the parameter.
constexpr Real kNeighbourStep = 0.01;
constexpr LONG kWorldUnitTangent = 0x10;
constexpr LONG kMatsysAnswer = 89999;

}  // namespace

// --- Frame products ---

LVector Vector_in_Tdreibein_sys(Tdreibein& frame, LVector& v) {
  return frame.axis1 * v.x + frame.axis2 * v.y + frame.axis3 * v.z;
}

LVector Td_m_Vc(Tdreibein& frame, LVector v) { return Vector_in_Tdreibein_sys(frame, v); }

Tdreibein Td_m_Td(Tdreibein& f, Tdreibein& g) {
  // Each axis of g is mapped through f, so applying the result to a vector equals applying g and
  // then f.
  return {Td_m_Vc(f, g.axis1), Td_m_Vc(f, g.axis2), Td_m_Vc(f, g.axis3)};
}

void new_dir_drei(Tdreibein& f, Tdreibein& out, Tdreibein& g) { out = Td_m_Td(f, g); }

void showTdreibein(String, Tdreibein) {}

// --- Frames from the path ---

LONG compute_spline_normale(const LVector* tangent, TSplineObjectHandler& path, Real t, LMatrix*, LVector* normal) {
  if (!tangent || !normal) return 0;
  const LVector& here = *tangent;
  LVector ahead, behind;
  // A neighbour is used only when its parameter stays within 0..1 and the host evaluates it; at t
  // = 0.995 only the behind side, at 0.985, qualifies.
  const bool forward = t + kNeighbourStep <= 1.0 &&
                       path.InfoEvalSplineTangentDirectionUTN(t + kNeighbourStep, &ahead, kWorldUnitTangent);
  const bool backward = t - kNeighbourStep >= 0.0 &&
                        path.InfoEvalSplineTangentDirectionUTN(t - kNeighbourStep, &behind, kWorldUnitTangent);
  // Differences of unit tangents point the way the path bends; on a straight stretch they are zero
  // and stay zero when made unit length.
  const LVector turn_ahead = !(ahead - here), turn_behind = !(here - behind);
  if (forward && backward) {
    *normal = !(turn_ahead + turn_behind);
  } else if (forward) {
    *normal = turn_ahead;
  } else if (backward) {
    *normal = turn_behind;
  } else {
    return 0;
  }
  return 1;
}

LONG compute_spline_dreibein(LVector* tangent, TSplineObjectHandler& path, Real t, LMatrix* matrix, LVector* normal,
                             LVector* binormal, LONG mode) {
  if (mode != DREIBEIN_FROM_TANGENT_TURN || !normal || !binormal) return 0;
  LVector n;
  // The normal goes through a local so that a failure leaves *normal unwritten.
  if (!compute_spline_normale(tangent, path, t, matrix, &n)) return 0;
  *normal = n;
  *binormal = -!(*tangent % n);
  return 1;
}

// --- Direction frames ---

LONG help_matsys_directions(LVector& dir, LMatrix& m, LMatrix& out) {
  const LVector axes[3] = {m.v1, m.v2, m.v3};
  const LVector unit_dir = !dir;
  // Preference on ties: the first axis, then the third, then the second.
  int chosen = 0;
  // Checks the third axis, then the second; the strict comparison keeps an earlier winner on ties.
  for (int k : {2, 1}) {
    if (std::fabs(axes[k] * dir) > std::fabs(axes[chosen] * dir)) chosen = k;
  }
  const int next = (chosen + 1) % 3, last = (chosen + 2) % 3;
  LVector frame[3];
  // Flipping dir to match the chosen axis' sign keeps the frame oriented like m.
  frame[chosen] = (axes[chosen] * dir < 0) ? -unit_dir : unit_dir;
  // The next axis of m minus its part along dir, made unit length, so it lies perpendicular to
  // dir.
  frame[next] = !(axes[next] - unit_dir * (axes[next] * unit_dir));
  // In cyclic order chosen x next gives the last axis, so the frame is right-handed.
  frame[last] = frame[chosen] % frame[next];
  out = !LMatrix(LVector(), frame[0], frame[1], frame[2]);
  return kMatsysAnswer;
}
