// A chaining generator in no document over `count` straight two-point
// inputs, side by side under it or each the child of the one before, for the
// benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include "module_registered.h"
#include "object/generators/chain/Smplconc.h"
#include "object/splines/pool/gravitation_splinehandler.h"

class ChainScene {
 public:
  ChainScene(LONG count, bool deep) {
    op_ = ModuleRegistered() ? BaseObject::Alloc(Simpadd_EXPeriment::plugin_id) : nullptr;
    BaseObject* parent = op_;
    for (LONG k = 0; parent && k < count; ++k) {
      SplineObject* spline = Straight(k);
      if (!spline) return;
      spline->InsertUnderLast(parent);
      if (deep) parent = spline;
    }
    ok_ = op_ != nullptr;
  }
  ~ChainScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  ChainScene(const ChainScene&) = delete;
  ChainScene& operator=(const ChainScene&) = delete;

  bool ok() const { return ok_; }
  // One output segment of 8 points per input, each trimmed on its own,
  // instead of one 8-point path through them all.
  void KeepOneSegmentPerInput() {
    op_->GetDataInstance()->SetBool(SIMPADD_SEGMENTS, TRUE);
    op_->GetDataInstance()->SetBool(SIMPADD_TRIM_EACH, TRUE);
  }
  void Evaluate() const {
    SplineObject* out = Build();
    SplineObject::Free(out);
  }
  // Points of one evaluation's output.
  LONG OutputPoints() const {
    SplineObject* out = Build();
    const LONG points = out ? out->GetPointCount() : 0;
    SplineObject::Free(out);
    return points;
  }

 private:
  static SplineObject* Straight(LONG k) {
    SplineObject* spline = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    if (!spline) return nullptr;
    spline->GetPointW()[0] = LVector(0, 0, 10.0 * k);
    spline->GetPointW()[1] = LVector(10, 0, 10.0 * k);
    return spline;
  }
  SplineObject* Build() const {
    SplineObject* out = static_cast<Simpadd_EXPeriment*>(op_->GetNodeData())->GetContour(op_, nullptr, 0.0, nullptr);
    benchmark::DoNotOptimize(out);
    return out;
  }

  BaseObject* op_ = nullptr;
  bool ok_ = false;
};
