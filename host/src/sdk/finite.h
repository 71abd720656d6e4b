// Whether coordinates are finite numbers: NaN and infinities in a document
// would flow through every evaluation into what the host writes out.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "hostsdk/hs_matrix.h"

namespace hostimpl {

inline bool Finite(const LVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline bool Finite(const LMatrix& m) { return Finite(m.off) && Finite(m.v1) && Finite(m.v2) && Finite(m.v3); }

// True when the `size` bytes at `block` read as Reals are all finite (records
// made of Reals only, as points and tangents are).
inline bool FiniteReals(const void* block, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (std::size_t at = 0; at + sizeof(Real) <= size; at += sizeof(Real)) {
    Real r;
    std::memcpy(&r, bytes + at, sizeof r);
    if (!std::isfinite(r)) return false;
  }
  return true;
}

}  // namespace hostimpl
