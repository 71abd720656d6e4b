// Vectors: LVector holds doubles, SVector floats.
#pragma once

#include <cmath>

#include "hostsdk/hs_types.h"

// A three-component vector template with arithmetic, a dot product (operator*), a cross product
// (operator%) and normalising (operator!), instantiated as LVector over Real and SVector over
// SReal. The operators are constexpr except those that need std::sqrt, that is length and
// normalising. ToLV widens an SVector exactly, while ToSV narrows each component to the nearest
// float.
template <typename T>
struct TVector3 {
  T x = 0, y = 0, z = 0;

  constexpr TVector3() = default;
  constexpr TVector3(T ix, T iy, T iz) : x(ix), y(iy), z(iz) {}
  // Fills all three components with one value, e.g. TVector3(2) gives (2, 2, 2); being explicit, a
  // bare scalar never turns into a vector by accident.
  constexpr explicit TVector3(T v) : x(v), y(v), z(v) {}

  constexpr TVector3 operator+(const TVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr TVector3 operator-(const TVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr TVector3 operator-() const { return {-x, -y, -z}; }
  constexpr TVector3 operator*(T s) const { return {x * s, y * s, z * s}; }
  constexpr TVector3 operator/(T s) const { return {x / s, y / s, z / s}; }
  constexpr TVector3& operator+=(const TVector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr TVector3& operator-=(const TVector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr TVector3& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
  constexpr TVector3& operator/=(T s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const TVector3& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const TVector3& o) const { return !(*this == o); }

  // Dot product, as the host writes it.
  constexpr T operator*(const TVector3& o) const { return x * o.x + y * o.y + z * o.z; }
  // Cross product, as the host writes it.
  constexpr TVector3 operator%(const TVector3& o) const {
    // Example: (1, 0, 0) % (0, 1, 0) gives (0*0 - 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0, 0, 1).
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  // Unit vector; the zero vector stays the zero vector.
  TVector3 operator!() const {
    // Example: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8); the zero test keeps the zero
    // vector from dividing by 0.
    T l = GetLength();
    return l == 0 ? TVector3() : TVector3(x / l, y / l, z / l);
  }
  T GetLength() const { return static_cast<T>(std::sqrt(x * x + y * y + z * z)); }
  constexpr T GetSquaredLength() const { return x * x + y * y + z * z; }
  TVector3 GetNormalized() const { return !*this; }
  void Normalize() { *this = !*this; }
};

// Lets the scalar come first, as in 2.0 * v; T is deduced from both arguments, so the scalar's
// type must match the vector's, and a float times an LVector does not compile.
template <typename T>
constexpr TVector3<T> operator*(T s, const TVector3<T>& v) { return v * s; }

using LVector = TVector3<Real>;
using SVector = TVector3<SReal>;

inline Real Len(const LVector& v) { return v.GetLength(); }
inline LVector ToLV(const SVector& v) { return {v.x, v.y, v.z}; }
inline SVector ToSV(const LVector& v) {
  return {static_cast<SReal>(v.x), static_cast<SReal>(v.y), static_cast<SReal>(v.z)};
}
