// Chaining generator: its child splines chained into one path or collected as segments.
#pragma once

#include "object/framework/gravitation.h"
#include "object/module/plugin_ids.h"

class Simpadd_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::chaining_generator;
  static NodeData* Alloc();
  // The build operation: answers no spline yet.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
};
