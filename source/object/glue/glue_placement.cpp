#include "object/glue/glue_placement.h"

#include <algorithm>

#include "hostsdk/hs_spline.h"
#include "my_standards/math/susi0_geometry.h"

namespace {

// A cross product this much shorter than its factors counts as zero:
// rounding leaves such a remainder where the factors are parallel.
constexpr Real kParallelTolerance = 1e-9;

bool degenerate(const LVector& cross, const LVector& a, const LVector& b) {
  const Real scale = a.GetLength() * b.GetLength();
  return scale == 0 || cross.GetLength() <= kParallelTolerance * scale;
}

// The points the object shows: those of its deformed copy where it has one.
const PointObject* shown_points(const BaseObject& object) {
  const BaseObject* shown = object.GetDeformCache() ? object.GetDeformCache() : &object;
  return shown->IsInstanceOf(HOST_OBJECT_POINT) ? static_cast<const PointObject*>(shown) : nullptr;
}

bool places_finitely(const BaseObject& object, const LMatrix& mg) {
  if (!matrix_is_finite(mg)) return false;
  const PointObject* points = shown_points(object);
  const LVector* p = points ? points->GetPointR() : nullptr;
  const LONG count = p ? points->GetPointCount() : 0;
  return std::all_of(p, p + count, [&mg](const LVector& v) { return vector_is_finite(mg * v); });
}

// Siblings are a loop; only the depth of the hierarchy recurses.
bool all_place_finitely(const BaseObject* first, const LMatrix& up_mg) {
  for (const BaseObject* object = first; object; object = object->GetNext()) {
    const LMatrix mg = up_mg * object->GetMl();
    if (!places_finitely(*object, mg) || !all_place_finitely(object->GetCache(), mg) ||
        !all_place_finitely(object->GetDown(), mg)) {
      return false;
    }
  }
  return true;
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

bool placement_keeps_points_finite(const BaseObject& op, const LMatrix& placed) {
  return places_finitely(op, placed) && all_place_finitely(op.GetDown(), placed);
}
