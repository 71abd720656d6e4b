// Affine matrices.
//
// An LMatrix maps a point p to off + p.x * v1 + p.y * v2 + p.z * v3. A product
// A * B maps p to A(B(p)). The inverse of a matrix whose axes have determinant 0
// is the identity, so callers never see NaN from a collapsed object.
#pragma once

#include "hostsdk/hs_vector.h"

struct LMatrix {
  LVector off{0, 0, 0};
  LVector v1{1, 0, 0};
  LVector v2{0, 1, 0};
  LVector v3{0, 0, 1};

  constexpr LMatrix() = default;
  constexpr LMatrix(const LVector& o, const LVector& a, const LVector& b, const LVector& c)
      : off(o), v1(a), v2(b), v3(c) {}

  // Maps a point (offset included).
  constexpr LVector operator*(const LVector& p) const { return off + v1 * p.x + v2 * p.y + v3 * p.z; }
  // Maps a direction (offset left out).
  constexpr LVector TransformVector(const LVector& d) const { return v1 * d.x + v2 * d.y + v3 * d.z; }
  constexpr LMatrix operator*(const LMatrix& b) const {
    return {(*this) * b.off, TransformVector(b.v1), TransformVector(b.v2), TransformVector(b.v3)};
  }
  constexpr bool operator==(const LMatrix& o) const {
    return off == o.off && v1 == o.v1 && v2 == o.v2 && v3 == o.v3;
  }
  constexpr bool operator!=(const LMatrix& o) const { return !(*this == o); }
  constexpr Real Det() const { return v1 * (v2 % v3); }
  LMatrix operator!() const;
};

inline LMatrix LMatrix::operator!() const {
  const Real det = Det();
  if (det == 0) return LMatrix();
  // Rows of the inverse 3x3 are the cross products of the axes over det.
  const LVector r1 = (v2 % v3) / det;
  const LVector r2 = (v3 % v1) / det;
  const LVector r3 = (v1 % v2) / det;
  LMatrix inv({0, 0, 0}, {r1.x, r2.x, r3.x}, {r1.y, r2.y, r3.y}, {r1.z, r2.z, r3.z});
  inv.off = -inv.TransformVector(off);
  return inv;
}

LMatrix MatrixMove(const LVector& t);
LMatrix MatrixScale(const LVector& s);
LMatrix MatrixRotX(Real w);
LMatrix MatrixRotY(Real w);
LMatrix MatrixRotZ(Real w);
