// User curves: the host's spline custom data, kept in parameter containers
// under CUSTOMDATATYPE_SPLINE, and the spline-control library through which
// every curve operation runs.
//
// A curve is a run of knots sorted by x, evaluated between neighbouring knots
// (straight where both knots are linear, otherwise by a monotone cubic that
// never overshoots its knots) and held at its end values outside them. Every
// host keeps the knots in the curve's own units. Hosts from API version 13000
// on also give each curve a range (x minimum, x maximum, x step, y minimum,
// y maximum, y step; 0, 1, 0.01, 0, 1, 0.01 for a new curve); older hosts know
// only the unit square and their library ends before the range functions.
#pragma once

#include <vector>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_string.h"

enum : LONG {
  CUSTOMDATATYPE_SPLINE = 1009060,
  LIBRARY_SPLINECONTROL = 1009059,
};

// The API version from which the spline-control library holds the range,
// linear-interpolation and type functions.
inline constexpr LONG SPLINECONTROL_RANGE_API = 13000;

enum : LONG {
  CUSTOMSPLINE_KNOT_SMOOTH = 0,
  CUSTOMSPLINE_KNOT_LINEAR = 1,
};

struct CustomSplineKnot {
  LVector vPos;  // knot position (x, y, 0) in the curve's units
  LONG interpolation = CUSTOMSPLINE_KNOT_SMOOTH;
  LONG lFlagsSettings = 0;  // the flags the knot was inserted with
};

class SplineData : public GeCustomData {
 public:
  static SplineData* Alloc();
  // Frees and clears the pointer; null is harmless.
  static void Free(SplineData*& data);

  LONG GetCustomTypeID() const override;
  std::unique_ptr<GeCustomData> Clone() const override;
  bool Equals(const GeCustomData& other) const override;

  LONG GetKnotCount() const;
  // Null outside 0..count-1.
  const CustomSplineKnot* GetKnot(LONG index) const;

  // Reshapes the curve after a formula in x (numbers, x, pi, sin, cos,
  // + - * / and parentheses): its knots become `count` knots, all of the
  // curve's interpolation type, at equal x steps from the range's x minimum
  // to its maximum. The formula works in fractions of the range: its x runs
  // from 0 at the x minimum to 1 at the x maximum, and its value 0 lands on
  // the y minimum, 1 on the y maximum. (A curve of an older host keeps the
  // unit range, so there x and y are the knot's own.) FALSE, with the curve
  // unchanged, when the formula does not parse or gives a value that is no
  // finite number, or for a count below 2.
  Bool MakeUserSpline(const String& formula, LONG count);

  // --- Entry glue: compiled into the module, each call reaching the
  // spline-control library through CheckLib (see SplineControlLibrary). ---

  // FALSE (outputs untouched) when the library has no range functions.
  Bool GetRange(Real* xmin, Real* xmax, Real* xstep, Real* ymin, Real* ymax, Real* ystep) const;
  Bool SetRange(Real xmin, Real xmax, Real xstep, Real ymin, Real ymax, Real ystep);
  // Index of the new knot, or -1.
  LONG InsertKnot(Real x, Real y, LONG flags = 0);
  // The curve at x, as (x, y, 0).
  LVector GetPoint(Real x) const;
  // Makes knot `knot` (-1: every knot) linear.
  Bool MakeLinearSpline(LONG knot);
  // Sets a knot's position from unit coordinates, mapped into the range on
  // hosts that have ranges.
  void SplineData_patch_set_CustomSplineKnot_vPos_01(CustomSplineKnot& knot, LVector pos);
  // MakeLinearSpline on older hosts, the library's linear-interpolation
  // function on newer ones.
  Bool MakeLinearSpline_tinkered0(LONG knot);

  // Copies take the knots' memory from the host, out of line. When the host
  // refuses it, a copy made has no knots and a curve assigned to stays as it
  // was.
  SplineData(const SplineData& o);
  SplineData& operator=(const SplineData& o);
  ~SplineData() override;

 private:
  SplineData();
  friend struct SplineDataAccess;  // the host's library functions
  std::vector<CustomSplineKnot> knots_;
  Real range_[6] = {0, 1, 0.01, 0, 1, 0.01};
  LONG type_ = CUSTOMSPLINE_KNOT_SMOOTH;
};

// The functions that hosts from API version 13000 on add to a curve; a view
// on one curve. Entry glue, compiled into the module.
class SplineData_13016 {
 public:
  explicit SplineData_13016(SplineData* curve) : curve_(curve) {}
  // Makes knot `knot` (-1: every knot) linear; 0 without the function.
  Bool MakeLinearSplineLinear(LONG knot);
  // Sets the interpolation of every knot (CUSTOMSPLINE_KNOT_*); 0 without
  // the function or for an unknown type.
  Bool SetType(LONG type, int unused);

 private:
  SplineData* curve_;
};

// The spline-control library record. Hosts below API version 13000 offer it
// only up to MakeLinearSpline: CheckLib with the offset of a later member
// answers null there.
struct SplineControlLibrary {
  HostLibrary head;
  LONG (*InsertKnot)(SplineData* curve, Real x, Real y, LONG flags);
  LVector (*GetPoint)(const SplineData* curve, Real x);
  Bool (*MakeLinearSpline)(SplineData* curve, LONG knot);
  // From API version 13000 on:
  Bool (*GetRange)(const SplineData* curve, Real* range6);
  Bool (*SetRange)(SplineData* curve, const Real* range6);
  Bool (*MakeLinearSplineLinear)(SplineData* curve, LONG knot);
  Bool (*SetType)(SplineData* curve, LONG type, int unused);
};
