#include "my_standards/math/susi0_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr Real kS = 0.7071067811865475;  // 1 / sqrt 2
constexpr Real kT = 0.5773502691896258;  // 1 / sqrt 3

// +X and the ring of eight around it (through +Z, -Y, -Z, +Y); +Z, -Y, -Z, +Y
// with the edge diagonals between them; -X and its ring in the same order.
constexpr std::array<LVector, 26> kCandidates = {{
    {1, 0, 0},    {kS, 0, kS},   {kT, -kT, kT},   {kS, -kS, 0},  {kT, -kT, -kT}, {kS, 0, -kS},
    {kT, kT, -kT}, {kS, kS, 0},  {kT, kT, kT},    {0, 0, 1},     {0, -kS, kS},   {0, -1, 0},
    {0, -kS, -kS}, {0, 0, -1},   {0, kS, -kS},    {0, 1, 0},     {0, kS, kS},    {-1, 0, 0},
    {-kS, 0, kS}, {-kT, -kT, kT}, {-kS, -kS, 0},  {-kT, -kT, -kT}, {-kS, 0, -kS}, {-kT, kT, -kT},
    {-kS, kS, 0}, {-kT, kT, kT},
}};

// Index of -c for each candidate c.
constexpr std::array<LONG, 26> kOpposite = {17, 22, 23, 24, 25, 18, 19, 20, 21, 13, 14, 15, 16,
                                            9,  10, 11, 12, 0,  5,  6,  7,  8,  1,  2,  3,  4};

constexpr Real kQualifyEps = 5e-6;
// Below every length, so the first qualifying candidate with a length is taken.
constexpr Real kNoLength = -10000;
constexpr Real kParallelEps = 1e-12;
constexpr Real kDegPerRad = 57.29577951308232;
constexpr Real kRadPerDeg = 0.017453292519943295;

bool Qualifies(const LVector& cross) {
  return std::fabs(cross.x) > kQualifyEps || std::fabs(cross.y) > kQualifyEps ||
         std::fabs(cross.z) > kQualifyEps;
}

// Index of the candidate most nearly perpendicular to d, or -1 when none is
// clearly off d's line.
LONG MostPerpendicularCandidate(const LVector& d) {
  LONG best = -1;
  Real best_len = kNoLength;
  for (LONG i = 0; i < static_cast<LONG>(kCandidates.size()); ++i) {
    const LVector cross = d % kCandidates[static_cast<std::size_t>(i)];
    if (!Qualifies(cross)) continue;
    const Real len = cross.GetLength();
    if (len > best_len) {
      best_len = len;
      best = i;
    }
  }
  return best;
}

// Whether the choice below would take some candidate, by the same tests: one
// clearly off d's line whose cross product has a length (not NaN). The first
// such candidate settles it.
bool SomeCandidateIsChosen(const LVector& d) {
  return std::any_of(kCandidates.begin(), kCandidates.end(), [&d](const LVector& c) {
    const LVector cross = d % c;
    return Qualifies(cross) && cross.GetLength() > kNoLength;
  });
}

// The frame around d whose first axis is c's part perpendicular to d.
void FrameTowards(const LVector& d, const LVector& c, LVector* e1, LVector* e2, LVector* e3) {
  const LVector perp = (d % c) % d;
  *e1 = !perp;
  *e2 = !(d % perp);
  *e3 = !d;
}

}  // namespace

void build_rectangular_system(const LVector& v, LVector* a, LVector* b) {
  LVector h(0, 0, 1);
  if (-0.6 < v.x && v.x < 0.6) {
    h = LVector(1, 0, 0);
  } else if (-0.6 < v.y && v.y < 0.6) {
    h = LVector(0, 1, 0);
  }
  *a = !(h % v);
  *b = !(v % *a);
}

void H_dircomp_helper::hdc_get_system_1st_B(LVector* e1, LVector* e2, LVector* e3) {
  const LVector d = hdc_dir;
  const LONG chosen = MostPerpendicularCandidate(d);
  if (chosen < 0) {
    *e1 = LVector(1, 0, 0);
    *e2 = LVector(0, 1, 0);
    *e3 = LVector(0, 0, 1);
    return;
  }
  hdc_chosen = chosen;
  // chosen is a candidate index (checked above) and the opposites are candidate indices too.
  const auto index = static_cast<std::size_t>(chosen);
  FrameTowards(d, kCandidates[static_cast<std::size_t>(kOpposite[index])], &hdc_axis1, &hdc_axis2, &hdc_axis3);
  FrameTowards(d, kCandidates[index], e1, e2, e3);
}

LVector dircomp_unit_direction(const LVector& v) {
  // The frame's third axis is unit(d) whichever candidate is chosen, so only
  // whether one is chosen decides it.
  return SomeCandidateIsChosen(v) ? !v : LVector(0, 0, 1);
}

Bool achseA_drehen_nach_B(const LVector& A, const LVector& B, LVector& out, Real t) {
  const Real c = std::clamp(A * B, -1.0, 1.0);
  const Real s2 = 1 - c * c;
  if (s2 <= kParallelEps) {
    out = B;
    return FALSE;
  }
  const Real theta = std::acos(c) * kDegPerRad;
  const Real p = std::cos(t * theta * kRadPerDeg);
  const Real q = std::cos((1 - t) * theta * kRadPerDeg);
  const Real alpha = (p - c * q) / s2;
  const Real beta = (q - c * p) / s2;
  out = A * alpha + B * beta;
  return TRUE;
}

void rotate_around_z_axis(const LMatrix& m, Real angle, LMatrix* out) {
  const LVector u1 = !m.v1;
  const LVector u2 = !m.v2;
  const Real co = std::cos(angle);
  const Real si = std::sin(angle);
  const LMatrix turned(m.off, (u1 * co + u2 * si) * m.v1.GetLength(), (u2 * co - u1 * si) * m.v2.GetLength(),
                       m.v3);
  *out = turned;
}

Bool vcross_neq_0(LVector& a, LVector& b) { return (a % b).GetLength() > 0.001 ? TRUE : FALSE; }

void MatrixToLMatrix(LMatrix& dst, LMatrix& src) { dst = src; }

SVector Vector_to_SVector(LVector v) { return ToSV(v); }

LVector SVector_to_Vector(SVector v) { return ToLV(v); }

bool vector_is_finite(const LVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool matrix_is_finite(const LMatrix& m) {
  return vector_is_finite(m.off) && vector_is_finite(m.v1) && vector_is_finite(m.v2) && vector_is_finite(m.v3);
}
