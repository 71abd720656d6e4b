/*
 * Builds matrices that move, scale or turn about one axis by passing the offset and three axis
 * vectors to LMatrix, and turns a time held as num_/den_ into a frame number.
 */
#include <cmath>

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_time.h"

LMatrix MatrixMove(const LVector& t) { return LMatrix(t, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }
LMatrix MatrixScale(const LVector& s) { return LMatrix({}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}); }
// w is in radians, as std::cos and std::sin expect.
LMatrix MatrixRotX(Real w) {
  const Real c = std::cos(w), s = std::sin(w);
  return LMatrix({}, {1, 0, 0}, {0, c, s}, {0, -s, c});
}
LMatrix MatrixRotY(Real w) {
  const Real c = std::cos(w), s = std::sin(w);
  return LMatrix({}, {c, 0, -s}, {0, 1, 0}, {s, 0, c});
}
LMatrix MatrixRotZ(Real w) {
  const Real c = std::cos(w), s = std::sin(w);
  return LMatrix({}, {c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

LONG BaseTime::GetFrame(Real fps) const {
  // Frame is num_*fps/den_ rounded down: 5/2 at 25 fps gives floor(62.5) = 62. A NaN gives 0, and
  // values beyond the LONG range are clamped to its limits.
  const Real f = std::floor(num_ * fps / den_);
  if (std::isnan(f)) return 0;
  if (f < static_cast<Real>(MINLONGl)) return MINLONGl;
  if (f > static_cast<Real>(MAXLONGl)) return MAXLONGl;
  return static_cast<LONG>(f);
}
