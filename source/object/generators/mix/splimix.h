// Mixing generator: two child splines blended into one.
#pragma once

#include "object/framework/gravitation.h"
#include "object/module/plugin_ids.h"

class MixSpline_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::mixing_generator;
  static NodeData* Alloc();
  // Forwards to do_GetContour.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  // The build operation, added after the framework's eight: answers no spline yet.
  virtual SplineObject* do_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
};
