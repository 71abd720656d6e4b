// User curves and the spline-control library that works on them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>

#include "curve_math.h"
#include "hostsdk/hs_hyperfile.h"
#include "os_table.h"
#include "spline_internal.h"
#include "user_formula.h"

SplineData::SplineData() = default;
SplineData::~SplineData() = default;

SplineData::SplineData(const SplineData& o) : GeCustomData(o), type_(o.type_) {
  std::copy(std::begin(o.range_), std::end(o.range_), range_);
  *this = o;
}

// Copies knots first and commits the range and type only after that succeeds, so a refused or
// failed knot copy returns with this curve unchanged. The copy constructor relies on this too,
// having set the range and type itself beforehand.
SplineData& SplineData::operator=(const SplineData& o) {
  if (this == &o) return *this;
  if (!o.knots_.empty() &&
      hostimpl::RefuseValueStorage(o.knots_.size() * sizeof(CustomSplineKnot), "a curve's knots")) {
    return *this;
  }
  try {
    knots_ = o.knots_;
  } catch (const std::bad_alloc&) {
    return *this;
  }
  std::copy(std::begin(o.range_), std::end(o.range_), range_);
  type_ = o.type_;
  return *this;
}

SplineData* SplineData::Alloc() {
  return new (std::nothrow) SplineData();
}

// Deletes the curve and nulls the caller's pointer, so a second Free on the same variable deletes
// null.
void SplineData::Free(SplineData*& data) {
  delete data;
  data = nullptr;
}

LONG SplineData::GetCustomTypeID() const { return CUSTOMDATATYPE_SPLINE; }

std::unique_ptr<GeCustomData> SplineData::Clone() const {
  return std::unique_ptr<GeCustomData>(new SplineData(*this));
}

// Two curves are equal when the type, the six range values and every knot's position,
// interpolation and flags match. The knot counts are compared first, so std::equal never walks
// past the shorter list.
bool SplineData::Equals(const GeCustomData& other) const {
  const auto* o = dynamic_cast<const SplineData*>(&other);
  if (!o || type_ != o->type_ || knots_.size() != o->knots_.size()) return false;
  if (!std::equal(range_, range_ + 6, o->range_)) return false;
  return std::equal(knots_.begin(), knots_.end(), o->knots_.begin(), [](const auto& a, const auto& b) {
    return a.vPos == b.vPos && a.interpolation == b.interpolation && a.lFlagsSettings == b.lFlagsSettings;
  });
}

LONG SplineData::GetKnotCount() const { return static_cast<LONG>(knots_.size()); }

const CustomSplineKnot* SplineData::GetKnot(LONG index) const {
  return (index < 0 || index >= GetKnotCount()) ? nullptr : &knots_[static_cast<size_t>(index)];
}

// Places `count` knots evenly on u = 0..1 and maps u onto the x range and the formula's value onto
// the y range. For example, count 3 with x range 0..10 gives knots at x 0, 5 and 10. Any formula
// failure returns FALSE with the old knots kept.
Bool SplineData::MakeUserSpline(const String& formula, LONG count) {
  if (count < 2) return FALSE;
  const Real xmin = range_[0], xmax = range_[1], ymin = range_[3], ymax = range_[4];
  // The knots are built aside and moved in only after all of them evaluate.
  std::vector<CustomSplineKnot> knots(static_cast<size_t>(count));
  for (LONG k = 0; k < count; ++k) {
    const Real u = static_cast<Real>(k) / static_cast<Real>(count - 1);
    const std::optional<Real> v = hostimpl::EvaluateUserFormula(formula.str(), u);
    if (!v) return FALSE;
    CustomSplineKnot& knot = knots[static_cast<size_t>(k)];
    knot.vPos = LVector((1 - u) * xmin + u * xmax, (1 - *v) * ymin + *v * ymax, 0);
    knot.interpolation = type_;
  }
  knots_ = std::move(knots);
  return TRUE;
}

// The host's side of the spline-control library.
struct SplineDataAccess {
  // Keeps the knots sorted by x and returns the new knot's index. For example, with knots at x 0,
  // 1 and 3, inserting x 2 lands at index 2. Inserting x 1 instead overwrites y and the flags of
  // index 1 and keeps its interpolation.
  static LONG InsertKnot(SplineData* curve, Real x, Real y, LONG flags) {
    if (!curve) return -1;
    auto& knots = curve->knots_;
    const auto at = std::lower_bound(knots.begin(), knots.end(), x,
                                     [](const CustomSplineKnot& k, Real v) { return k.vPos.x < v; });
    const LONG index = static_cast<LONG>(at - knots.begin());
    // A knot's x is its identity on the curve: a second knot there replaces it.
    if (at != knots.end() && at->vPos.x == x) {
      at->vPos.y = y;
      at->lFlagsSettings = flags;
      return index;
    }
    CustomSplineKnot knot;
    knot.vPos = LVector(x, y, 0);
    knot.interpolation = curve->type_;
    knot.lFlagsSettings = flags;
    knots.insert(at, knot);
    return index;
  }

  static LVector GetPoint(const SplineData* curve, Real x) {
    if (!curve) return {};
    const auto& knots = curve->knots_;
    const size_t n = knots.size();
    std::vector<Real> xs(n), ys(n);
    // straight[k] marks a segment whose two end knots are both linear, so the last entry is always
    // false. With no knots, one element is still allocated so the run gets a non-null pointer.
    std::unique_ptr<bool[]> straight(new bool[n ? n : 1]());
    for (size_t k = 0; k < n; ++k) {
      xs[k] = knots[k].vPos.x;
      ys[k] = knots[k].vPos.y;
      straight[k] = k + 1 < n && knots[k].interpolation == CUSTOMSPLINE_KNOT_LINEAR &&
                    knots[k + 1].interpolation == CUSTOMSPLINE_KNOT_LINEAR;
    }
    const hostimpl::KnotRun run{xs.data(), ys.data(), static_cast<LONG>(n), straight.get()};
    // The returned point keeps the asked x; only y comes from evaluating the knots.
    return LVector(x, hostimpl::EvaluateKnotRun(run, x), 0);
  }

  static Bool SetKnotInterpolation(SplineData* curve, LONG knot, LONG interpolation) {
    if (!curve) return FALSE;
    auto& knots = curve->knots_;
    // Passing -1 as `knot` sets the interpolation of every knot, and with no knots it still
    // succeeds.
    if (knot == -1) {
      for (auto& k : knots) k.interpolation = interpolation;
      return TRUE;
    }
    if (knot < 0 || knot >= curve->GetKnotCount()) return FALSE;
    knots[static_cast<size_t>(knot)].interpolation = interpolation;
    return TRUE;
  }

  static Bool MakeLinear(SplineData* curve, LONG knot) {
    return SetKnotInterpolation(curve, knot, CUSTOMSPLINE_KNOT_LINEAR);
  }

  static Bool GetRange(const SplineData* curve, Real* range6) {
    if (!curve || !range6) return FALSE;
    std::copy(curve->range_, curve->range_ + 6, range6);
    return TRUE;
  }

  static Bool SetRange(SplineData* curve, const Real* range6) {
    if (!curve || !range6) return FALSE;
    std::copy(range6, range6 + 6, curve->range_);
    return TRUE;
  }

  // Writes the six range values, the type, the knot count, then each knot's position,
  // interpolation and flags. Read expects exactly this order.
  static bool Write(const SplineData& curve, HyperFile& hf) {
    for (Real r : curve.range_) {
      if (!hf.WriteReal(r)) return false;
    }
    if (!hf.WriteLong(curve.type_) || !hf.WriteLong(curve.GetKnotCount())) return false;
    for (const CustomSplineKnot& k : curve.knots_) {
      if (!hf.WriteVector(k.vPos) || !hf.WriteLong(k.interpolation) || !hf.WriteLong(k.lFlagsSettings)) return false;
    }
    return true;
  }

  // Reads into locals and writes nothing to `curve` until every value has passed. A non-finite
  // number, an unknown type, or knots whose x does not strictly rise fail the read and leave the
  // curve as it was.
  static bool Read(HyperFile& hf, SplineData* curve) {
    Real range[6];
    for (Real& r : range) {
      if (!hf.ReadReal(&r) || !std::isfinite(r)) return false;
    }
    LONG type = 0;
    LONG count = 0;
    if (!hf.ReadLong(&type) || !KnownType(type) || !hf.ReadLong(&count) || count < 0) return false;
    std::vector<CustomSplineKnot> knots;
    for (LONG i = 0; i < count; ++i) {
      CustomSplineKnot k;
      if (!hf.ReadVector(&k.vPos) || !hf.ReadLong(&k.interpolation) || !hf.ReadLong(&k.lFlagsSettings)) return false;
      const bool finite = std::isfinite(k.vPos.x) && std::isfinite(k.vPos.y) && std::isfinite(k.vPos.z);
      const bool rising = knots.empty() || knots.back().vPos.x < k.vPos.x;
      if (!finite || !rising || !KnownType(k.interpolation)) return false;
      knots.push_back(k);
    }
    std::copy(range, range + 6, curve->range_);
    curve->type_ = type;
    curve->knots_ = std::move(knots);
    return true;
  }

  static bool KnownType(LONG type) { return type == CUSTOMSPLINE_KNOT_SMOOTH || type == CUSTOMSPLINE_KNOT_LINEAR; }

  // Sets the curve's default type and also rewrites every existing knot to it. The int argument is
  // ignored.
  static Bool SetType(SplineData* curve, LONG type, int) {
    if (!curve || (type != CUSTOMSPLINE_KNOT_SMOOTH && type != CUSTOMSPLINE_KNOT_LINEAR)) return FALSE;
    curve->type_ = type;
    return SetKnotInterpolation(curve, -1, type);
  }
};

bool hostimpl::WriteSplineData(const SplineData& curve, HyperFile& hf) { return SplineDataAccess::Write(curve, hf); }

bool hostimpl::ReadSplineData(HyperFile& hf, SplineData* curve) {
  return curve && SplineDataAccess::Read(hf, curve);
}

HostLibrary* hostimpl::SplineControlLibraryRecord(LONG* record_size) {
  static SplineControlLibrary record = {
      {},
      &SplineDataAccess::InsertKnot,
      &SplineDataAccess::GetPoint,
      &SplineDataAccess::MakeLinear,
      &SplineDataAccess::GetRange,
      &SplineDataAccess::SetRange,
      &SplineDataAccess::MakeLinear,
      &SplineDataAccess::SetType,
  };
  // Returns null before touching `record_size` when the library is absent.
  if (!SplineControlLibraryInstalled()) return nullptr;
  const bool ranges = hostimpl::ApiVersion() >= SPLINECONTROL_RANGE_API;
  *record_size = static_cast<LONG>(ranges ? sizeof(SplineControlLibrary) : offsetof(SplineControlLibrary, GetRange));
  return &record.head;
}
