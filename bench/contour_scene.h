// A spline generator of the module in no document, for the benchmarks: the
// scene that derives from it puts the generator's children under op(); the
// scene owns the generator and frees the spline pool when it goes.
#pragma once

#include <benchmark/benchmark.h>

#include "module_registered.h"
#include "object/splines/pool/gravitation_splinehandler.h"

template <typename Generator>
class ContourScene {
 public:
  ContourScene() : op_(ModuleRegistered() ? BaseObject::Alloc(Generator::plugin_id) : nullptr) {}
  ~ContourScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  ContourScene(const ContourScene&) = delete;
  ContourScene& operator=(const ContourScene&) = delete;

  bool ok() const { return ok_; }
  // One evaluation, its output freed.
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

 protected:
  BaseObject* op() const { return op_; }
  // The scene is ready once its children are in place.
  void SetOk() { ok_ = op_ != nullptr; }

 private:
  SplineObject* Build() const {
    SplineObject* out = static_cast<Generator*>(op_->GetNodeData())->GetContour(op_, nullptr, 0.0, nullptr);
    benchmark::DoNotOptimize(out);
    return out;
  }

  BaseObject* op_;
  bool ok_ = false;
};
