// A chaining generator in no document over `count` straight two-point
// inputs, side by side under it or each the child of the one before, for the
// benchmarks.
#pragma once

#include "contour_scene.h"
#include "object/generators/chain/Smplconc.h"

class ChainScene : public ContourScene<Simpadd_EXPeriment> {
 public:
  ChainScene(LONG count, bool deep) {
    BaseObject* parent = op();
    for (LONG k = 0; parent && k < count; ++k) {
      SplineObject* spline = Straight(k);
      if (!spline) return;
      spline->InsertUnderLast(parent);
      if (deep) parent = spline;
    }
    SetOk();
  }

  // One output segment of 8 points per input, each trimmed on its own,
  // instead of one 8-point path through them all.
  void KeepOneSegmentPerInput() {
    op()->GetDataInstance()->SetBool(SIMPADD_SEGMENTS, TRUE);
    op()->GetDataInstance()->SetBool(SIMPADD_TRIM_EACH, TRUE);
  }

 private:
  static SplineObject* Straight(LONG k) {
    SplineObject* spline = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    if (!spline) return nullptr;
    spline->GetPointW()[0] = LVector(0, 0, 10.0 * k);
    spline->GetPointW()[1] = LVector(10, 0, 10.0 * k);
    return spline;
  }
};
