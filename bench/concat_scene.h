// A concatenation generator in no document over straight one-segment lines,
// for the benchmarks. The module walks no registration key of this
// generator, so the scene walks it itself, once, before it makes one.
#pragma once

#include "contour_scene.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/concat/addspli_ids.h"

// Makes the concatenation generator known to the host.
struct ConcatRegistered {
  static constexpr LONG registration_key = 44;
  ConcatRegistered() {
    static const bool registered = ModuleRegistered() && HRegCaller_4_splineobj_base(registration_key).regist(0);
    static_cast<void>(registered);
  }
};

class ConcatScene : private ConcatRegistered, public ContourScene<AddSpli_EXPeriment> {
 public:
  // `children` lines of one point per piece: the first two give two pieces,
  // every further child doubles them up to the generator's cap.
  explicit ConcatScene(LONG children) {
    if (!op()) return;
    op()->GetDataInstance()->SetLong(concat_point_count, 1);
    for (LONG k = 0; k < children; ++k) {
      SplineObject* line = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
      if (!line) return;
      line->GetPointW()[1] = LVector(0, 10, 0);
      line->InsertUnderLast(op());
    }
    SetOk();
  }
};
