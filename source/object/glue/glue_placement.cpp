#include "object/glue/glue_placement.h"

namespace {

// A cross product this much shorter than its factors counts as zero:
// rounding leaves such a remainder where the factors are parallel.
constexpr Real kParallelTolerance = 1e-9;

bool degenerate(const LVector& cross, const LVector& a, const LVector& b) {
  const Real scale = a.GetLength() * b.GetLength();
  return scale == 0 || cross.GetLength() <= kParallelTolerance * scale;
}

}  // namespace

LMatrix glue_placement_matrix(const LVector& centre, const LVector& glued, Real position_blend, Real direction_blend,
                              const Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand& rec) {
  const LVector place = centre * (1 - position_blend) + glued * position_blend;
  const LVector toward = !(glued - centre);
  const LVector d = toward * direction_blend + rec.axis_y * (1 - direction_blend);
  const LVector c = rec.axis_x % d;
  const LVector e = d % c;
  if (degenerate(c, rec.axis_x, d) || degenerate(e, d, c)) return LMatrix(place, rec.axis_x, rec.axis_y, rec.axis_z);
  return LMatrix(place, !e, !d, !c);
}
